#!/bin/sh
# Runs the program in one case of the table and checks the bytes it writes
# and the status it exits with.
#   run_program.sh CASE lf|crlf EXPECTED COMMAND...
# crlf where the C runtime's text mode writes \n as \r\n; EXPECTED is the
# file of the lines the program prints, each ended by \n; COMMAND is the
# program, behind its launcher in a cross build. The program names itself
# in a write error as PROGRAM_NAME says; STATED_IN names the file where its
# lines are stated, and WRITES_ERROR_IN the one that writes its write
# error; TMUX_PROGRAM names the tmux of the terminal case.
# How it ends: STATUS_WRITTEN where it wrote all its lines, else
# STATUS_WRITE_ERROR, with WRITE_ERROR on standard error, NAME and REASON
# filled in, as ENDING_STATED_IN states it.

set -u
# shellcheck source=tests/checks.sh
. "$(dirname "$0")/checks.sh"

case_name=$1
line_end=$2
expected_output=$3
shift 3
: "${PROGRAM_NAME:?names the program as it names itself in a write error}"
: "${STATED_IN:?names the file where the lines the program prints are stated}"

out=$work/out
err=$work/err

# expected_lines lf|crlf: the lines the program prints, with those ends.
expected_lines() {
    if [ "$1" = crlf ]; then
        sed 's/$/\r/' "$expected_output"
    else
        cat "$expected_output"
    fi
}

if [ "$line_end" = crlf ]; then eol='\r\n'; else eol='\n'; fi
expected_lines "$line_end" >"$work/expected" || exit 1

# visible FILE: FILE as text, each carriage return shown as \r.
visible() { sed 's/\r/\\r/g' "$1"; }

# stop WHY [EXPECTED ACTUAL WHAT]: fails the case and ends it, showing how
# ACTUAL, WHAT the program wrote, differs from EXPECTED, or else all that it
# wrote.
stop() {
    fail "$case_name: $1"
    if [ $# -eq 4 ]; then
        visible "$2" >"$work/expected.txt"
        visible "$3" >"$work/actual.txt"
        diff -u --label "expected" --label "$4" "$work/expected.txt" "$work/actual.txt"
    else
        for f in out err terminal; do
            [ -s "$work/$f" ] && { printf -- '--- %s:\n' "$f"; visible "$work/$f"; }
        done
    fi
    finish
}

# status [output file [what it holds]]
expect_output() {
    [ "$1" -eq "${STATUS_WRITTEN:?}" ] ||
        stop "exit status $1, expected $STATUS_WRITTEN, as ${ENDING_STATED_IN:?} states it"
    cmp -s "$work/expected" "${2:-$out}" ||
        stop "${3:-standard output} is not the lines stated for $PROGRAM_NAME in $STATED_IN" \
            "$work/expected" "${2:-$out}" "${3:-standard output}"
    [ ! -s "$err" ] || stop "standard error is not empty" /dev/null "$err" "standard error"
    pass "$case_name: exit status $STATUS_WRITTEN, the lines expected, nothing on standard error"
}

# status reason
expect_write_error() {
    [ "$1" -eq "${STATUS_WRITE_ERROR:?}" ] ||
        stop "exit status $1, expected $STATUS_WRITE_ERROR, as ${ENDING_STATED_IN:?} states it"
    printf "%s$eol" "$(write_error "$PROGRAM_NAME" "$2")" >"$work/expected_err"
    cmp -s "$work/expected_err" "$err" ||
        stop "standard error is not the write-error line stated in $ENDING_STATED_IN, which $WRITES_ERROR_IN writes" \
            "$work/expected_err" "$err" "standard error"
    pass "$case_name: exit status $STATUS_WRITE_ERROR, and the write-error line"
}

# A server of the test's own, named rather than placed, so that its socket
# sits in tmux's own short directory under /tmp, whatever the user's
# TMUX_TMPDIR or TMPDIR: a socket's path may not exceed about 100 bytes.
# -N: a command never starts a server of its own, which would outlive the test.
tmux_server=run_program.${work##*.}
own_tmux() {
    "${TMUX_PROGRAM:-tmux}" -N -f /dev/null -L "$tmux_server" "$@"
}

# Runs the command in an 80x24 terminal of tmux's, and leaves in $out the
# screen with its attributes, in $work/terminal every byte the terminal
# received, and in $status the command's exit status.
#
# The server is no daemon but a child of this test, so a runner that kills
# the test, as ctest does at its timeout, ends the server and the pane with
# it. Some tmux releases reap the pane before reading all it wrote, so the
# pane's shell writes the status as the pane's title after the command, and
# stays: once tmux shows the title, it has read everything before it.
run_in_terminal() {
    trap stop_tmux EXIT
    trap 'exit 1' HUP INT PIPE TERM
    unset TMUX_TMPDIR
    # Read by the server's shell, which copies the terminal to the file.
    export TERMINAL_BYTES="$work/terminal"
    "${TMUX_PROGRAM:-tmux}" -D -f /dev/null -L "$tmux_server" </dev/null >"$work/tmux.log" 2>&1 &
    server_pid=$!
    tenths=600
    until own_tmux list-sessions >/dev/null 2>&1; do
        tenths=$((tenths - 1))
        if ! kill -0 "$server_pid" 2>/dev/null; then
            wait "$server_pid"
            stop "tmux's server ended, with status $?, saying: $(cat "$work/tmux.log")"
        elif [ "$tenths" -eq 0 ]; then
            stop "tmux's server did not answer in 60 seconds: $(cat "$work/tmux.log")"
        fi
        sleep 0.1
    done
    socket=$(own_tmux display-message -p '#{socket_path}')
    # The shell waits to be let go until tmux copies what it reads to a file.
    # shellcheck disable=SC2016 # expanded by the pane's shell
    own_tmux new-session -d -s demo -x 80 -y 24 -- sh -c '
        tmux=$1 server=$2
        shift 2
        "$tmux" -N -L "$server" wait-for go
        "$@"
        printf "\033]2;%s exited %d\007" "$server" "$?"
        exec sleep 3600' \
        sh "${TMUX_PROGRAM:-tmux}" "$tmux_server" "$@" || stop "tmux did not start the command"
    # shellcheck disable=SC2016 # expanded by the server's shell
    own_tmux pipe-pane -t demo: 'exec cat >"$TERMINAL_BYTES"' || stop "tmux cannot copy the terminal"
    own_tmux wait-for -S go

    until title=$(own_tmux display-message -p -t demo: '#{pane_title}') &&
        [ "${title#"$tmux_server exited "}" != "$title" ]; do
        tenths=$((tenths - 1))
        if [ "$tenths" -eq 0 ]; then
            own_tmux capture-pane -p -S - -t demo: >"$out"
            stop "still running after 60 seconds"
        fi
        sleep 0.1
    done
    status=${title#"$tmux_server exited "}
    printf '\033]2;%s\007' "$title" >"$work/title"

    # What tmux has read it copies on to the file after a while of its own.
    until tail -c "$(wc -c <"$work/title")" "$work/terminal" 2>/dev/null | cmp -s - "$work/title"; do
        tenths=$((tenths - 1))
        [ "$tenths" -gt 0 ] || stop "tmux did not copy all it read from the terminal"
        sleep 0.1
    done

    # -S -: output that scrolled off the top is kept too.
    own_tmux capture-pane -p -e -S - -t demo: | awk '
        { line[NR] = $0 }
        END {
            n = NR
            while (n > 0 && line[n] == "") n--
            for (i = 1; i <= n; i++) print line[i]
        }' >"$out"
}

# Ends the server, and removes the socket that tmux leaves behind.
stop_tmux() {
    rm -rf "$work"
    if [ -n "${server_pid:-}" ]; then
        kill "$server_pid" 2>/dev/null
        wait "$server_pid"
    fi
    [ -z "${socket:-}" ] || rm -f "$socket"
}

case $case_name in
no_arguments)
    "$@" >"$out" 2>"$err"
    expect_output $?
    ;;
arguments_ignored)
    "$@" --help -v 'two words' '' -- x >"$out" 2>"$err"
    expect_output $?
    ;;
argument:*)
    "$@" "${case_name#argument:}" >"$out" 2>"$err"
    expect_output $?
    ;;
empty_environment)
    env -i "$@" >"$out" 2>"$err"
    expect_output $?
    ;;
stdin_closed)
    "$@" <&- >"$out" 2>"$err"
    expect_output $?
    ;;
stdin_with_data)
    printf '3 2 1\n' | "$@" >"$out" 2>"$err"
    expect_output $?
    ;;
stdout_to_pipe)
    { "$@" 2>"$err"; echo $? >"$work/status"; } | cat >"$out"
    expect_output "$(cat "$work/status")"
    ;;
two_runs_identical)
    "$@" >"$out" 2>"$err"
    expect_output $?
    "$@" >"$work/out2" 2>"$err"
    expect_output $? "$work/out2"
    ;;
terminal)
    # stdout and stderr are both the terminal, which shows no \r.
    run_in_terminal "$@"
    expected_lines lf >"$work/expected"
    expect_output "$status" "$out" "the terminal's screen"
    # Natively, the bytes too, which also show what the screen does not (a
    # trailing blank line, a title). wine's console redraws the screen with
    # escape sequences of its own, so there the screen is the check.
    if [ "$line_end" = lf ]; then
        { expected_lines crlf; cat "$work/title"; } >"$work/expected"
        cmp -s "$work/expected" "$work/terminal" ||
            stop "the terminal received other bytes than the lines stated in $STATED_IN" \
                "$work/expected" "$work/terminal" "what the terminal received"
    fi
    ;;
stdout_full)
    "$@" >/dev/full 2>"$err"
    expect_write_error $? 'No space left on device'
    ;;
stdout_unbuffered_full)
    # Every write fails at once, not only the flush at the end. stdbuf
    # preloads a library, which AddressSanitizer must be told to accept.
    ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0 \
        stdbuf -o0 "$@" >/dev/full 2>"$err"
    expect_write_error $? 'No space left on device'
    ;;
stdout_closed)
    "$@" >&- 2>"$err"
    expect_write_error $? 'Bad file descriptor'
    ;;
stdout_reader_gone)
    # A pipe whose reader is gone before the program writes: the FIFO is
    # opened for reading and writing at once, so that no open waits, and
    # then the reading end is closed.
    mkfifo "$work/pipe" || stop "cannot make a FIFO"
    # shellcheck disable=SC2094 # both ends of the FIFO, on purpose
    exec 4<>"$work/pipe" 5>"$work/pipe" 4<&-
    if [ "$line_end" = crlf ]; then
        # Windows has no SIGPIPE: the write fails, for a reason in the C
        # runtime's own words, which are wine's here.
        "$@" >&5 2>"$err"
        expect_write_error $? 'Invalid argument'
    else
        "$@" >&5 2>"$err"
        status=$?
        [ "$status" -eq $((128 + 13)) ] || stop "exit status $status, expected SIGPIPE's end"
        (trap '' PIPE && exec "$@") >&5 2>"$err"
        expect_write_error $? 'Broken pipe'
    fi
    ;;
*)
    stop "no such case"
    ;;
esac
