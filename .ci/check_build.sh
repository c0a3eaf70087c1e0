#!/usr/bin/env bash
# Checks that the build keeps the promises of its presets and options, each
# in a scratch build of the working tree's sources: uncommitted changes are
# what gets checked, and the presets' build folders are left alone.
set -euo pipefail
cd "$(dirname "$0")/.."

# shellcheck source=.ci/common.sh
source .ci/common.sh

echo '== a warning fails the build of every compiler'
copy_sources "$work/warning"
sed -i 's/^    arr\[0\] = 2;/    unsigned two = 2;\n    arr[0] = two;/' "$work/warning/src/modify_array.cpp"
for preset in ci clang windows; do
    # The compiler's words are read untranslated.
    if output=$(cd "$work/warning" && cmake --preset "$preset" -B "$work/warning/$preset" \
        -DBUILD_TESTING=OFF >/dev/null && LC_ALL=C cmake --build "$work/warning/$preset" \
        --config Release --target modify_array 2>&1); then
        fail "$preset: a sign conversion builds"
    elif [[ $output == *Werror*sign-conversion* ]]; then
        pass "$preset: a sign conversion is an error"
    else
        fail "$preset: the build fails, but not on the sign conversion: $output"
    fi
done

echo '== C++17 is a floor that a chosen standard raises'
for pair in ':17' '14:17' '20:20'; do
    asked=${pair%:*} built=${pair#*:}
    cmake -S . -B "$work/std$asked" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
        ${asked:+"-DCMAKE_CXX_STANDARD=$asked"} >/dev/null
    command=$(cmake "-DBUILD=$work/std$asked" "-DSOURCE=$PWD/src/main.cpp" \
        -P .ci/compile_command.cmake)
    if [[ $command == *" -std=c++$built "* ]]; then
        pass "CMAKE_CXX_STANDARD=${asked:-unset} builds as C++$built"
    else
        fail "CMAKE_CXX_STANDARD=${asked:-unset} does not build as C++$built: $command"
    fi
done

echo '== a step that lacks tools names each, with its package, at once'
# packages_of VARIABLE...: the Debian packages that bring the tools that
# VARIABLE... find, as cmake/debian_packages.cmake names them.
packages_of() {
    for variable in "$@"; do
        sed -n "s/^set(debian_package_$variable \(.*\))$/\1/p" cmake/debian_packages.cmake
    done | paste -sd ' '
}
# Every package the build names is one that the guides tell a developer to
# install, GoogleTest's sources aside, which come with libgtest-dev.
documented=" $(bash .ci/documented_packages.sh | tr '\n' ' ') googletest "
table_packages=$(sed -n 's/^set(debian_package_[^ ]* \(.*\))$/\1/p' cmake/debian_packages.cmake)
for package in $table_packages; do
    if [[ $documented != *" $package "* ]]; then
        fail "cmake/debian_packages.cmake names $package, which README.md and HACKING.md do not"
    fi
done
# PRESET|OPTIONS|TARGET|VARIABLES: OPTIONS leave the build without tools, as
# a machine without their packages would: an empty program is what
# find_program is left with where it finds none, and the cross compiler is
# hidden by having find_program ignore every folder on PATH. Without a
# TARGET, the configure stops; with one, the configure passes and building
# TARGET stops. VARIABLES find the tools whose packages it must name.
row=0
for row_text in \
    'ci|-DTMUX_PROGRAM= -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON||TMUX_PROGRAM GTest' \
    'windows|-DXMLLINT_PROGRAM= -DWINE_PROGRAM= -DGTEST_SOURCE_DIR=/nowhere||XMLLINT_PROGRAM WINE_PROGRAM GTEST_SOURCE_DIR' \
    "windows|-DCMAKE_IGNORE_PATH=${PATH//:/;}||MINGW_CXX_PROGRAM" \
    'windows|-DBUILD_TESTING=OFF -DZIP_PROGRAM=|package|ZIP_PROGRAM' \
    'release|-DGIT_PROGRAM=|package_source|GIT_PROGRAM'; do
    IFS='|' read -r preset options target variables <<<"$row_text"
    # shellcheck disable=SC2086 # one word a variable
    packages=$(packages_of $variables)
    dir=$work/missing$((++row))
    step="$preset with $options${target:+, building $target}"
    # shellcheck disable=SC2086 # one word an option
    if ! output=$(cmake --preset "$preset" -B "$dir" $options --no-warn-unused-cli 2>&1); then
        [[ -z $target ]] || fail "$step: the configure fails: $output"
    elif [[ -z $target ]]; then
        fail "$step: the configure succeeds"
        continue
    elif output=$(cmake --build "$dir" --config Release --target "$target" 2>&1); then
        fail "$step: the build succeeds"
        continue
    fi
    output=$(as_one_line <<<"$output")
    if [[ $output == *"On Debian, install $packages"* ]]; then
        pass "$step: it stops, naming $packages"
    else
        fail "$step: it stops without naming $packages: $output"
    fi
    # A list of packages ends at a full stop or a bracket; a word that is
    # not lower case is the next sentence's.
    named=$(grep -oiE 'on Debian, install [^.(]*' <<<"$output" | sed -E 's/^on Debian, install //I')
    for package in $named; do
        package=${package%:}
        if [[ $package == [a-z]* && $documented != *" $package "* ]]; then
            fail "$step: the message names $package, which README.md and HACKING.md do not"
        fi
    done
done
# The way out that the messages offer: without its tests, the exe builds,
# wine or no wine.
if cmake --preset windows -B "$work/no_wine_no_tests" -DWINE_PROGRAM= -DBUILD_TESTING=OFF \
    --no-warn-unused-cli >/dev/null &&
    cmake --build "$work/no_wine_no_tests" --config Release >/dev/null &&
    [[ -n $(find "$work/no_wine_no_tests" -name "$(cached "$work/no_wine_no_tests" CMAKE_PROJECT_NAME).exe") ]]; then
    pass "with -DBUILD_TESTING=OFF the exe builds"
else
    fail "with -DBUILD_TESTING=OFF the exe does not build"
fi

echo '== the check of the executable: what it loads, unless instrumented'
# OPTION:REPORT, REPORT being what the configure or ctest says of the
# program's test NAME.binary in a Debug build configured with OPTION. The ci
# and sanitize workflows show a plain and an instrumented build.
build=0
for pair in \
    '-DCMAKE_EXE_LINKER_FLAGS=-static:Passed' \
    '-DCMAKE_CXX_STANDARD_LIBRARIES=-Wl,--no-as-needed,-lm:loads libm.so.6' \
    '-DCMAKE_CXX_FLAGS_DEBUG=-g --coverage:.binary is left out: --coverage brings a runtime'; do
    option=${pair%%:*} expected=${pair#*:}
    dir=$work/binary$((++build))
    report=$({
        cmake -S . -B "$dir" -DBUILD_TESTING=ON -DCMAKE_BUILD_TYPE=Debug "$option"
        name=$(cached "$dir" CMAKE_PROJECT_NAME)
        cmake --build "$dir" --config Debug --target "$name" >/dev/null
        ctest --test-dir "$dir" -C Debug --output-on-failure -R "^$name\\.binary\$"
    } 2>&1 | as_one_line || true)
    if [[ $report == *"$expected"* ]]; then
        pass "$option: $expected"
    else
        fail "$option: not $expected"
    fi
done

echo '== clang-tidy finds a null pointer that no compiler warns about'
copy_sources "$work/null_path"
sed -i 's/^    arr\[0\] = 2;/    int* target = arr[1] > 0 ? arr : nullptr;\n    target[0] = 2;/' \
    "$work/null_path/src/modify_array.cpp"
# The tidy preset's build of the one file changed.
if output=$(cd "$work/null_path" && cmake --preset tidy -B "$work/null_path/tidy" \
    -DBUILD_TESTING=OFF >/dev/null && cmake --build "$work/null_path/tidy" --config Release \
    --target modify_array 2>&1); then
    fail "the tidy preset's build passes a null dereference"
elif [[ $output == *clang-analyzer-core.NullDereference* ]]; then
    pass "the tidy preset's build fails on it"
else
    fail "the tidy preset's build fails, but not on the null dereference: $output"
fi

finish
