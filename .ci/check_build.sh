#!/usr/bin/env bash
# Checks that the build keeps the promises of its presets and options. Each
# check builds the working tree's sources in a scratch folder of its own,
# so the presets' build folders are left alone and uncommitted changes are
# what gets checked.
set -euo pipefail
cd "$(dirname "$0")/.."

# shellcheck source=.ci/common.sh
source .ci/common.sh

# every_command BUILD_DIR SOURCE PATTERN: whether every command that the
# build's compile_commands.json gives for SOURCE, and there is one, matches
# PATTERN.
every_command() {
    local command commands
    commands=$(cmake "-DBUILD=$1" "-DSOURCE=$2" -P .ci/compile_commands.cmake) || return 1
    while IFS= read -r command; do
        # shellcheck disable=SC2053 # the pattern is one
        [[ $command == $3 ]] || return 1
    done <<<"$commands"
}

echo '== warnings are errors for our sources, not for GoogleTest built from source'
for preset in ci sanitize clang windows; do
    cmake --preset "$preset" -B "$scratch/$preset" --no-warn-unused-cli >/dev/null
    for source in src/main.cpp src/modify_array.cpp tests/modify_array_test.cpp; do
        if every_command "$scratch/$preset" "$PWD/$source" '* -Werror *'; then
            pass "$preset: $source"
        else
            fail "$preset: $source compiles without -Werror"
        fi
    done
done
gtest_dir=$(sed -n 's/^GTEST_SOURCE_DIR:PATH=//p' "$scratch/windows/CMakeCache.txt")
if every_command "$scratch/windows" "$gtest_dir/googletest/src/gtest-all.cc" '!(* -Werror *)'; then
    pass "windows: GoogleTest keeps its own flags"
else
    fail "windows: GoogleTest compiles with -Werror"
fi

echo '== C++17 is a floor that a chosen standard raises'
for pair in ':17' '14:17' '20:20'; do
    asked=${pair%:*} built=${pair#*:}
    cmake -S . -B "$scratch/std$asked" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
        ${asked:+"-DCMAKE_CXX_STANDARD=$asked"} >/dev/null
    if every_command "$scratch/std$asked" "$PWD/src/main.cpp" "* -std=c++$built *"; then
        pass "CMAKE_CXX_STANDARD=${asked:-unset} builds as C++$built"
    else
        fail "CMAKE_CXX_STANDARD=${asked:-unset} does not build as C++$built"
    fi
done

echo '== a configure that lacks a tool stops and names its package'
# PRESET|OPTION|PACKAGES: OPTION leaves the configure without a tool, as a
# machine without PACKAGES would: an empty program is what find_program is
# left with where it finds none, and the cross compiler is hidden by having
# find_program ignore every folder on PATH.
missing=0
for row in \
    'ci|-DTMUX_PROGRAM=|tmux' \
    'ci|-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON|libgtest-dev' \
    'windows|-DWINE_PROGRAM=|wine and wine32:i386' \
    'windows|-DGTEST_SOURCE_DIR=/nowhere|googletest' \
    'windows|-DWRESTOOL_PROGRAM=|icoutils' \
    'windows|-DXMLLINT_PROGRAM=|libxml2-utils' \
    "windows|-DCMAKE_IGNORE_PATH=${PATH//:/;}|g++-mingw-w64-i686"; do
    IFS='|' read -r preset option packages <<<"$row"
    dir=$scratch/missing$((++missing))
    if output=$(cmake --preset "$preset" -B "$dir" "$option" 2>&1 | unwrapped); then
        fail "$preset with $option: the configure succeeds"
    elif [[ $output == *"On Debian, install $packages"* ]]; then
        pass "$preset with $option: the configure stops, naming $packages"
    else
        fail "$preset with $option: the configure stops without naming $packages: $output"
    fi
done
# The way out that the messages offer: without its tests, the exe builds,
# wine or no wine.
if cmake --preset windows -B "$scratch/no_wine_no_tests" -DWINE_PROGRAM= -DBUILD_TESTING=OFF \
    --no-warn-unused-cli >/dev/null &&
    cmake --build "$scratch/no_wine_no_tests" --config Release >/dev/null &&
    [[ -n $(find "$scratch/no_wine_no_tests" -name array_demo.exe) ]]; then
    pass "with -DBUILD_TESTING=OFF the exe builds"
else
    fail "with -DBUILD_TESTING=OFF the exe does not build"
fi

echo '== the check of the executable: what it loads, unless instrumented'
# OPTION:REPORT, REPORT being what ctest says of array_demo.binary, its
# verdict or the failure's words, in a Debug build configured with OPTION.
build=0
for pair in \
    '-DCMAKE_CXX_FLAGS_DEBUG=-g:Passed' \
    '-DCMAKE_EXE_LINKER_FLAGS=-static:Passed' \
    '-DCMAKE_CXX_STANDARD_LIBRARIES=-Wl,--no-as-needed,-lm:loads libm.so.6' \
    '-DCMAKE_CXX_FLAGS_DEBUG=-g --coverage:Skipped' \
    '-DCMAKE_CXX_FLAGS_DEBUG=-g -fsanitize=address:Skipped'; do
    option=${pair%:*} expected=${pair#*:}
    dir=$scratch/binary$((++build))
    cmake -S . -B "$dir" -DBUILD_TESTING=ON -DCMAKE_BUILD_TYPE=Debug "$option" --no-warn-unused-cli \
        >/dev/null
    cmake --build "$dir" --config Debug --target array_demo >/dev/null
    report=$(ctest --test-dir "$dir" -C Debug --output-on-failure -R '^array_demo\.binary$' 2>&1 |
        unwrapped || true)
    if [[ $report == *"$expected"* ]]; then
        pass "$option: $expected"
    else
        fail "$option: not $expected"
    fi
done

echo '== clang-tidy finds a null pointer that no compiler warns about'
copy_sources "$scratch/null_path"
sed -i 's/^    arr\[0\] = 2;/    int* target = arr[1] > 0 ? arr : nullptr;\n    target[0] = 2;/' \
    "$scratch/null_path/src/modify_array.cpp"
if output=$(cd "$scratch/null_path" && cmake --workflow --preset tidy 2>&1); then
    fail "the tidy workflow passes a null dereference"
elif [[ $output == *clang-analyzer-core.NullDereference* ]]; then
    pass "the tidy workflow fails on it"
else
    fail "the tidy workflow fails, but not on the null dereference: $output"
fi

echo '== builds of the same sources in different folders, with different generators, give the same exe'
exes=()
for generator in "Unix Makefiles" Ninja "Ninja Multi-Config"; do
    copy="$scratch/$generator/array_demo"
    copy_sources "$copy"
    (cd "$copy" && cmake --preset windows -G "$generator" -DBUILD_TESTING=OFF --no-warn-unused-cli &&
        cmake --build --preset windows) >/dev/null
    exes+=("$(find "$copy/build/windows" -name array_demo.exe)")
done
# The exe's promises are the project's, not the toolchain file's: one that
# names only the compilers gives the same bytes.
copy="$scratch/a toolchain of five lines/array_demo"
copy_sources "$copy"
cat >"$copy/five_lines.cmake" <<'EOF'
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)
EOF
cmake -S "$copy" -B "$copy/build" --toolchain "$copy/five_lines.cmake" -DCMAKE_BUILD_TYPE=Release \
    --no-warn-unused-cli >/dev/null
cmake --build "$copy/build" --config Release >/dev/null
exes+=("$(find "$copy/build" -name array_demo.exe)")
for i in 1 2 3; do
    if cmp "${exes[0]}" "${exes[i]}"; then
        pass "array_demo.exe is byte-identical: ${exes[0]#"$scratch"/} and ${exes[i]#"$scratch"/}"
    else
        fail "array_demo.exe differs: ${exes[0]#"$scratch"/} and ${exes[i]#"$scratch"/}"
    fi
done

finish
