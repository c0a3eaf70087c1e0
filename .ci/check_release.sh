#!/usr/bin/env bash
# Checks what users take away, each run from where they would put it: the
# Windows zip of the windows workflow, unpacked into a fresh folder and run
# there under wine, and a Release build installed into a prefix whose name
# has a space in it.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

echo '== the Windows zip'
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/windows/CMakeCache.txt)
folder=array_demo-$version-win32
mkdir "$scratch/unzipped"
(cd "$scratch/unzipped" && cmake -E tar xf "$repo/build/windows/$folder.zip")
listing=$(cd "$scratch/unzipped" && find . | LC_ALL=C sort | tr '\n' ' ')
expected=". ./$folder ./$folder/LICENSE ./$folder/README.md ./$folder/array_demo.exe "
if [[ $listing != "$expected" ]]; then
    echo "FAIL: $folder.zip holds [$listing], expected [$expected]"
    exit 1
fi
# wine's prefix is the one the tests made, so that no first-run notice lands
# on standard error.
(cd "$scratch/unzipped/$folder" &&
    sh "$repo/tests/run_program.sh" no_arguments crlf \
        env WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= WINEPREFIX="$repo/build/windows/wine" \
        wine array_demo.exe)
echo "ok   - $folder.zip holds the exe, README.md and LICENSE, and the exe runs from there"

echo '== the native install'
prefix="$scratch/a prefix"
{
    cmake -S . -B "$scratch/build" -DCMAKE_BUILD_TYPE=Release
    cmake --build "$scratch/build"
    cmake --install "$scratch/build" --prefix "$prefix"
} >/dev/null
for doc in README.md LICENSE; do
    cmp "$doc" "$prefix/share/doc/array_demo/$doc"
done
(cd "$prefix" && sh "$repo/tests/run_program.sh" no_arguments lf "$prefix/bin/array_demo")
echo "ok   - installed under '$prefix', the program runs and its documents are in share/doc/array_demo"
