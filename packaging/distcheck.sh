#!/bin/sh
# Checks the source package as GNU's distcheck does: unpacked alone, it
# configures, builds and passes its tests, and packs the same Linux archive
# as the checkout it came from.
#   distcheck.sh BUILD_DIR CMAKE CTEST GENERATOR CXX CXXFLAGS=... LDFLAGS=...
# The source package and the Linux archive are those that the checkout's
# build in BUILD_DIR made, as its packages.txt names them; the unpacked
# tree is built with the same generator, compiler and flags, and CMake's
# warnings are errors.

set -u
# shellcheck source=tests/checks.sh
. "$(dirname "$0")/../tests/checks.sh"
untranslated

packed "$1" source
source_package=$packed_file
packed "$1" tarball
archive=$packed_file
cmake=$2 ctest=$3 generator=$4 cxx=$5 cxx_flags=${6#CXXFLAGS=} linker_flags=${7#LDFLAGS=}

runs "${source_package##*/} does not unpack" tar -xzf "$source_package" -C "$work" || finish
source=$(find "$work" -mindepth 1 -maxdepth 1 -type d)
build=$work/build
name=${source_package##*/}
if runs "$name, unpacked alone, does not configure" "$cmake" -S "$source" -B "$build" \
    -G "$generator" --no-warn-unused-cli -Werror=dev -Werror=deprecated -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_TESTING=ON "-DCMAKE_CXX_COMPILER=$cxx" "-DCMAKE_CXX_FLAGS=$cxx_flags" \
    "-DCMAKE_EXE_LINKER_FLAGS=$linker_flags" &&
    runs "$name, unpacked alone, does not build" "$cmake" --build "$build" --config Release \
        --parallel 4; then
    pass "$name, unpacked alone, configures and builds"
else
    finish
fi
# Its own checks of the packages would check them again, and the packages
# are made after its tests, as in a release's workflow.
if runs "its tests fail" "$ctest" --test-dir "$build" -C Release -LE '^package$' -j 4 \
    --output-on-failure; then
    pass "its tests pass: $(grep 'tests passed' "$work/runs.log")"
fi
if runs "it does not pack" "$cmake" --build "$build" --config Release --target package; then
    if cmp -s "$archive" "$build/${archive##*/}"; then
        pass "it packs ${archive##*/} byte for byte as the checkout does"
    else
        fail "it packs another ${archive##*/} than the checkout does (the source package holds the commit, without uncommitted changes)"
    fi
fi
finish
