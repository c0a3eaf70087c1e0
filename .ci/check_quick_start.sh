#!/usr/bin/env bash
# Checks README.md's quick start as a newcomer follows it, and its hand
# builds of the examples as a learner does: each command of the sections
# "Quick start" and "Trying the examples", as written there, in turn, in one
# shell, in a fresh clone of this checkout made by the quick start's clone
# command. Its install line is left out: it is what .ci/run installs. The
# quick start's last command, the test one, runs last, its output whole.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

# shellcheck source=.ci/common.sh
source .ci/common.sh

# commands SECTION: the commands of README.md's SECTION, one a line.
commands() {
    awk -v section="$1" '
        $0 == section { inside = 1; getline; previous = ""; next }
        inside && /^-+$/ && previous != "" && previous !~ /^    / { exit }
        inside && /^    [a-z]/ && !/apt-get/ { sub(/^    /, ""); print }
        { previous = $0 }' README.md
}
mapfile -t commands < <(commands 'Quick start')
if ((${#commands[@]} < 2)) || [[ ${commands[0]} != "git clone URL "* ||
    ${commands[-1]} != *ctest* && ${commands[-1]} != *--workflow* ]]; then
    echo "FAIL - README.md's quick start does not begin with its clone command and end with its test command"
    exit 1
fi
test_command=${commands[-1]}
unset 'commands[-1]'
mapfile -t -O "${#commands[@]}" commands < <(commands 'Trying the examples')

# The newcomer's folder is under this checkout's, so its name is as odd;
# the clone command gets this checkout for its URL.
mkdir "$work/newcomer"
cd "$work/newcomer"
url=$(printf '%q' "$repo")
echo "== README.md's quick start and hand builds, in a fresh clone in $PWD"
for command in "${commands[@]}"; do
    echo "\$ $command"
    if eval "${command//URL/"$url"}" >"$work/command.log" 2>&1 &&
        ! cmake_warned "$work/command.log"; then
        pass "it passes"
    else
        fail "it fails, or CMake warns:"
        cat "$work/command.log"
    fi
done
# The test command's summary is the run's last word.
echo "\$ $test_command"
status=0
eval "$test_command" 2>&1 | tee "$work/command.log" || status=$?
if ((status != 0)); then
    fail "it fails"
elif cmake_warned "$work/command.log"; then
    fail "CMake warns in: $test_command"
fi
finish
