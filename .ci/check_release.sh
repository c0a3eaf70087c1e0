#!/usr/bin/env bash
# Checks what users take away, each as they get it, all built here from one
# source, a clone of the commit: the windows workflow's zip with its
# checksum and its README.txt, the release workflow's Linux archive and
# source package, the same archives rebuilt from another clone, a stripped
# native install with its manual page; and the Windows suite under an
# emulator of the user's own.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

# shellcheck source=.ci/common.sh
source .ci/common.sh

# listing DIR: every path under DIR, sorted, on one line.
listing() {
    (cd "$1" && find . | LC_ALL=C sort | tr '\n' ' ')
}

# stripped FILE: whether FILE has no symbol table; a FILE readelf cannot
# read is not. The output is taken whole: behind a pipe, readelf's failure
# would be lost, or a grep that stops at the first match could kill it, and
# either would pass for a stripped file.
stripped() {
    local sections
    sections=$(LC_ALL=C readelf --section-headers "$1") && [[ $sections != *.symtab* ]]
}

# wine_ends PREFIX: waits until nothing runs in wine's PREFIX, so that
# nothing writes into it as the scratch folder goes. wineserver -w does not
# tell: a program of wine's may outlive its server and start another, and a
# server saves the registry into the prefix on its way out.
wine_ends() {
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

# workflow PRESET: runs the workflow in the first clone, its output in a log.
workflow() {
    if (cd "$first" && cmake --workflow --preset "$1") >"$scratch/$1.log" 2>&1; then
        pass "the $1 workflow passes"
    else
        fail "the $1 workflow fails"
        tail -n 30 "$scratch/$1.log"
        finish
    fi
}

first=$scratch/first
git clone -q "$repo" "$first"

echo '== the Windows zip'
workflow windows
windows=$first/build/windows
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$windows/CMakeCache.txt")
zip=array_demo-$version-win32
mkdir "$scratch/unzipped"
(cd "$scratch/unzipped" && cmake -E tar xf "$windows/$zip.zip")
files=". ./$zip ./$zip/LICENSE.txt ./$zip/README.txt ./$zip/array_demo.exe "
if [[ $(listing "$scratch/unzipped") == "$files" ]]; then
    pass "$zip.zip holds one folder: array_demo.exe, README.txt, LICENSE.txt"
else
    fail "$zip.zip holds [$(listing "$scratch/unzipped")], not [$files]"
fi
if sed 's/$/\r/' "$first/LICENSE" | cmp -s - "$scratch/unzipped/$zip/LICENSE.txt"; then
    pass "LICENSE.txt is LICENSE with CRLF line ends"
else
    fail "LICENSE.txt is not LICENSE with CRLF line ends"
fi
# README.txt is read in Notepad, by whoever runs the exe.
readme=$scratch/unzipped/$zip/README.txt
if ! LC_ALL=C grep -qv $'\r$' "$readme" && tail -c 2 "$readme" | cmp -s - <(printf '\r\n'); then
    pass "README.txt ends every line in CRLF"
else
    fail "README.txt has lines that do not end in CRLF"
fi
if ! LC_ALL=C grep -q $'[^\t\r -~]' "$readme"; then
    pass "README.txt is ASCII"
else
    fail "README.txt is not ASCII: $(LC_ALL=C grep -n $'[^\t\r -~]' "$readme" | head -n 3)"
fi
markdown=$(grep -nE '`|\]\(|<!--|^#|\*\*|^\|' "$readme" || true)
if [[ -z $markdown ]]; then
    pass "README.txt has no Markdown syntax"
else
    fail "README.txt has Markdown syntax: $markdown"
fi
building=$(grep -niwE 'build|builds|debian|cmake|ctest|wine|mingw|presets?|workflow|apt-get|ci' \
    "$readme" || true)
if [[ -z $building ]]; then
    pass "README.txt says nothing about building"
else
    fail "README.txt speaks of building: $building"
fi
# The lesson: README.md's, between its marks, without backquotes.
lesson=$(awk '/^<!-- end of the lesson -->$/ { on = 0 }
    on { print }
    /^<!-- From here to the end mark/ { start = 1 }
    start && /-->$/ { on = 1; start = 0 }' "$first/README.md" | tr -d '`')
if [[ -n $lesson && $(tr -d '\r' <"$readme") == *"$lesson"* ]]; then
    pass "README.txt holds the lesson of README.md ($(wc -l <<<"$lesson") lines)"
else
    fail "README.txt does not hold the lesson of README.md"
fi
if (cd "$scratch/unzipped/$zip" &&
    sh "$first/tests/run_program.sh" no_arguments crlf "$windows/wine.sh" array_demo.exe); then
    pass "the exe runs from the unpacked folder"
else
    fail "the exe does not run from the unpacked folder"
fi
wine_ends "$windows/wine"
if (cd "$windows" && sha256sum --check --strict --quiet "$zip.zip.sha256"); then
    pass "$zip.zip.sha256 verifies the zip with sha256sum -c"
else
    fail "$zip.zip.sha256 does not verify the zip"
fi

echo '== the Linux archive'
workflow release
release=$first/build/release
archive=array_demo-$version-Linux-$(uname -m)
mkdir "$scratch/untarred"
tar -xzf "$release/$archive.tar.gz" -C "$scratch/untarred"
files=". ./$archive ./$archive/bin ./$archive/bin/array_demo ./$archive/share"
files+=" ./$archive/share/doc ./$archive/share/doc/array_demo"
files+=" ./$archive/share/doc/array_demo/LICENSE ./$archive/share/doc/array_demo/README.md"
files+=" ./$archive/share/man ./$archive/share/man/man1 ./$archive/share/man/man1/array_demo.1 "
if [[ $(listing "$scratch/untarred") == "$files" ]]; then
    pass "$archive.tar.gz holds one folder: bin/array_demo, its manual page, README.md, LICENSE"
else
    fail "$archive.tar.gz holds [$(listing "$scratch/untarred")], not [$files]"
fi
if (cd "$release" && sha256sum --check --strict --quiet "$archive.tar.gz.sha256"); then
    pass "$archive.tar.gz.sha256 verifies the archive with sha256sum -c"
else
    fail "$archive.tar.gz.sha256 does not verify the archive"
fi
if (cd "$scratch/untarred/$archive" &&
    sh "$first/tests/run_program.sh" no_arguments lf bin/array_demo) &&
    stripped "$scratch/untarred/$archive/bin/array_demo"; then
    pass "its bin/array_demo runs, and is stripped"
else
    fail "its bin/array_demo does not run, or keeps its symbol table"
fi
commit_date=$(TZ=UTC git -C "$first" log -1 --format=%cd --date=format-local:%Y-%m-%d)
if grep -q "^\.TH ARRAY_DEMO 1 $commit_date \"array_demo $version\"" \
    "$scratch/untarred/$archive/share/man/man1/array_demo.1"; then
    pass "its manual page bears the commit's date, $commit_date, and version $version"
else
    fail "its manual page does not bear the commit's date, $commit_date, and version $version"
fi
# A Debug build packed under the release's name would pass for one.
(cd "$first" && cmake --preset release -B "$scratch/debug" -DCMAKE_BUILD_TYPE=Debug \
    --no-warn-unused-cli) >/dev/null
if output=$(cd "$scratch/debug" && LC_ALL=C cpack -C Debug --config CPackConfig.cmake 2>&1); then
    fail "a Debug build is packed"
elif [[ $output == *"packed from a Release build"* ]]; then
    pass "a Debug build is not packed, and cpack says why"
else
    fail "a Debug build is not packed, without saying why: $output"
fi

echo '== the same commit, built again elsewhere, gives the same archives'
# The second clone differs in all else a build may see: its files' times,
# the generator, the time zone, and the time, since it builds after the
# first.
second="$scratch/second clone"
git clone -q "$repo" "$second"
find "$second" -exec touch -h -d '2001-02-03 04:05:06' {} +
if [[ ${CMAKE_GENERATOR:-Unix Makefiles} == "Unix Makefiles" ]]; then other=Ninja; else other="Unix Makefiles"; fi
(cd "$second" && export TZ=NZST-13 &&
    cmake --preset windows -G "$other" -DBUILD_TESTING=OFF &&
    cmake --build --preset windows && cpack --preset windows &&
    cmake --preset release -G "$other" && cmake --build --preset release &&
    cpack --preset release) >/dev/null
for package in "windows/$zip.zip" "release/$archive.tar.gz"; do
    if cmp "$first/build/$package" "$second/build/$package"; then
        pass "two clones give a byte-identical ${package#*/}"
    else
        fail "two clones give different ${package#*/}"
    fi
done

echo '== the native install'
prefix="$scratch/a prefix"
cmake --install "$release" --config Release --prefix "$prefix" --strip >/dev/null
if cmp -s "$first/README.md" "$prefix/share/doc/array_demo/README.md" &&
    cmp -s "$first/LICENSE" "$prefix/share/doc/array_demo/LICENSE"; then
    pass "README.md and LICENSE are in share/doc/array_demo"
else
    fail "README.md and LICENSE are not in share/doc/array_demo"
fi
if (cd "$prefix" && sh "$first/tests/run_program.sh" no_arguments lf "$prefix/bin/array_demo"); then
    pass "the installed program runs from '$prefix'"
else
    fail "the installed program does not run from '$prefix'"
fi
if stripped "$prefix/bin/array_demo"; then
    pass "the installed program is stripped"
else
    fail "the installed program keeps its symbol table"
fi
# man finds the page through MANPATH or, with MANPATH unset, beside a bin/
# on PATH.
page="$prefix/share/man/man1/array_demo.1"
for lookup in "MANPATH=$prefix/share/man" "PATH=$prefix/bin:$PATH"; do
    found=$(env -u MANPATH "$lookup" man -w array_demo || true)
    if [[ $found == "$page" ]]; then
        pass "man finds array_demo(1) with ${lookup%%=*} naming the prefix"
    else
        fail "with ${lookup%%=*} naming the prefix, man finds [$found], not $page"
    fi
done
# man reports warnings on standard error, but exits 0; the width and the
# locale are pinned because both change what groff has to say.
warnings=$(MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
if [[ -z $warnings ]]; then
    pass "man --warnings renders the page without a warning"
else
    fail "man --warnings: $warnings"
fi
if [[ $(MANWIDTH=80 LC_ALL=C.UTF-8 man -l "$page") == *"array_demo $version"* ]]; then
    pass "the page names version $version"
else
    fail "the page does not name version $version"
fi
# 1700000000 seconds after 1970 is 2023-11-14, in UTC.
(cd "$first" && SOURCE_DATE_EPOCH=1700000000 cmake --preset release -B "$scratch/dated" \
    --no-warn-unused-cli) >/dev/null
if grep -q '^\.TH ARRAY_DEMO 1 2023-11-14 ' "$scratch/dated/array_demo.1"; then
    pass "with SOURCE_DATE_EPOCH set, the page bears its date"
else
    fail "with SOURCE_DATE_EPOCH set, the page does not bear its date"
fi

echo '== the source package'
# Made beside changes the commit does not hold: an edit of a tracked file,
# and files that git does not track, among them a build tree and names that
# git quotes or that CMake would split.
echo 'not committed' >>"$first/LICENSE"
for stray in stray.txt 'semi;colon.txt' 'quo"te.txt' $'tab\tname.txt' 'back\slash.txt' '-dash.txt'; do
    echo stray >"$first/$stray"
done
source_folder=array_demo-$version-Source
(cd "$first" && cpack --preset source) >/dev/null
packed=$(tar -tzf "$release/$source_folder.tar.gz" | grep -v '/$' | sed "s|^$source_folder/||" |
    LC_ALL=C sort)
committed=$(git -C "$first" ls-tree -r --name-only HEAD | LC_ALL=C sort)
if [[ $packed == "$committed" ]]; then
    pass "$source_folder.tar.gz holds the files of the commit, and nothing else"
else
    fail "$source_folder.tar.gz differs from the commit: $(diff <(echo "$packed") <(echo "$committed") || true)"
fi
if tar -xzOf "$release/$source_folder.tar.gz" "$source_folder/LICENSE" |
    cmp -s - <(git -C "$first" show HEAD:LICENSE); then
    pass "$source_folder.tar.gz holds LICENSE as committed"
else
    fail "$source_folder.tar.gz does not hold LICENSE as committed"
fi
# git refuses a checkout that another user owns, unless told it is safe;
# GIT_TEST_ASSUME_DIFFERENT_OWNER makes it refuse this one, whoever runs
# this. With SOURCE_DATE_EPOCH set, nothing but the packing asks git. Its
# words are read in the C locale.
rm "$release/$source_folder.tar.gz"
if output=$(cd "$first" && LC_ALL=C GIT_CONFIG_GLOBAL=/dev/null GIT_TEST_ASSUME_DIFFERENT_OWNER=1 \
    SOURCE_DATE_EPOCH=1 cpack --preset source 2>&1 | unwrapped); then
    fail "a checkout that git refuses packs its sources"
elif [[ $output == *"dubious ownership"* && ! -e $release/$source_folder.tar.gz ]]; then
    pass "a checkout that git refuses packs nothing, and says what git said"
else
    fail "a checkout that git refuses fails to pack, without git's words: $output"
fi

echo '== an emulator of the user'"'"'s own'
# It stands in for one that a user wrote for 32-bit programs, so it repeats
# the settings of the build's launcher rather than use it, in a prefix of
# its own.
emulator="$scratch/my wine"
cat >"$emulator" <<'END'
#!/bin/sh
here=$(dirname "$0")
echo "$@" >>"$here/emulator.log"
exec env LC_ALL=C.UTF-8 WINEARCH=win32 WINEDEBUG=-all \
    WINEDLLOVERRIDES=mscoree,mshtml,winewayland.drv= WINEPREFIX="$here/my prefix" wine "$@"
END
chmod +x "$emulator"
# Made beforehand, so that wine does not announce it in a test's output.
"$emulator" wineboot --init >/dev/null 2>&1
emulated=$scratch/emulated
git clone -q "$repo" "$emulated"
if (cd "$emulated" &&
    cmake --preset windows -DCMAKE_CROSSCOMPILING_EMULATOR="$emulator" &&
    cmake --build --preset windows && ctest --preset windows) >"$scratch/emulated.log" 2>&1 &&
    grep -q 'array_demo\.exe' "$scratch/emulator.log"; then
    pass "-DCMAKE_CROSSCOMPILING_EMULATOR is what the Windows tests run, and they pass"
else
    fail "-DCMAKE_CROSSCOMPILING_EMULATOR is not what the Windows tests run, or they fail"
    tail -n 20 "$scratch/emulated.log"
fi
wine_ends "$scratch/my prefix"

finish
