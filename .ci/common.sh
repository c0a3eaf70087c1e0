# shellcheck shell=bash
# What the checks under .ci/ share: a scratch folder that goes away at exit,
# a line per promise checked, and a status that counts the broken ones.
# Sourced from the root of the checkout.

# The scratch folder is in the checkout's build/, which git ignores, so
# that what a check builds lies where the checkout does, whatever that
# place's name holds.
mkdir -p build
scratch=$(mktemp -d "$PWD/build/check.XXXXXXXXXX")
trap 'rm -rf "$scratch"' EXIT
failures=0

pass() { echo "ok   - $1"; }
fail() {
    echo "FAIL - $1"
    failures=$((failures + 1))
}

# as_one_line: standard input on one line, each run of spaces and line ends
# read as one space, as CMake's messages need: CMake wraps a long one, a
# long path in it.
as_one_line() { tr -s ' \n' '  '; }

# cached DIR VARIABLE: VARIABLE's value in the cache of the build in DIR,
# such as CMAKE_PROJECT_NAME, the name that project() gives.
cached() { sed -n "s/^$2:[A-Z]*=//p" "$1/CMakeCache.txt"; }

# cmake_warned LOG: whether CMake warned in LOG, the output of a command.
cmake_warned() { grep -q '^CMake Warning' "$1"; }

# copy_sources DIR: the working tree as it is, without its builds.
copy_sources() {
    mkdir -p "$1"
    tar -c --exclude=./build --exclude=./.git -f - . | tar -x -C "$1" -f -
}

# Ends the check, failed if any promise was broken.
finish() {
    if ((failures > 0)); then
        echo "$failures check(s) failed"
        exit 1
    fi
}
