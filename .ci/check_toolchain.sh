#!/usr/bin/env bash
# Checks that what the build promises the exe and every compile of ours,
# the exe's link settings, what its resources say and the warnings, holds
# whatever the toolchain file and the configuration: built with a
# toolchain file of a user's own, which names mingw-w64's compilers and
# nothing of this project's, the exe of each configuration passes
# array_demo.binary, and each compile has the warnings; and one for
# another processor than 32-bit x86 stops the configure.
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

# Each configuration that CMake knows: what the exe says of itself (a
# debug build, say) and its link settings differ from one to the next,
# where the presets build Release alone.
configurations=(Debug Release RelWithDebInfo MinSizeRel)
for configuration in "${configurations[@]}"; do
    echo "== with a toolchain file of a user's own, the $configuration exe and each compile are as the build promises"
    dir=$work/$configuration
    runs "with a toolchain file of a user's own, the $configuration build does not configure" cmake \
        -S . -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE="$configuration" \
        -DBUILD_TESTING=ON || continue
    runs "with a toolchain file of a user's own, the $configuration exe does not build" cmake \
        --build "$dir" --target array_demo || continue
    # All that the checks say, whose first words tell what broke.
    status=0
    ctest --test-dir "$dir" -R '^(array_demo\.binary|warnings)$' --output-on-failure \
        >"$work/$configuration.log" 2>&1 || status=$?
    if ((status == 0)); then
        pass "with a toolchain file of a user's own, the $configuration exe passes array_demo.binary, and each compile has the warnings"
    else
        fail "with a toolchain file of a user's own, the $configuration exe or a compile breaks the build's promise: ctest ends with status $status, saying:"
        sed 's/^/    /' "$work/$configuration.log"
    fi
done
# The Windows release's name says 32-bit x86: a toolchain file for another
# processor stops the configure, where it would pack another exe under that
# name.
for processor in x86_64 AMD64 ARM64; do
    sed "s/^set(CMAKE_SYSTEM_PROCESSOR i686)$/set(CMAKE_SYSTEM_PROCESSOR $processor)/" \
        "$toolchain" >"$work/$processor.cmake"
    what="with a toolchain file of a user's own for $processor, the Windows build"
    if output=$(cmake -S . -B "$work/$processor" -DCMAKE_TOOLCHAIN_FILE="$work/$processor.cmake" \
        -DBUILD_TESTING=OFF 2>&1); then
        fail "$what configures, where its release, named win32, is for 32-bit x86 (packaging/CMakeLists.txt)"
    elif [[ $output == *"The Windows release is for 32-bit x86"* ]]; then
        pass "$what stops, saying that its release is for 32-bit x86"
    else
        fail "$what stops, without saying that its release is for 32-bit x86: $(tail -n 30 <<<"$output")"
    fi
done
# As HACKING.md says, for what the builds above prove.
told="The exe's link settings (static runtime, ASLR, DEP, no timestamp, the oldest Windows it supports) are the project's own, not the toolchain file's."
if as_one_line <HACKING.md | grep -qF -- "$told"; then
    pass "HACKING.md says that the exe's link settings are the project's own, as a toolchain file of a user's own proves"
else
    fail "HACKING.md does not say [$told], which a toolchain file of a user's own proves"
fi

# The wine server that each configure started writes into its prefix until
# it ends, which must come before the scratch folder goes.
for configuration in "${configurations[@]}"; do
    [[ ! -x $work/$configuration/wine.sh ]] || "$work/$configuration/wine.sh" wineserver -w
done
finish
