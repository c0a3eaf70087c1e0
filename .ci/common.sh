# shellcheck shell=bash
# What the checks under .ci/ share beyond what tests/checks.sh gives every
# check. Sourced from the root of the checkout.

# The scratch folder, $work, is in the checkout's build/, which git ignores,
# so that what a check builds lies where the checkout does, whatever that
# place's name holds.
mkdir -p build
checks_parent=$PWD/build
# shellcheck source=tests/checks.sh
source tests/checks.sh
# The checks of .ci/ run under set -e, where a command that fails outside
# a check ends the script before any check could say why: it says then
# which command that was. finish, and a skip, end it with exit.
# stopped_at STATUS COMMAND: as the script ends with STATUS, after COMMAND.
stopped_at() {
    rm -rf "$work"
    if (($1 != 0)) && [[ $2 != exit* ]]; then
        echo "FAIL - ${0##*/} stops, with status $1, where [$2] fails"
    fi
}
trap 'stopped_at "$?" "$BASH_COMMAND"' EXIT

# as_one_line: standard input on one line, each run of spaces and line ends
# read as one space, as CMake's messages need: CMake wraps a long one, a
# long path in it.
as_one_line() { tr -s ' \n' '  '; }

# what_failed LOG: what each failed test said in LOG, the output of a
# command that ran ctest, or else how LOG ends.
what_failed() {
    local failed
    failed=$(awk '/ Test +#[0-9]+: .*\*\*\*/ { show = 1; print; next }
        / Test +#[0-9]+: |^ +Start +[0-9]+: |^[0-9]+% tests passed/ { show = 0 }
        show' "$1")
    if [[ -n $failed ]]; then echo "$failed"; else tail -n 30 "$1"; fi
}

# rebuilds_nothing PRESET: checks that building the build preset PRESET
# again, right after a build of it, does no work: it writes no file of its
# build folder, build/PRESET, but the lists of dependencies that CMake's
# Makefiles gather from the compiler's on the build after a compile. A
# build that misreads what an object depends on compiles and links each
# time, and a check that reads what it writes may then fail by chance.
rebuilds_nothing() {
    local before after output status=0
    before=$(written_files "build/$1")
    output=$(cmake --build --preset "$1" 2>&1) || status=$?
    if ((status != 0)); then
        fail "the $1 preset, built again, fails, with status $status:"
        echo "$output" | tail -n 30
        return
    fi
    after=$(written_files "build/$1")
    if [[ $before == "$after" ]]; then
        pass "the $1 preset, built again at once in $PWD, does no work"
    else
        fail "the $1 preset, built again at once in $PWD, writes again: $(diff \
            <(echo "$before") <(echo "$after") | sed -n 's/^> [^ ]* //p' | head -n 5 | paste -sd ' ')"
        echo "$output" | tail -n 30
    fi
}

# written_files DIR: each file of DIR that rebuilds_nothing looks at, with
# the time it was last written.
written_files() {
    find "$1" -type f ! -name compiler_depend.make ! -name compiler_depend.internal \
        -printf '%T@ %p\n' | LC_ALL=C sort
}
