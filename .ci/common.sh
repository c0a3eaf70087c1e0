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
