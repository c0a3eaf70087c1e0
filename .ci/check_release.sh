#!/usr/bin/env bash
# Checks the releases of the commit, in what takes more than their own
# build: a Debug build that must not pack; the time they bear; the source
# package beside changes the commit does not hold; a second clone, packed
# elsewhere, by another user where this one is root, with another umask,
# on another day, that must give the same bytes; a release packed again
# after a new commit; and a toolchain file of the user's own.
#   check_release.sh [REFERENCE]
# REFERENCE is a clone of the commit whose windows, release and source
# workflows have run, as HACKING.md's release runs them, and whose packages
# the second clone's must equal. Without one, the workflows run here, in a
# clone of this checkout, whose test steps check what each package holds.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

# shellcheck source=.ci/common.sh
source .ci/common.sh

# wait_for_wine PREFIX: waits until nothing runs in wine's PREFIX, so that
# nothing writes into it as the scratch folder goes: a server saves the
# registry into the prefix on its way out, and a program of wine's may
# outlive its server.
wait_for_wine() {
    local tenths=600
    while grep -qsxzF "WINEPREFIX=$1" /proc/[0-9]*/environ; do
        if ((--tenths == 0)); then
            fail "wine still runs in $1 after a minute"
            WINEPREFIX=$1 wineserver -k || true
            return
        fi
        sleep 0.1
    done
}

# workflow PRESET: runs the workflow in the clone, its output in a log, and
# names the checks of the packages that its test step ran.
workflow() {
    local log=$work/$1.log checks
    if (cd "$clone" && cmake --workflow --preset "$1") >"$log" 2>&1; then
        if cmake_warned "$log"; then
            fail "the $1 workflow passes, but CMake warns: $(grep -A 3 '^CMake Warning' "$log")"
        else
            pass "the $1 workflow passes, and CMake does not warn"
        fi
    else
        fail "the $1 workflow fails:"
        what_failed "$log"
    fi
    checks=$(sed -n 's/.* Test *#[0-9]*: \(package\.[^ ]*\) [. ]*Passed.*/\1/p' "$log" | tr '\n' ' ')
    [[ -z $checks ]] || pass "its test step passes ${checks% }"
}

# package DIR KIND: the file of the package of KIND that the build in DIR
# makes, as its packages.txt names it.
package() { awk -v kind="$2" '$1 == kind { print $2 }' "$1/packages.txt"; }

clone=$work/clone
git clone -q "$repo" "$clone"
reference=${1:-$clone}
reference=${reference%/}
# The build that must not pack also tells the program's and the packages'
# names.
if ! (cd "$clone" && cmake --preset release -B "$work/debug" -G "Unix Makefiles" \
    -DCMAKE_BUILD_TYPE=Debug) >"$work/debug.log" 2>&1; then
    fail "the clone does not configure"
    cat "$work/debug.log"
    finish
fi
program=$(cached "$work/debug" CMAKE_PROJECT_NAME)
archive=$(package "$work/debug" tarball)
source_package=$(package "$work/debug" source)
release=$clone/build/release

if [[ $reference == "$clone" ]]; then
    echo '== the Windows zip'
    workflow windows
    wait_for_wine "$clone/build/windows/wine"
    echo '== the Linux archive'
    workflow release
fi

echo '== a package is made from a Release build only'
# A Debug build packed under the release's name would pass for one, however
# the build is told to pack it; the build type binds a single-config build.
for config in Debug Release; do
    if output=$(cmake --build "$work/debug" --config "$config" --target package 2>&1); then
        fail "a Debug build told --config $config is packed"
    elif [[ $output == *"made from a Release build only"* && ! -e $work/debug/$archive ]]; then
        pass "a Debug build told --config $config is not packed, and says why"
    else
        fail "a Debug build told --config $config is not packed, without saying why: $output"
    fi
done

echo '== the time the release bears'
# 1700000000 seconds after 1970 is 2023-11-14, in UTC.
if (cd "$clone" && cmake --preset release -B "$work/dated" &&
    SOURCE_DATE_EPOCH=1700000000 cmake --build "$work/dated" --target manual_page) >/dev/null &&
    grep -q '^\.TH [^ ]* 1 2023-11-14 ' "$work/dated/$program.1"; then
    pass "with SOURCE_DATE_EPOCH set, the page bears its date"
else
    fail "with SOURCE_DATE_EPOCH set, the page does not bear its date"
fi

echo '== the source package'
# Made beside changes the commit does not hold: an edit of a tracked file,
# and files that git does not track, among them a build tree and names that
# git quotes or that CMake would split.
echo 'not committed' >>"$clone/LICENSE"
for stray in stray.txt 'semi;colon.txt' 'quo"te.txt' $'tab\tname.txt' 'back\slash.txt' '-dash.txt'; do
    echo stray >"$clone/$stray"
done
workflow source
packed=$(tar -tzf "$release/$source_package" | grep -v '/$' | sed "s|^${source_package%.tar.gz}/||" |
    LC_ALL=C sort || true)
committed=$(git -C "$clone" ls-tree -r --name-only HEAD | LC_ALL=C sort)
if [[ $packed == "$committed" ]]; then
    pass "$source_package holds the files of the commit, and nothing else"
else
    fail "$source_package differs from the commit: $(diff <(echo "$packed") <(echo "$committed") || true)"
fi
if tar -xzOf "$release/$source_package" "${source_package%.tar.gz}/LICENSE" |
    cmp -s - <(git -C "$clone" show HEAD:LICENSE); then
    pass "$source_package holds LICENSE as committed"
else
    fail "$source_package does not hold LICENSE as committed"
fi
# git refuses a checkout that another user owns, unless told it is safe;
# GIT_TEST_ASSUME_DIFFERENT_OWNER makes it refuse this one, whoever runs
# this. Its words are read in the C locale.
mv "$release/$source_package" "$work/" || true
if output=$(cd "$clone" && LC_ALL=C GIT_CONFIG_GLOBAL=/dev/null GIT_TEST_ASSUME_DIFFERENT_OWNER=1 \
    cmake --build --preset source-package 2>&1 | as_one_line); then
    fail "a checkout that git refuses packs its sources"
elif [[ $output == *"dubious ownership"* && ! -e $release/$source_package ]]; then
    pass "a checkout that git refuses packs nothing, and says what git said"
else
    fail "a checkout that git refuses fails to pack, without git's words: $output"
fi
mv "$work/$source_package" "$release/" || true

echo '== the same commit, packed again elsewhere, on another day, gives the same bytes'
# The other clone differs in all else a packing may see: its folder, its
# files' times, the generator, the time zone, the umask, the clock, forty
# days ahead as libfaketime shows it, and, where this is root, the user:
# nobody, in a folder of /tmp, since the way to this one may be closed to
# others.
if ((EUID == 0)); then
    packer=nobody
    other_place=$(mktemp -d /tmp/other_clone.XXXXXXXXXX)
    trap 'rm -rf "$work" "$other_place"' EXIT
    chmod 755 "$other_place"
    as_packer=(runuser -u nobody --)
else
    packer=$(id -un)
    other_place=$work
    as_packer=()
fi
other_clone="$other_place/other clone"
# Its own copy of git's objects: a local clone shares them with this
# checkout's, which the touch and the chown below would change.
git clone -q --no-local "$repo" "$other_clone"
find "$other_clone" -exec touch -h -d '2001-02-03 04:05:06' {} +
((EUID != 0)) || chown -R nobody: "$other_clone"
if [[ ${CMAKE_GENERATOR:-Unix Makefiles} == "Unix Makefiles" ]]; then other=Ninja; else other="Unix Makefiles"; fi
# shellcheck disable=SC2016 # expanded by the packer's shell
if (cd "$other_clone" &&
    "${as_packer[@]}" env HOME="$other_clone" TMPDIR="$other_clone" TZ=NZST-13 \
        FAKETIME_DONT_FAKE_MONOTONIC=1 faketime -f +40d sh -c '
        umask 077 &&
        cmake --preset windows -G "$1" -DBUILD_TESTING=OFF &&
        cmake --build --preset windows-package &&
        cmake --preset release -G "$1" &&
        cmake --build --preset release-package &&
        cmake --build --preset source-package' sh "$other") >"$work/other.log" 2>&1; then
    for build in windows release; do
        while read -r _ package; do
            if cmp "$reference/build/$build/$package" "$other_clone/build/$build/$package"; then
                pass "packed by $packer with umask 077 forty days on, $package is byte-identical"
            else
                fail "packed by $packer with umask 077 forty days on, $package differs"
            fi
        done <"$reference/build/$build/packages.txt"
    done
else
    fail "the other clone does not pack"
    tail -n 30 "$work/other.log"
fi

echo '== packed again after a new commit, the release bears its time'
# 2000000000 seconds after 1970 is 2033-05-18, in UTC.
if GIT_COMMITTER_DATE='2000000000 +0000' git -C "$clone" -c user.name=check \
    -c user.email=check@example.invalid commit -q --allow-empty -m 'A later commit' &&
    (cd "$clone" && cmake --build --preset release-package) >"$work/repack.log" 2>&1; then
    dates=$(TZ=UTC0 tar -tvzf "$release/$archive" --full-time | awk '{ print $4 }' | sort -u)
    page=$(tar -xzOf "$release/$archive" "${archive%.tar.gz}/share/man/man1/$program.1" | grep '^\.TH')
    if [[ $dates == 2033-05-18 && $page == ".TH "*" 1 2033-05-18 "* ]]; then
        pass "its entries and its manual page bear the new commit's date"
    else
        fail "its entries bear [$dates] and its page [$page], not the new commit's 2033-05-18"
    fi
else
    fail "the release is not packed again after a new commit"
    tail -n 30 "$work/repack.log"
fi

echo '== a toolchain file of the user'"'"'s own'
# The exe's promises are the project's, not the toolchain file's: one that
# names only the compilers gives the same exe.
cat >"$work/toolchain.cmake" <<'EOF_TOOLCHAIN'
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)
EOF_TOOLCHAIN
own=$work/own
if (cd "$clone" &&
    cmake -B "$own" --toolchain "$work/toolchain.cmake" -DCMAKE_BUILD_TYPE=Release \
        -DBUILD_TESTING=OFF &&
    cmake --build "$own" --config Release --target "$program") >"$work/own.log" 2>&1 &&
    cmp "$own/$program.exe" "$reference/build/windows/$program.exe"; then
    pass "a toolchain file that names only the compilers gives the same $program.exe"
else
    fail "a toolchain file that names only the compilers gives another $program.exe"
    tail -n 20 "$work/own.log"
fi

finish
