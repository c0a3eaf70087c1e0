#!/usr/bin/env bash
# Checks what users take away, each as they get it: the Windows zip of the
# windows workflow with its checksum, the same zip rebuilt from other clones,
# the source package, and a stripped native install with its manual page;
# and two ways users build: a multi-config generator, an emulator of their
# own.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

# shellcheck source=.ci/common.sh
source .ci/common.sh

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/windows/CMakeCache.txt)
folder=array_demo-$version-win32

# listing DIR: every path under DIR, sorted, on one line.
listing() {
    (cd "$1" && find . | LC_ALL=C sort | tr '\n' ' ')
}

echo '== the Windows zip'
mkdir "$scratch/unzipped"
(cd "$scratch/unzipped" && cmake -E tar xf "$repo/build/windows/$folder.zip")
files=". ./$folder ./$folder/LICENSE.txt ./$folder/README.txt ./$folder/array_demo.exe "
if [[ $(listing "$scratch/unzipped") == "$files" ]]; then
    pass "$folder.zip holds one folder: array_demo.exe, README.txt, LICENSE.txt"
else
    fail "$folder.zip holds [$(listing "$scratch/unzipped")], not [$files]"
fi
for pair in README.md:README.txt LICENSE:LICENSE.txt; do
    source_doc=${pair%:*} zipped_doc=${pair#*:}
    if sed 's/$/\r/' "$source_doc" | cmp -s - "$scratch/unzipped/$folder/$zipped_doc"; then
        pass "$zipped_doc is $source_doc with CRLF line ends"
    else
        fail "$zipped_doc is not $source_doc with CRLF line ends"
    fi
done
# wine's prefix is the one the tests made, so that no first-run notice lands
# on standard error.
if (cd "$scratch/unzipped/$folder" &&
    sh "$repo/tests/run_program.sh" no_arguments crlf \
        env LC_ALL=C.UTF-8 WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= \
        WINEPREFIX="$repo/build/windows/wine" wine array_demo.exe); then
    pass "the exe runs from the unpacked folder"
else
    fail "the exe does not run from the unpacked folder"
fi
if (cd build/windows && sha256sum --check --strict --quiet "$folder.zip.sha256"); then
    pass "$folder.zip.sha256 verifies the zip with sha256sum -c"
else
    fail "$folder.zip.sha256 does not verify the zip"
fi

echo '== the same commit, built again elsewhere, gives the same zip'
# The second clone differs in all else a build may see: its files' times,
# the generator, the time zone, and the time, since it builds after the
# first.
for clone in first "second clone"; do
    git clone -q "$repo" "$scratch/$clone"
done
find "$scratch/second clone" -exec touch -h -d '2001-02-03 04:05:06' {} +
for clone in first "second clone"; do
    if [[ $clone == first ]]; then generator="Unix Makefiles" tz=UTC; else generator=Ninja tz=NZST-13; fi
    (cd "$scratch/$clone" && export TZ=$tz &&
        cmake --preset windows -G "$generator" -DBUILD_TESTING=OFF &&
        cmake --build --preset windows && cpack --preset windows) >/dev/null
done
if cmp "$scratch/first/build/windows/$folder.zip" "$scratch/second clone/build/windows/$folder.zip"; then
    pass "two clones give a byte-identical $folder.zip"
else
    fail "two clones give different zips"
fi

echo '== the source package'
# Made in the first clone, beside files that git does not track, among them
# a build tree and names that git quotes or that CMake would split.
first="$scratch/first"
cmake -S "$first" -B "$first/out" >/dev/null
for stray in stray.txt 'semi;colon.txt' 'quo"te.txt' $'tab\tname.txt' 'back\slash.txt' '-dash.txt'; do
    echo stray >"$first/$stray"
done
cmake --build "$first/build/windows" --target package_source >/dev/null
source_folder=array_demo-$version-Source
packed=$(tar -tzf "$first/build/windows/$source_folder.tar.gz" | grep -v '/$' |
    sed "s|^$source_folder/||" | LC_ALL=C sort)
tracked=$(git -C "$first" ls-files | LC_ALL=C sort)
if [[ $packed == "$tracked" ]]; then
    pass "$source_folder.tar.gz holds what git ls-files lists, and nothing else"
else
    fail "$source_folder.tar.gz differs from git ls-files: $(diff <(echo "$packed") <(echo "$tracked") || true)"
fi

echo '== the native install'
prefix="$scratch/a prefix"
{
    cmake -S . -B "$scratch/build" -DCMAKE_BUILD_TYPE=Release
    cmake --build "$scratch/build"
    cmake --install "$scratch/build" --prefix "$prefix" --strip
} >/dev/null
if cmp -s README.md "$prefix/share/doc/array_demo/README.md" &&
    cmp -s LICENSE "$prefix/share/doc/array_demo/LICENSE"; then
    pass "README.md and LICENSE are in share/doc/array_demo"
else
    fail "README.md and LICENSE are not in share/doc/array_demo"
fi
if (cd "$prefix" && sh "$repo/tests/run_program.sh" no_arguments lf "$prefix/bin/array_demo"); then
    pass "the installed program runs from '$prefix'"
else
    fail "the installed program does not run from '$prefix'"
fi
if ! readelf --section-headers "$prefix/bin/array_demo" | grep -q '\.symtab'; then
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

echo '== the ci workflow under a multi-config generator'
copy_sources "$scratch/multi"
if (cd "$scratch/multi" && CMAKE_GENERATOR="Ninja Multi-Config" cmake --workflow --preset ci) \
    >"$scratch/multi.log" 2>&1 && [[ -x $scratch/multi/build/ci/Release/array_demo ]] &&
    grep -q '^100% tests passed' "$scratch/multi.log" && ! grep -q 'Not Run' "$scratch/multi.log"; then
    pass "with Ninja Multi-Config, the ci workflow builds Release and runs every test"
else
    fail "with Ninja Multi-Config, the ci workflow does not build Release and run every test"
    tail -n 20 "$scratch/multi.log"
fi

echo '== an emulator of the user'"'"'s own'
emulator="$scratch/my wine"
cat >"$emulator" <<EOF
#!/bin/sh
echo "\$@" >>"$scratch/emulator.log"
exec env WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= WINEPREFIX="$scratch/my prefix" wine "\$@"
EOF
chmod +x "$emulator"
# Made beforehand, so that wine does not announce it in a test's output.
WINEPREFIX="$scratch/my prefix" WINEDLLOVERRIDES=mscoree,mshtml= wineboot --init >/dev/null 2>&1
copy_sources "$scratch/emulated"
if (cd "$scratch/emulated" &&
    cmake --preset windows -DCMAKE_CROSSCOMPILING_EMULATOR="$emulator" &&
    cmake --build --preset windows && ctest --preset windows) >"$scratch/emulated.log" 2>&1 &&
    grep -q 'array_demo\.exe' "$scratch/emulator.log"; then
    pass "-DCMAKE_CROSSCOMPILING_EMULATOR is what the Windows tests run, and they pass"
else
    fail "-DCMAKE_CROSSCOMPILING_EMULATOR is not what the Windows tests run, or they fail"
    tail -n 20 "$scratch/emulated.log"
fi
# Its wine ends before its prefix is removed.
WINEPREFIX="$scratch/my prefix" wineserver -w

finish
