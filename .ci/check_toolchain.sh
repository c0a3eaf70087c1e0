#!/usr/bin/env bash
# Checks that what the build promises the exe and every compile of ours,
# the exe's link settings and the warnings, holds whatever the toolchain
# file: built with a toolchain file of a user's own, which names
# mingw-w64's compilers and nothing of this project's, the exe passes
# array_demo.binary, and each compile has the warnings.
set -euo pipefail
cd "$(dirname "$0")/.."

# shellcheck source=.ci/common.sh
source .ci/common.sh

toolchain=$work/toolchain.cmake
cat >"$toolchain" <<'EOF_TOOLCHAIN'
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
EOF_TOOLCHAIN

echo "== with a toolchain file of a user's own, the exe and each compile are as the build promises"
dir=$work/build
runs "with a toolchain file of a user's own, the build does not configure" cmake -S . -B "$dir" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON || finish
runs "with a toolchain file of a user's own, the exe does not build" cmake --build "$dir" \
    --target array_demo || finish
# All that the checks say, whose first words tell what broke.
status=0
ctest --test-dir "$dir" -R '^(array_demo\.binary|warnings)$' --output-on-failure >"$work/ctest.log" 2>&1 ||
    status=$?
if ((status == 0)); then
    pass "with a toolchain file of a user's own, the exe passes array_demo.binary, and each compile has the warnings"
else
    fail "with a toolchain file of a user's own, the exe or a compile breaks the build's promise: ctest ends with status $status, saying:"
    sed 's/^/    /' "$work/ctest.log"
fi
finish
