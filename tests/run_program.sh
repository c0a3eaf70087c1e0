#!/bin/sh
# Runs the program as a process, set up the way one case of the table names,
# and checks the bytes it writes and the status it exits with.
#
# usage: run_program.sh CASE LINE_END COMMAND...
#   LINE_END  lf, or crlf where the platform's text mode turns \n into \r\n
#   COMMAND   the program, behind its launcher (wine) when it is cross-built
#
# Standard output goes to a regular file in every case but stdout_to_pipe
# and terminal, which runs the program in a terminal of tmux's: the tmux
# found on PATH, or TMUX_PROGRAM.

set -u

case_name=$1
line_end=$2
shift 2

work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
out=$work/out
err=$work/err

# six_lines EOL
six_lines() {
    for line in 'before function' '1 2 3' 'in function' '2 2 3' 'after function' '2 2 3'; do
        printf "%s$1" "$line"
    done
}

if [ "$line_end" = crlf ]; then eol='\r\n'; else eol='\n'; fi
six_lines "$eol" >"$work/expected"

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

own_tmux() {
    "${TMUX_PROGRAM:-tmux}" -S "$work/tmux.socket" "$@"
}

# Runs the command alone in an 80x24 terminal of tmux's, on a server of its
# own, and leaves in $out what the screen shows once tmux has read all the
# program wrote, colours and other attributes included, and its exit status
# in $status.
run_in_terminal() {
    trap 'own_tmux kill-server 2>/dev/null; rm -rf "$work"' EXIT
    # remain-on-exit keeps the pane, and its exit status, once the program ends.
    echo 'set-option -g remain-on-exit on' >"$work/tmux.conf"
    # env, so that tmux runs the command as given rather than through a shell.
    own_tmux -f "$work/tmux.conf" new-session -d -s demo -x 80 -y 24 -- env "$@" ||
        fail "tmux did not start"
    tenths=600
    until [ "$(own_tmux display-message -p -t demo: '#{pane_dead}')" = 1 ]; do
        tenths=$((tenths - 1))
        if [ "$tenths" -eq 0 ]; then
            own_tmux capture-pane -p -S - -t demo: >"$out"
            fail "still running after 60 seconds"
        fi
        sleep 0.1
    done
    # tmux's notice of the end takes the bottom line and can push the top one
    # into the history, hence -S -.
    own_tmux capture-pane -p -e -S - -t demo: | awk '
        { line[NR] = $0 }
        END {
            n = NR
            if (line[n] ~ /^Pane is dead/) n--
            while (n > 0 && line[n] == "") n--
            for (i = 1; i <= n; i++) print line[i]
        }' >"$out"
    status=$(own_tmux display-message -p -t demo: '#{pane_dead_status}')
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
terminal)
    # stdout and stderr are both the terminal, which shows no \r.
    run_in_terminal "$@"
    six_lines '\n' >"$work/expected"
    expect_six_lines "$status"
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
