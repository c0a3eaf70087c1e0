#!/usr/bin/env bash
# Checks that a step which lacks tools stops at once and names each with the
# Debian package that brings it, as the manual page's check, skipped, names
# man's, that the way out it offers builds the exe, and that a Windows
# build given an emulator of its own, and Ninja in a folder where it cannot
# build only what changed, say so. Which package
# brings a tool is dpkg's word, asked of Debian's own copy of the tool,
# whatever else is installed, not the build's table. Each step is a
# scratch build of the working tree's sources.
set -euo pipefail
cd "$(dirname "$0")/.."

# shellcheck source=.ci/common.sh
source .ci/common.sh

native=$(dpkg --print-architecture)
# package_of TOOL: the Debian package that brings TOOL, as dpkg names it,
# whatever else this machine holds. A command is Debian's, in /usr/bin or
# /bin, whatever comes first on PATH; where no package holds it, as where
# an alternative picks it, the file that it leads to. A file is named by its
# path, or a pattern, where a package of this machine's architecture wins
# over another's. The architecture is named only where it is not this
# machine's. False, saying why, where dpkg names none, or more than one.
package_of() {
    local file=$1 dir owners line owner found=() foreign=()
    if [[ $file != /* ]]; then
        for dir in /usr/bin /bin; do
            [[ ! -e $dir/$1 ]] || break
        done
        file=$dir/$1
        LC_ALL=C dpkg -S "$file" >/dev/null 2>&1 || file=$(readlink -f "$file")
    fi
    if ! owners=$(LC_ALL=C dpkg -S "$file" 2>&1); then
        echo "dpkg knows no package of $1, which this check needs installed: $owners"
        return 1
    fi
    while IFS= read -r line; do
        [[ $line != diversion\ * ]] || continue
        IFS=', ' read -r -a line <<<"${line%%: *}"
        for owner in "${line[@]}"; do
            case $owner in
            *:"$native") found+=("${owner%:*}") ;;
            *:*) foreign+=("$owner") ;;
            *) found+=("$owner") ;;
            esac
        done
    done <<<"$owners"
    ((${#found[@]} > 0)) || found=("${foreign[@]}")
    mapfile -t found < <(printf '%s\n' "${found[@]}" | sort -u)
    if ((${#found[@]} != 1)); then
        echo "dpkg names ${#found[@]} packages of $1 ($file): ${found[*]}"
        return 1
    fi
    echo "${found[0]}"
}

echo '== a step that lacks tools names each, with its package, at once'
# PRESET|OPTIONS|TARGET|TOOLS: OPTIONS leave the build without TOOLS, as a
# machine without their packages would: an empty program is what
# find_program is left with where it finds none, and the cross compiler is
# hidden by having find_program ignore every folder on PATH. Without a
# TARGET, the configure stops; with one, the configure passes and building
# TARGET stops. wine's 32-bit loader is the file that wine32 brings.
row=0
for row_text in \
    'ci|-DTMUX_PROGRAM= -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON||tmux /usr/lib/*/cmake/GTest/GTestConfig.cmake' \
    'windows|-DXMLLINT_PROGRAM= -DWINE_PROGRAM= -DWINE32_LOADER= -DGTEST_SOURCE_DIR=/nowhere||xmllint wine /usr/lib/wine/wine /usr/src/googletest/CMakeLists.txt' \
    'tidy|-DCLANG_TIDY_PROGRAM=||clang-tidy' \
    "windows|-DCMAKE_IGNORE_PATH=${PATH//:/;}||i686-w64-mingw32-g++-posix" \
    'windows|-DBUILD_TESTING=OFF -DZIP_PROGRAM=|package|zip' \
    'release|-DGIT_PROGRAM=|package_source|git'; do
    IFS='|' read -r preset options target tools <<<"$row_text"
    step="$preset with $options${target:+, building $target}"
    packages=""
    # A pattern is dpkg's to match, not the shell's.
    read -r -a tools <<<"$tools"
    for tool in "${tools[@]}"; do
        if ! package=$(package_of "$tool"); then
            fail "$step: $package"
            continue 2
        fi
        packages+="${packages:+ }$package"
    done
    dir=$work/missing$((++row))
    status=0
    # shellcheck disable=SC2086 # one word an option
    output=$(cmake --preset "$preset" -B "$dir" $options --no-warn-unused-cli 2>&1) || status=$?
    if ((status != 0)); then
        if [[ -n $target ]]; then
            fail "$step: the configure fails, with status $status: $output"
            continue
        fi
    elif [[ -z $target ]]; then
        fail "$step: the configure succeeds"
        continue
    elif output=$(cmake --build "$dir" --config Release --target "$target" 2>&1); then
        fail "$step: the build succeeds"
        continue
    fi
    # The names end there: clang-tidy is not clang-tidy-14.
    output="$(as_one_line <<<"$output") "
    if [[ $output == *"On Debian, install $packages"[.:\ ]\ * || $output == *"On Debian, install $packages "* ]]; then
        pass "$step: it stops, naming $packages"
    else
        fail "$step: it stops without naming $packages, as dpkg names them (cmake/debian_packages.cmake): $output"
    fi
done

echo '== the check of the manual page, without man, is skipped, naming its package'
# man is looked for by the check itself, on PATH: here a PATH of links to
# every command that PATH holds but man.
farm=$work/no_man_path
mkdir "$farm"
IFS=: read -r -a path_dirs <<<"$PATH"
for dir in "${path_dirs[@]}"; do
    for command in "$dir"/*; do
        name=${command##*/}
        [[ $name == man || -e $farm/$name || ! -x $command ]] || ln -s "$command" "$farm/$name"
    done
done
dir=$work/no_man
if ! package=$(package_of man); then
    fail "without man: $package"
elif runs "the release build does not configure" cmake --preset release -B "$dir" &&
    runs "the release build does not pack" cmake --build "$dir" --config Release --target package; then
    status=0
    output=$(PATH=$farm ctest --test-dir "$dir" -C Release -R '^package\.manual_page$' -V 2>&1) || status=$?
    skip=$(grep -E 'skip - |FAIL - ' <<<"$output" || true)
    if ((status == 0)) && [[ $output == *"Skipped"* && $skip == *"install $package" ]]; then
        pass "without man, package.manual_page is skipped, naming $package"
    else
        fail "without man, package.manual_page ends with status $status, and is not skipped naming $package, as dpkg names it (cmake/debian_packages.cmake): it says [${skip:-$(tail -n 5 <<<"$output" | as_one_line)}]"
    fi
fi

echo '== a Windows build given an emulator of its own says that its tests run under wine.sh'
status=0
output=$(cmake --preset windows -B "$work/emulator" -DCMAKE_CROSSCOMPILING_EMULATOR=/bin/true \
    --no-warn-unused-cli 2>&1) || status=$?
if ((status == 0)); then
    fail "a Windows build given -DCMAKE_CROSSCOMPILING_EMULATOR=/bin/true configures"
elif [[ $(as_one_line <<<"$output") == *"run under wine through the build's own launcher, wine.sh"* ]]; then
    pass "a Windows build given -DCMAKE_CROSSCOMPILING_EMULATOR=/bin/true stops, saying that its tests run under wine.sh"
else
    fail "a Windows build given -DCMAKE_CROSSCOMPILING_EMULATOR=/bin/true stops, with status $status, without saying that its tests run under wine.sh: $output"
fi
# As HACKING.md says, where it tells of the launcher.
# shellcheck disable=SC2016 # Markdown's backquotes
told='The tests run under that launcher only: a configure given an emulator of your own, `CMAKE_CROSSCOMPILING_EMULATOR`, stops and says so.'
if as_one_line <HACKING.md | grep -qF -- "$told"; then
    pass "HACKING.md says that a configure given an emulator of its own stops"
else
    fail "HACKING.md does not say [$told], as the configure does"
fi

echo '== Ninja, in a folder whose path it misreads in a list of dependencies, says so'
# For each character that a folder's name may hold but a letter, a digit and
# the slash, Ninja itself tells whether it misreads a path that holds it: a
# project of one source and one header, built there twice, compiles again
# the second time. This project's configure, in a folder of that name, warns
# where Ninja misreads it, and only there. Where the small project cannot
# build at all, nor can this one, which is CMake's or Ninja's own to say.
ninja_probe() {
    local char=$1 folder=$2 result output
    mkdir -p "$folder/probe" "$folder/project"
    printf '#include "probe.hpp"\nint main() { return PROBE; }\n' >"$folder/probe/probe.cpp"
    echo '#define PROBE 0' >"$folder/probe/probe.hpp"
    printf 'cmake_minimum_required(VERSION 3.25)\nproject(probe CXX)\nadd_executable(probe probe.cpp)\n' \
        >"$folder/probe/CMakeLists.txt"
    if ! cmake -S "$folder/probe" -B "$folder/probe/build" -G Ninja >/dev/null 2>&1 ||
        ! cmake --build "$folder/probe/build" >/dev/null 2>&1; then
        result=cannot
    elif [[ $(cmake --build "$folder/probe/build" 2>&1) == *"no work to do"* ]]; then
        result=reads
    else
        result=misreads
    fi
    # Unpacked in the folder, since tar reads a backslash in -C as an escape.
    git ls-files -z | tar -c --null -T - -f - | (cd "$folder/project" && tar -x -f -)
    # Whole, before it is searched: a search that stops at its match would
    # end the pipeline with SIGPIPE. Each generator of Ninja's.
    for generator in Ninja 'Ninja Multi-Config'; do
        output=$(cmake -S "$folder/project" -B "$folder/build ${generator// /_}" -G "$generator" \
            -DBUILD_TESTING=OFF 2>&1 | as_one_line) || true
        if [[ $output == *'each build here compiles and links everything again'* ]]; then
            result+=' warns'
        else
            result+=' silent'
        fi
    done
    printf '%q %s\n' "$char" "$result" >"$folder.result"
}
characters=$'!"#$%&\'()*+,-.:;<=>?@[\\]^_`{|}~ \t'
for ((i = 0; i < ${#characters}; i++)); do
    ninja_probe "${characters:i:1}" "$work/ninja/$i a${characters:i:1}b" &
done
wait
misread=() warned=() warned_multi=()
while read -r char reading warning warning_multi; do
    [[ $reading != misreads ]] || misread+=("$char")
    [[ $reading == cannot || $warning != warns ]] || warned+=("$char")
    [[ $reading == cannot || $warning_multi != warns ]] || warned_multi+=("$char")
done < <(cat "$work"/ninja/*.result)
for generator in Ninja 'Ninja Multi-Config'; do
    [[ $generator == Ninja ]] || warned=("${warned_multi[@]}")
    if [[ ${misread[*]} == "${warned[*]}" ]]; then
        pass "with $generator, the configure warns that each build compiles everything again in a folder whose name holds any of [${misread[*]}], which Ninja misreads, and in no other that it builds in"
    else
        fail "with $generator, the configure warns that each build compiles everything again in a folder whose name holds any of [${warned[*]}], where Ninja misreads [${misread[*]}] (CMakeLists.txt)"
    fi
done
# The characters that HACKING.md names as Ninja's to misread are among them.
# shellcheck disable=SC2016 # Markdown's backquotes
named=$(sed -n '/^Ninja cannot read a path that holds/,/^$/p' HACKING.md | as_one_line |
    sed -n 's/^\(.*\), among others.*/\1/p' | grep -o '`[^`]*`' | tr -d '`' | paste -sd ' ' -)
wrong=""
read -r -a chars <<<"$named"
for char in "${chars[@]}"; do
    [[ " ${misread[*]} " == *" $(printf '%q' "$char") "* ]] || wrong+=" $char"
done
if [[ -z $named ]]; then
    fail "HACKING.md names no character in [Ninja cannot read a path that holds X or Y, among others]"
elif [[ -n $wrong ]]; then
    fail "HACKING.md says that Ninja cannot read a path that holds [$wrong ], which Ninja reads: it misreads [${misread[*]}]"
else
    pass "HACKING.md names characters that Ninja misreads: $named"
fi

# The way out that the messages offer: without its tests, the exe builds,
# wine or no wine.
dir=$work/no_wine_no_tests
if runs "with -DBUILD_TESTING=OFF the exe does not configure" cmake --preset windows -B "$dir" \
    -DWINE_PROGRAM= -DBUILD_TESTING=OFF --no-warn-unused-cli &&
    runs "with -DBUILD_TESTING=OFF the exe does not build" cmake --build "$dir" --config Release; then
    if [[ -n $(find "$dir" -name "$(cached "$dir" CMAKE_PROJECT_NAME).exe") ]]; then
        pass "with -DBUILD_TESTING=OFF the exe builds"
    else
        fail "with -DBUILD_TESTING=OFF the build passes, but makes no exe"
    fi
fi

finish
