#!/usr/bin/env bash
# Checks that the build keeps the promises of its presets and options. Each
# check builds the working tree's sources in a scratch folder of its own, so
# build/ is left alone and uncommitted changes are what gets checked.
set -euo pipefail
cd "$(dirname "$0")/.."

# shellcheck source=.ci/common.sh
source .ci/common.sh

# compile_command BUILD_DIR SOURCE: the command that compiles SOURCE. The
# entry is found by its "file", which JSON leaves unquoted whatever the path
# holds; the command quotes a path with a space in it.
compile_command() {
    file_line="  \"file\": \"$PWD/$2\"" awk '
        /^  "command": / { command = $0 }
        { sub(/,$/, "") }
        $0 == ENVIRON["file_line"] { print command }' "$1/compile_commands.json"
}

echo '== warnings are errors for our sources, not for GoogleTest built from source'
for preset in ci sanitize clang windows; do
    cmake --preset "$preset" -B "$scratch/$preset" >/dev/null
    for source in src/main.cpp src/modify_array.cpp tests/modify_array_test.cpp; do
        if [[ $(compile_command "$scratch/$preset" "$source") == *-Werror* ]]; then
            pass "$preset: $source"
        else
            fail "$preset: $source compiles without -Werror"
        fi
    done
done
gtest_command=$(grep -F gtest-all.cc "$scratch/windows/compile_commands.json")
if [[ $gtest_command != *-Werror* ]]; then
    pass "windows: GoogleTest keeps its own flags"
else
    fail "windows: GoogleTest compiles with -Werror"
fi

echo '== C++17 is a floor that a chosen standard raises'
for pair in ':17' '14:17' '20:20'; do
    asked=${pair%:*} built=${pair#*:}
    cmake -S . -B "$scratch/std$asked" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
        ${asked:+"-DCMAKE_CXX_STANDARD=$asked"} >/dev/null
    if [[ $(compile_command "$scratch/std$asked" src/main.cpp) == *"-std=c++$built "* ]]; then
        pass "CMAKE_CXX_STANDARD=${asked:-unset} builds as C++$built"
    else
        fail "CMAKE_CXX_STANDARD=${asked:-unset} does not build as C++$built"
    fi
done

echo '== the Windows build without wine'
# An empty WINE_PROGRAM is what the toolchain is left with where it finds no
# wine.
if output=$(cmake --preset windows -B "$scratch/no_wine" -DWINE_PROGRAM= 2>&1); then
    fail "configuring the tests without wine succeeds"
elif [[ $output == *wine*-DBUILD_TESTING=OFF* ]]; then
    pass "configuring the tests stops, naming wine and -DBUILD_TESTING=OFF"
else
    fail "configuring the tests stops without naming wine and -DBUILD_TESTING=OFF: $output"
fi
if cmake --preset windows -B "$scratch/no_wine_no_tests" -DWINE_PROGRAM= -DBUILD_TESTING=OFF >/dev/null &&
    cmake --build "$scratch/no_wine_no_tests" >/dev/null &&
    [[ -f $scratch/no_wine_no_tests/array_demo.exe ]]; then
    pass "with -DBUILD_TESTING=OFF the exe builds"
else
    fail "with -DBUILD_TESTING=OFF the exe does not build"
fi

echo '== the check of the executable knows an instrumented build'
build=0
for pair in ':Passed' '-g --coverage:Skipped' '-g -fsanitize=address:Skipped'; do
    flags=${pair%:*} expected=${pair#*:}
    dir=$scratch/instrumented$((++build))
    cmake -S . -B "$dir" -DBUILD_TESTING=ON -DCMAKE_BUILD_TYPE=Debug \
        "-DCMAKE_CXX_FLAGS_DEBUG=$flags" >/dev/null
    cmake --build "$dir" --target array_demo >/dev/null
    if [[ $(ctest --test-dir "$dir" -R '^array_demo\.binary$' 2>&1) == *"$expected"* ]]; then
        pass "CMAKE_CXX_FLAGS_DEBUG='$flags': $expected"
    else
        fail "CMAKE_CXX_FLAGS_DEBUG='$flags': not $expected"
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
for i in 1 2; do
    if cmp "${exes[0]}" "${exes[i]}"; then
        pass "array_demo.exe is byte-identical: ${exes[0]#"$scratch"/} and ${exes[i]#"$scratch"/}"
    else
        fail "array_demo.exe differs: ${exes[0]#"$scratch"/} and ${exes[i]#"$scratch"/}"
    fi
done

finish
