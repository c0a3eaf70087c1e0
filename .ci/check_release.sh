#!/usr/bin/env bash
# Checks what users take away, each as they get it, all built here from one
# source, a clone of the commit: the windows workflow's zip with its
# checksum, the same zip rebuilt from another clone, the source package, a
# stripped native install with its manual page; and the Windows suite under
# an emulator of the user's own.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

# shellcheck source=.ci/common.sh
source .ci/common.sh

# listing DIR: every path under DIR, sorted, on one line.
listing() {
    (cd "$1" && find . | LC_ALL=C sort | tr '\n' ' ')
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

first=$scratch/first
git clone -q "$repo" "$first"

echo '== the windows workflow'
if (cd "$first" && cmake --workflow --preset windows) >"$scratch/windows.log" 2>&1; then
    pass "the windows workflow builds, passes every test and packs the zip"
else
    fail "the windows workflow fails"
    tail -n 30 "$scratch/windows.log"
    finish
fi
build=$first/build/windows
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
folder=array_demo-$version-win32

echo '== the Windows zip'
mkdir "$scratch/unzipped"
(cd "$scratch/unzipped" && cmake -E tar xf "$build/$folder.zip")
files=". ./$folder ./$folder/LICENSE.txt ./$folder/README.txt ./$folder/array_demo.exe "
if [[ $(listing "$scratch/unzipped") == "$files" ]]; then
    pass "$folder.zip holds one folder: array_demo.exe, README.txt, LICENSE.txt"
else
    fail "$folder.zip holds [$(listing "$scratch/unzipped")], not [$files]"
fi
for pair in README.md:README.txt LICENSE:LICENSE.txt; do
    source_doc=${pair%:*} zipped_doc=${pair#*:}
    if sed 's/$/\r/' "$first/$source_doc" | cmp -s - "$scratch/unzipped/$folder/$zipped_doc"; then
        pass "$zipped_doc is $source_doc with CRLF line ends"
    else
        fail "$zipped_doc is not $source_doc with CRLF line ends"
    fi
done
if (cd "$scratch/unzipped/$folder" &&
    sh "$first/tests/run_program.sh" no_arguments crlf "$build/wine.sh" array_demo.exe); then
    pass "the exe runs from the unpacked folder"
else
    fail "the exe does not run from the unpacked folder"
fi
wine_ends "$build/wine"
if (cd "$build" && sha256sum --check --strict --quiet "$folder.zip.sha256"); then
    pass "$folder.zip.sha256 verifies the zip with sha256sum -c"
else
    fail "$folder.zip.sha256 does not verify the zip"
fi

echo '== the same commit, built again elsewhere, gives the same zip'
# The second clone differs in all else a build may see: its files' times,
# the generator, the time zone, and the time, since it builds after the
# first.
second="$scratch/second clone"
git clone -q "$repo" "$second"
find "$second" -exec touch -h -d '2001-02-03 04:05:06' {} +
if [[ ${CMAKE_GENERATOR:-Unix Makefiles} == "Unix Makefiles" ]]; then other=Ninja; else other="Unix Makefiles"; fi
(cd "$second" && export TZ=NZST-13 &&
    cmake --preset windows -G "$other" -DBUILD_TESTING=OFF &&
    cmake --build --preset windows && cpack --preset windows) >/dev/null
if cmp "$build/$folder.zip" "$second/build/windows/$folder.zip"; then
    pass "two clones give a byte-identical $folder.zip"
else
    fail "two clones give different zips"
fi

echo '== the native install'
prefix="$scratch/a prefix"
{
    cmake -S "$first" -B "$scratch/native" -DCMAKE_BUILD_TYPE=Release --no-warn-unused-cli
    cmake --build "$scratch/native" --config Release
    cmake --install "$scratch/native" --config Release --prefix "$prefix" --strip
} >/dev/null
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
if ! LC_ALL=C readelf --section-headers "$prefix/bin/array_demo" | grep -q '\.symtab'; then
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

echo '== the source package'
# Made beside changes the commit does not hold: an edit of a tracked file,
# and files that git does not track, among them a build tree and names that
# git quotes or that CMake would split.
echo 'not committed' >>"$first/LICENSE"
for stray in stray.txt 'semi;colon.txt' 'quo"te.txt' $'tab\tname.txt' 'back\slash.txt' '-dash.txt'; do
    echo stray >"$first/$stray"
done
source_folder=array_demo-$version-Source
# cpack itself, as the README says: CMake's package_source target does not
# quote a path with ', & or $ in it.
(cd "$build" && cpack --config CPackSourceConfig.cmake) >/dev/null
packed=$(tar -tzf "$build/$source_folder.tar.gz" | grep -v '/$' | sed "s|^$source_folder/||" |
    LC_ALL=C sort)
committed=$(git -C "$first" ls-tree -r --name-only HEAD | LC_ALL=C sort)
if [[ $packed == "$committed" ]]; then
    pass "$source_folder.tar.gz holds the files of the commit, and nothing else"
else
    fail "$source_folder.tar.gz differs from the commit: $(diff <(echo "$packed") <(echo "$committed") || true)"
fi
if tar -xzOf "$build/$source_folder.tar.gz" "$source_folder/LICENSE" |
    cmp -s - <(git -C "$first" show HEAD:LICENSE); then
    pass "$source_folder.tar.gz holds LICENSE as committed"
else
    fail "$source_folder.tar.gz does not hold LICENSE as committed"
fi
# git refuses a checkout that another user owns, unless told it is safe;
# GIT_TEST_ASSUME_DIFFERENT_OWNER makes it refuse this one, whoever runs
# this. With SOURCE_DATE_EPOCH set, nothing but the packing asks git. Its
# words are read, in the C locale, each run of spaces and line ends, where
# CMake wraps a long message, as one space.
rm "$build/$source_folder.tar.gz"
if output=$(cd "$build" && LC_ALL=C GIT_CONFIG_GLOBAL=/dev/null GIT_TEST_ASSUME_DIFFERENT_OWNER=1 \
    SOURCE_DATE_EPOCH=1 cpack --config CPackSourceConfig.cmake 2>&1 | tr -s ' \n' '  '); then
    fail "a checkout that git refuses packs its sources"
elif [[ $output == *"dubious ownership"* && ! -e $build/$source_folder.tar.gz ]]; then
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
