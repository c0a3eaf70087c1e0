#!/bin/sh
# Runs the program as a process, set up the way one case of the table names,
# and checks the bytes it writes and the status it exits with.
#
# usage: run_program.sh CASE LINE_END COMMAND...
#   LINE_END  lf, or crlf where the platform's text mode turns \n into \r\n
#   COMMAND   the program, behind its launcher (wine) when it is cross-built
#
# Standard output goes to a regular file in every case but stdout_to_pipe.

set -u

case_name=$1
line_end=$2
shift 2

work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
out=$work/out
err=$work/err

if [ "$line_end" = crlf ]; then eol='\r\n'; else eol='\n'; fi
for line in 'before function' '1 2 3' 'in function' '2 2 3' 'after function' '2 2 3'; do
    printf "%s$eol" "$line"
done >"$work/expected"

fail() {
    printf 'FAIL (%s): %s\n' "$case_name" "$1"
    for f in out err; do
        [ -s "$work/$f" ] && { printf -- '--- std%s:\n' "$f"; od -c "$work/$f"; }
    done
    exit 1
}

# status [output file]
expect_six_lines() {
    [ "$1" -eq 0 ] || fail "exit status $1, expected 0"
    cmp -s "$work/expected" "${2:-$out}" || fail "standard output is not the six lines"
    [ ! -s "$err" ] || fail "standard error is not empty"
}

# status reason
expect_write_error() {
    [ "$1" -eq 1 ] || fail "exit status $1, expected 1"
    printf "array_demo: write error: %s$eol" "$2" >"$work/expected_err"
    cmp -s "$work/expected_err" "$err" || fail "standard error is not the write-error line"
}

case $case_name in
no_arguments)
    "$@" >"$out" 2>"$err"
    expect_six_lines $?
    ;;
arguments_ignored)
    "$@" --help -v 'two words' '' -- x >"$out" 2>"$err"
    expect_six_lines $?
    ;;
empty_environment)
    env -i "$@" >"$out" 2>"$err"
    expect_six_lines $?
    ;;
stdin_closed)
    "$@" <&- >"$out" 2>"$err"
    expect_six_lines $?
    ;;
stdin_with_data)
    printf '3 2 1\n' | "$@" >"$out" 2>"$err"
    expect_six_lines $?
    ;;
stdout_to_pipe)
    { "$@" 2>"$err"; echo $? >"$work/status"; } | cat >"$out"
    expect_six_lines "$(cat "$work/status")"
    ;;
two_runs_identical)
    "$@" >"$out" 2>"$err"
    expect_six_lines $?
    "$@" >"$work/out2" 2>"$err"
    expect_six_lines $? "$work/out2"
    ;;
stdout_full)
    "$@" >/dev/full 2>"$err"
    expect_write_error $? 'No space left on device'
    ;;
stdout_closed)
    "$@" >&- 2>"$err"
    expect_write_error $? 'Bad file descriptor'
    ;;
*)
    fail "no such case"
    ;;
esac
