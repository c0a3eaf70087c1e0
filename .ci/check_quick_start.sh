#!/usr/bin/env bash
# Checks README.md's quick start as a newcomer follows it: each command of
# its section, as written there, in turn, in one shell, in a fresh clone of
# this checkout. Its install lines are left out: they are what .ci/run
# installs. The last command, the test one, shows its output whole.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

# shellcheck source=.ci/common.sh
source .ci/common.sh

mapfile -t commands < <(awk '
    /^Quick start$/ { section = 1; getline; previous = ""; next }
    section && /^-+$/ && previous != "" && previous !~ /^    / { exit }
    section && /^    [a-z]/ && !/apt-get/ { sub(/^    /, ""); print }
    { previous = $0 }' README.md)
if ((${#commands[@]} < 2)); then
    echo "FAIL - README.md's quick start gives no commands to build and to test"
    exit 1
fi

# The newcomer's folder is under this checkout's, so its name is as odd;
# a clone command of the README gets this checkout for its URL.
mkdir "$scratch/newcomer"
cd "$scratch/newcomer"
url=$(printf '%q' "$repo")
if [[ ${commands[0]} != "git clone "* ]]; then
    git clone -q "$repo" array_demo
    cd array_demo
fi
echo "== README.md's quick start, in a fresh clone in $PWD"
last=$((${#commands[@]} - 1))
for ((i = 0; i <= last; i++)); do
    command=${commands[i]//URL/"$url"}
    echo "\$ ${commands[i]}"
    if ((i < last)); then
        if eval "$command" >"$scratch/command.log" 2>&1 && ! grep -q '^CMake Warning' "$scratch/command.log"; then
            pass "it passes"
        else
            fail "it fails, or CMake warns:"
            cat "$scratch/command.log"
        fi
    else
        # The test command's summary is the run's last word.
        status=0
        eval "$command" 2>&1 | tee "$scratch/command.log" || status=$?
        if grep -q '^CMake Warning' "$scratch/command.log"; then
            fail "CMake warns in: ${commands[i]}"
        fi
        finish
        exit "$status"
    fi
done
