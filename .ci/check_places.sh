#!/usr/bin/env bash
# Checks that the suites and the build checks pass where users put a
# checkout: in a folder whose name has a space, letters beyond ASCII and a
# pattern's brackets, with a TMPDIR so long that a socket placed in it would
# pass the system's limit on a socket's path (about 100 bytes), and with no
# locale set.
set -euo pipefail
cd "$(dirname "$0")/.."

# shellcheck source=.ci/common.sh
source .ci/common.sh

copy="$scratch/ünï côde [1]/array_demo"
copy_sources "$copy"
long_tmpdir="$scratch/$(printf 'a_long_TMPDIR_%.0s' 1 2 3 4 5 6 7)"
mkdir "$long_tmpdir"

# expect_pass WHAT COMMAND...: runs COMMAND in the copy, with the long TMPDIR
# and no locale.
expect_pass() {
    local what=$1
    shift
    if (cd "$copy" && env -u LANG -u LC_ALL -u LC_CTYPE TMPDIR="$long_tmpdir" "$@") \
        >"$scratch/log" 2>&1; then
        pass "$what"
    else
        fail "$what"
        tail -n 30 "$scratch/log"
    fi
}

echo "== in '${copy#"$scratch"/}', with TMPDIR ${#long_tmpdir} bytes long, no locale"
expect_pass "the native suite passes" cmake --workflow --preset ci
expect_pass "the Windows suite passes" cmake --workflow --preset windows
expect_pass "the build checks pass" bash .ci/check_build.sh

finish
