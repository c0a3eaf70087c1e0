#!/usr/bin/env bash
# Checks the releases of the commit in what their own build's tests cannot
# see: that the release preset's tests check the packages alone; a build
# of another configuration than Release, which must not pack, and advises
# ways that do; the time they bear, set and not; the packages made
# again after an edit, as a fresh build makes them; the source package
# beside changes the commit does not hold, and in a checkout that git
# refuses; and, with reprotest, that the same commit gives the same bytes
# whoever packs it, wherever, whenever and however. Each runs in a clone of
# the commit.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

# shellcheck source=.ci/common.sh
source .ci/common.sh

# dates ARCHIVE: the dates, in UTC, that the entries of ARCHIVE bear.
dates() { TZ=UTC0 tar -tvzf "$1" --full-time | awk '{ print $4 }' | sort -u | paste -sd ' '; }

clone=$work/clone
runs "the checkout does not clone" git clone -q "$repo" "$clone" || finish
release=$clone/build/release
# The build that must not pack also tells the program's and the packages'
# names.
runs "the clone does not configure" env -C "$clone" cmake --preset release -B "$work/debug" \
    -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Debug || finish
program=$(cached "$work/debug" CMAKE_PROJECT_NAME)
archive=$(package "$work/debug" tarball)
source_package=$(package "$work/debug" source)

echo "== the release preset's tests check the packages alone"
# As HACKING.md's table of the presets says: its build has no other tests,
# which would ask a packer for what the tests need.
others=$(ctest --test-dir "$work/debug" -N -LE '^package$' | sed -n 's/^ *Test *#[0-9]*: //p')
if [[ -z $others ]]; then
    pass "the release preset's build has no tests but the packages'"
else
    fail "the release preset's build has tests beyond the packages': $(paste -sd ' ' <<<"$others"), where HACKING.md says its tests check the packages"
fi

echo '== a package is made from a Release build only'
# The workflow presets that pack, as the test of the presets reads them.
packing=$(cmake -DPRESETS="$clone/CMakePresets.json" -P "$clone/tests/packing_workflows.cmake" |
    paste -sd ' ')
# refused WHAT BUILD CONFIG PACKAGE: that building the target package of
# BUILD with --config CONFIG, or none, packs no PACKAGE and says why; and
# that each way to pack that it then advises packs: the workflow it names
# is one of those that pack, a build type of Release given to the
# configure packs, and so does --config Release.
refused() {
    local what=$1 build=$2 config=$3 package=$4 output advice ways=0
    if output=$(cmake --build "$build" ${config:+--config "$config"} --target package 2>&1); then
        fail "$what is packed, where a package is made from a Release build only (packaging/package.cmake)"
        return
    elif [[ $output != *"made from a Release build only"* || -e $build/$package ]]; then
        fail "$what is not packed, without saying why: $output"
        return
    fi
    pass "$what is not packed, and says why"
    advice=$(as_one_line <<<"$output" | sed 's/.*\(A package is made\)/\1/')
    if [[ $advice =~ cmake\ --workflow\ --preset\ ([A-Za-z0-9_-]+) ]]; then
        ((++ways))
        if [[ " $packing " == *" ${BASH_REMATCH[1]} "* ]]; then
            pass "$what advises cmake --workflow --preset ${BASH_REMATCH[1]}, which packs"
        else
            fail "$what advises cmake --workflow --preset ${BASH_REMATCH[1]}, where the workflows that pack are [$packing] (CMakePresets.json, packaging/CMakeLists.txt): $advice"
        fi
    fi
    if [[ $advice == *"--config Release"* ]]; then
        ((++ways))
        if output=$(cmake --build "$build" --config Release --target package 2>&1) && [[ -e $build/$package ]]; then
            pass "$what advises --config Release, which packs"
        else
            fail "$what advises --config Release, which does not pack (packaging/CMakeLists.txt): $advice: $(tail -n 5 <<<"$output")"
        fi
    fi
    if [[ $advice == *"-DCMAKE_BUILD_TYPE=Release"* ]]; then
        ((++ways))
        if output=$({ cmake "$build" -DCMAKE_BUILD_TYPE=Release && cmake --build "$build" --target package; } 2>&1) &&
            [[ -e $build/$package ]]; then
            pass "$what advises -DCMAKE_BUILD_TYPE=Release, which packs"
        else
            fail "$what advises -DCMAKE_BUILD_TYPE=Release, which does not pack (packaging/CMakeLists.txt): $advice: $(tail -n 5 <<<"$output")"
        fi
    fi
    ((ways > 0)) || fail "$what advises no way to pack: $advice"
}
# A build of any other configuration that CMake knows, packed under the
# release's name, would pass for one, however the build is told to pack it;
# the build type binds a single-config build, and --config a multi-config
# one. Each in a build of its own, which following the advice changes.
for configuration in Debug RelWithDebInfo MinSizeRel; do
    for config in "$configuration" Release; do
        build=$work/${configuration,,}_$config
        runs "the clone does not configure as $configuration" env -C "$clone" cmake --preset release \
            -B "$build" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE="$configuration" || continue
        refused "a $configuration build told --config $config" "$build" "$config" "$archive"
    done
done
if runs "the clone does not configure with Ninja Multi-Config" env -C "$clone" cmake --preset release \
    -B "$work/multi" -G "Ninja Multi-Config"; then
    refused "a build of Ninja Multi-Config told --config Debug" "$work/multi" Debug "$archive"
fi
if runs "the clone does not configure for Windows as Debug" env -C "$clone" cmake --preset windows \
    -B "$work/windows" -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=OFF; then
    refused "a Windows Debug build" "$work/windows" "" "$(package "$work/windows" zip)"
fi

echo '== the time the releases bear'
# 1700000000 seconds after 1970 is 2023-11-14, in UTC. The source package is
# git's archive of the commit, which bears the commit's time.
committed=$(TZ=UTC0 git -C "$clone" log -1 --format=%cd --date=format-local:%Y-%m-%d)
if runs "the release does not configure" env -C "$clone" cmake --preset release &&
    runs "the release is not packed with SOURCE_DATE_EPOCH set" env -C "$clone" \
        SOURCE_DATE_EPOCH=1700000000 cmake --build --preset release-package; then
    page=$(tar -xzOf "$release/$archive" "${archive%.tar.gz}/share/man/man1/$program.1" | grep '^\.TH' || true)
    if [[ $(dates "$release/$archive") == 2023-11-14 && $page == ".TH "*" 1 2023-11-14 "* ]]; then
        pass "with SOURCE_DATE_EPOCH set, $archive's entries and manual page bear its date"
    else
        fail "with SOURCE_DATE_EPOCH set, $archive's entries bear [$(dates "$release/$archive")] and its page [$page], not 2023-11-14"
    fi
    if [[ $(dates "$release/$source_package") == "$committed" ]]; then
        pass "with SOURCE_DATE_EPOCH set, $source_package bears the commit's date, $committed"
    else
        fail "with SOURCE_DATE_EPOCH set, $source_package bears [$(dates "$release/$source_package")], not the commit's $committed"
    fi
fi
# A SOURCE_DATE_EPOCH that is no count of seconds stops the packing, and
# says so: a package that bore another time would pass for the release.
rm -f "$release/$archive"
if output=$(env -C "$clone" SOURCE_DATE_EPOCH=1700000000s cmake --build --preset release-package 2>&1); then
    fail "packed with SOURCE_DATE_EPOCH=1700000000s, no count of seconds, the release is made (cmake/source_date_epoch.cmake)"
elif [[ $(as_one_line <<<"$output") == *"SOURCE_DATE_EPOCH is '1700000000s', not a count of seconds."* &&
    ! -e $release/$archive ]]; then
    pass "packed with SOURCE_DATE_EPOCH=1700000000s, no count of seconds, the release stops, and says why"
else
    fail "packed with SOURCE_DATE_EPOCH=1700000000s, no count of seconds, the release stops without saying why: $(tail -n 30 <<<"$output")"
fi
# What HACKING.md says of the time that the packages bear, which this
# section proves, in its words.
said="Every entry bears the time of the commit packed, or \`SOURCE_DATE_EPOCH\` where you set it when you pack; the source package always bears the commit's."
if [[ $(one_line <HACKING.md) == *"$said"* ]]; then
    pass "HACKING.md says of the time that the packages bear what this proves"
else
    fail "HACKING.md does not say of the time that the packages bear what this proves: $said"
fi
# 2000000000 seconds after 1970 is 2033-05-18, in UTC.
if runs "no later commit is made" env GIT_COMMITTER_DATE='2000000000 +0000' git -C "$clone" \
    -c user.name=check -c user.email=check@example.invalid commit -q --allow-empty \
    -m 'A later commit' &&
    runs "the release is not packed again after a new commit" env -C "$clone" cmake --build \
        --preset release-package; then
    page=$(tar -xzOf "$release/$archive" "${archive%.tar.gz}/share/man/man1/$program.1" | grep '^\.TH' || true)
    if [[ $(dates "$release/$archive") == 2033-05-18 && $page == ".TH "*" 1 2033-05-18 "* ]]; then
        pass "packed again after a new commit, $archive's entries and manual page bear its date"
    else
        fail "packed again after a new commit, $archive's entries bear [$(dates "$release/$archive")] and its page [$page], not the commit's 2033-05-18"
    fi
    # A plain install, as README.md's, which no packing dates.
    if runs "the release does not install after a new commit" env -u SOURCE_DATE_EPOCH -C "$clone" \
        cmake --install build/release --config Release --prefix "$work/installed"; then
        page=$(grep '^\.TH' "$work/installed/share/man/man1/$program.1" || true)
        if [[ $page == ".TH "*" 1 2033-05-18 "* ]]; then
            pass "installed after a new commit, without SOURCE_DATE_EPOCH, the manual page bears its date"
        else
            fail "installed after a new commit, without SOURCE_DATE_EPOCH, the manual page bears [$page], not the commit's 2033-05-18"
        fi
    fi
fi

echo '== a package made again after a change is the one that a fresh build makes'
# The packages made again after an edit of one thing that they hold (the
# sources, the lesson, a template, the exe's resources, the licence) are
# those that a fresh build of the edited tree packs at once, before it has
# built anything: a step that misses an input packs a stale file, and one
# that packs before it builds, none. Each is edited alone, since an edit of
# one input may bring about what another misses.
# same_package MADE_AGAIN FRESH WHAT: checks that the package MADE_AGAIN,
# after the edit WHAT, is FRESH, naming the entries that differ.
same_package() {
    if cmp -s "$1" "$2"; then
        pass "${1##*/}, made again after an edit of $3, is the one a fresh build makes"
        return
    fi
    local entry details="" lines
    rm -rf "$work/again" "$work/fresh_entries"
    mkdir "$work/again" "$work/fresh_entries"
    (cd "$work/again" && cmake -E tar xf "$1") && (cd "$work/fresh_entries" && cmake -E tar xf "$2")
    # Each entry that differs, with its first lines that do; where none
    # does, the lines of the listings that differ: a time, a mode, an order.
    # diff's words are read in the C locale.
    while IFS= read -r entry; do
        lines=$(LC_ALL=C diff "$work/again/$entry" "$work/fresh_entries/$entry" | grep -m 2 '^[<>]' |
            paste -sd ' ' -) || true
        details+=" $entry [${lines:-its bytes}];"
    done < <(LC_ALL=C diff -rq "$work/again" "$work/fresh_entries" |
        sed -n "s|^Files $work/again/\(.*\) and .* differ\$|\1|p; s|^Only in \(.*\)|only in \1|p")
    if [[ -z $details ]]; then
        details=" the listing [$(LC_ALL=C diff <(LC_ALL=C cmake -E tar tvf "$1") <(LC_ALL=C cmake -E tar tvf "$2") |
            grep -m 2 '^[<>]' | paste -sd ' ' -)]" || true
    fi
    fail "${1##*/}, made again after an edit of $3, differs from the one a fresh build makes, in:$details"
}
# edited WHAT: packs the releases again after the edit WHAT, and afresh,
# and compares them.
edited() {
    local fresh=$work/fresh_packed made=("$clone/build/windows/$zip" "$release/$archive")
    rm -rf "$fresh"
    cp "${made[0]}" "$work/previous.zip" && cp "${made[1]}" "$work/previous.tar.gz"
    runs "the Windows release is not packed again after an edit of $1" env -C "$clone" cmake \
        --build --preset windows-package &&
        runs "the release is not packed again after an edit of $1" env -C "$clone" cmake --build \
            --preset release-package &&
        runs "the Windows release, edited, does not configure afresh" env -C "$clone" cmake \
            --preset windows -B "$fresh/windows" -DBUILD_TESTING=OFF &&
        runs "the Windows release, edited, is not packed afresh" cmake --build "$fresh/windows" \
            --config Release --target package &&
        runs "the release, edited, does not configure afresh" env -C "$clone" cmake --preset \
            release -B "$fresh/release" &&
        runs "the release, edited, is not packed afresh" cmake --build "$fresh/release" \
            --config Release --target package || return 0
    if cmp -s "${made[0]}" "$work/previous.zip" && cmp -s "${made[1]}" "$work/previous.tar.gz"; then
        fail "neither package has changed after an edit of $1"
    fi
    same_package "${made[0]}" "$fresh/windows/$zip" "$1"
    same_package "${made[1]}" "$fresh/release/$archive" "$1"
}
lesson_end=$(sed -n 's/^set(readme_lesson_end "\(.*\)")$/\1/p' cmake/readme_txt.cmake)
if runs "the Windows release does not configure" env -C "$clone" cmake --preset windows \
    -DBUILD_TESTING=OFF &&
    runs "the Windows release is not packed" env -C "$clone" cmake --build --preset windows-package; then
    zip=$(package "$clone/build/windows" zip)
    while read -r file; do
        echo '// A line more.' >>"$clone/$file"
    done < <(git -C "$clone" ls-files 'src/*.cpp' 'src/*.hpp')
    edited 'the sources'
    sed -i "s|^$lesson_end|A line more.\n\n&|" "$clone/README.md"
    edited "README.md's lesson"
    echo 'A line more.' >>"$clone/doc/README.txt.in"
    edited "README.txt's template"
    echo '.\" A line more.' >>"$clone/doc/manual_page.1.in"
    edited "the manual page's template"
    echo '<!-- A line more. -->' >>"$clone/src/windows/app.manifest.in"
    edited "the exe's manifest"
    printf '%s\n' 'STRINGTABLE' 'BEGIN' '    1, "A line more."' 'END' >>"$clone/src/windows/resources.rc.in"
    edited "the exe's resource script"
    echo 'A line more.' >>"$clone/LICENSE"
    edited 'the licence'
    git -C "$clone" checkout -q -- .
fi

echo '== the source package'
# Made beside changes the commit does not hold: an edit of a tracked file,
# one of .gitattributes that would leave a file out, and files that git
# does not track, among them a build tree and names that git quotes or
# that CMake would split.
echo 'not committed' >>"$clone/LICENSE"
echo 'README.md export-ignore' >>"$clone/.gitattributes"
for stray in stray.txt 'semi;colon.txt' 'quo"te.txt' $'tab\tname.txt' 'back\slash.txt' '-dash.txt'; do
    echo stray >"$clone/$stray"
done
if runs "the source package is not packed beside uncommitted changes" env -C "$clone" cmake \
    --build --preset source-package; then
    packed=$(tar -tzf "$release/$source_package" | grep -v '/$' |
        sed "s|^${source_package%.tar.gz}/||" | LC_ALL=C sort || true)
    committed=$(git -C "$clone" ls-tree -r --name-only HEAD | LC_ALL=C sort)
    if [[ $packed == "$committed" ]]; then
        pass "$source_package holds the files of the commit, and nothing else"
    else
        fail "$source_package differs from the commit: $(diff <(echo "$packed") <(echo "$committed") || true)"
    fi
    # Whoever packs it, whatever their umask or git's tar.umask: no entry
    # that its group or others may write, and those that run are those
    # that git records so.
    tar -tvzf "$release/$source_package" >"$work/listing"
    mapfile -t runnable < <(git -C "$clone" ls-tree -r HEAD |
        awk -v prefix="${source_package%.tar.gz}/" '$1 == "100755" { print prefix $4 }')
    check_modes "$source_package" "${runnable[@]}" <"$work/listing"
    if tar -xzOf "$release/$source_package" "${source_package%.tar.gz}/LICENSE" |
        cmp -s - <(git -C "$clone" show HEAD:LICENSE); then
        pass "$source_package holds LICENSE as committed"
    else
        fail "$source_package does not hold LICENSE as committed"
    fi
fi
# git refuses a checkout that another user owns, unless told it is safe;
# GIT_TEST_ASSUME_DIFFERENT_OWNER makes it refuse this one, whoever runs
# this. Its words are read in the C locale.
rm -f "$release/$source_package"
if output=$(cd "$clone" && LC_ALL=C GIT_CONFIG_GLOBAL=/dev/null GIT_TEST_ASSUME_DIFFERENT_OWNER=1 \
    cmake --build --preset source-package 2>&1 | as_one_line); then
    fail "a checkout that git refuses packs its sources"
elif [[ -e $release/$source_package ]]; then
    fail "a checkout that git refuses fails to pack, but leaves $source_package behind, which passes for a package (packaging/package_source.cmake)"
elif [[ $output == *"dubious ownership"* ]]; then
    pass "a checkout that git refuses packs nothing, and says what git said"
else
    fail "a checkout that git refuses fails to pack, without git's words: $output"
fi

echo '== the same commit gives the same bytes, as reprotest varies what a packer may'
# reprotest packs a clone of the commit once as it is, and then again,
# each time in another folder, at another time and in another time zone,
# with another umask, home, PATH and environment, under another kernel's
# name, with ASLR and another number of processors, in Estonian, whose
# collation differs from C's and whose translations fall back to French,
# under another host and domain name, and:
# - with disorderfs, which lists a folder's entries in a shuffled order,
#   three times, so that an order that is the file system's shows: the
#   zip's folder of three files is listed as the control's was once in six;
#   one of them with CMake's Makefiles as the generator;
# - where this is root, as nobody, with Ninja as the generator.
# What cannot apply where it runs, it says, and leaves out: another user,
# but as root, whose sudo reprotest uses; another host, but as root or
# where the user may make a namespace; the order, but where FUSE mounts.
# Debian 12's reprotest asks sudo for -h localhost, which sudo 1.9 takes
# only with -l: the sudo it finds first on PATH drops it.
fresh=$work/fresh
runs "the checkout does not clone" git clone -q "$repo" "$fresh" || finish
mkdir "$work/bin"
cat >"$work/bin/sudo" <<'EOF_SUDO'
#!/bin/sh
if [ "$1" = -h ] && [ "$2" = localhost ]; then shift 2; fi
exec /usr/bin/sudo "$@"
EOF_SUDO
chmod +x "$work/bin/sudo"
collated=et_EE.UTF-8
# Read whole before it is searched: a search that stops at its match would
# end locale with SIGPIPE, which pipefail makes the pipeline's failure.
locales=$(locale -a)
if ! grep -qixF "${collated/UTF-8/utf8}" <<<"$locales"; then
    fail "the locale $collated, in which reprotest packs where the collation differs from C's, is not on this machine: on Debian, install locales-all"
    finish
fi
# HACKING.md names it by the language that the locale itself gives.
language=$(LC_ALL=$collated locale language)
if as_one_line <HACKING.md | grep -qF "a locale whose collation differs from C's ($language, which locales-all brings)"; then
    pass "HACKING.md names the locale of reprotest's packings by its language, $language"
else
    fail "HACKING.md does not say [a locale whose collation differs from C's ($language, which locales-all brings)], the language of $collated, in which reprotest packs"
fi
variations=+all,-user_group,locales.locale=$collated
extra_builds=()
if ((EUID == 0)); then
    variations+=,domain_host.use_sudo=1
    extra_builds=(--extra-build "+user_group,user_group.available+=nobody:nogroup,-fileordering,environment.variables+=CMAKE_GENERATOR=Ninja")
else
    echo "skip - the packings are not made as another user, which takes root, as reprotest's sudo does"
    if ! why=$(LC_ALL=C unshare -r --uts true 2>&1); then
        echo "skip - the packings are not made under another host name: for an ordinary user, that takes a namespace of the user's own, which this machine does not give ($why)"
        variations+=,-domain_host
    fi
fi
# disorderfs mounts with FUSE, whose /dev/fuse many machines let only root
# open, and some no one: where it cannot, this says so, and the order is
# not varied. Where it can, two more packings shuffle the order again.
if ! command -v disorderfs >/dev/null; then
    fail "disorderfs, with which reprotest varies the order in which a folder lists its entries, is not installed: on Debian, install disorderfs"
    finish
fi
makefiles="environment.variables+=CMAKE_GENERATOR=Unix Makefiles"
mkdir "$work/listed" "$work/shuffled"
if why=$(disorderfs "$work/listed" "$work/shuffled" 2>&1); then
    for unmount in fusermount3 fusermount; do
        ! command -v "$unmount" >/dev/null || break
    done
    runs "disorderfs's folder does not unmount" "$unmount" -u "$work/shuffled" || finish
    extra_builds+=(--extra-build=+fileordering --extra-build="+fileordering,$makefiles")
else
    if ((EUID == 0)); then
        echo "skip - the order in which a folder lists its entries is not varied: disorderfs, which reprotest varies it with, cannot mount a folder here (${why##*$'\n'}); that needs FUSE, a /dev/fuse that root may open"
    else
        echo "skip - the order in which a folder lists its entries is not varied: disorderfs, which reprotest varies it with, cannot mount a folder for this user here (${why##*$'\n'}); that needs a /dev/fuse that this user may open, or root"
    fi
    variations+=,-fileordering
    extra_builds+=(--extra-build="-user_group,$makefiles")
fi
build='cmake --preset windows -DBUILD_TESTING=OFF && cmake --build --preset windows-package &&
    cmake --preset release && cmake --build --preset release-package'
store=$work/packed
status=0
(cd "$fresh" && PATH="$work/bin:$PATH" reprotest --verbosity 1 --no-diffoscope --store-dir "$store" \
    --variations="$variations" "${extra_builds[@]}" -c "$build" . 'build/windows/*.zip build/release/*.tar.gz') \
    >"$work/reprotest.log" 2>&1 || status=$?
# Each package that the packings made, compared byte for byte with the
# control's: reprotest keeps each packing's packages, and where they are the
# same, the packing's folder is a link to the control's.
packed=$(cd "$store/control/source-root" 2>/dev/null && find build -type f | LC_ALL=C sort)
packings=$(find "$store" -mindepth 1 -maxdepth 1 -name 'experiment-*' ! -name '*.diff' | wc -l)
if ((status > 1)) || [[ -z $packed ]]; then
    # The words of the packing that failed: what it printed after reprotest
    # began it, up to reprotest's own account of the failure.
    fail "reprotest cannot pack the clone (status $status); the last packing it began, $(sed -n \
        's/^INFO:reprotest:build "\([^"]*\)".*/\1/p' "$work/reprotest.log" | tail -n 1), says:"
    awk '/^INFO:/ { words = ""; next }
        /^Traceback / { exit }
        { words = words "    " $0 "\n" }
        END { printf "%s", words }' "$work/reprotest.log" | tail -n 30
else
    # What each packing varied, as reprotest logs it.
    awk '/^INFO:reprotest:build "/ { name = $0; sub(/^[^"]*"/, "", name); sub(/".*/, "", name) }
        / variation: / && name != "" { print name ": " substr($0, index($0, ":reprotest.build:") + 17) }' \
        "$work/reprotest.log" >"$work/varied"
    reported=$failures
    while read -r package; do
        differs="" same=""
        for experiment in "$store"/experiment-*; do
            [[ -d $experiment ]] || continue
            if cmp -s "$store/control/source-root/$package" "$experiment/source-root/$package"; then
                same+=" ${experiment##*/}"
            else
                differs+=" ${experiment##*/}"
            fi
        done
        if [[ -z $differs ]]; then
            pass "${package##*/} is byte-identical, packed $((packings + 1)) times as reprotest varies it"
            continue
        fi
        # What the packings that differ varied, beside what those that did
        # not varied, which tells what made the difference.
        fail "reprotest packs ${package##*/} otherwise in$differs, which varied:"
        for experiment in $differs; do
            sed -n "s/^$experiment: /    $experiment: /p" "$work/varied"
        done
        for experiment in $same; do
            echo "  and the same in $experiment, which varied: $(sed -n \
                "s/^$experiment: \([A-Z_]*\) variation:.*/\1/p" "$work/varied" | paste -sd ' ')"
        done
    done <<<"$packed"
    if ((status == 1 && failures == reported)); then
        fail "reprotest finds the packings differ, where no package does:"
        tail -n 30 "$work/reprotest.log"
    fi
fi

finish
