#!/usr/bin/env bash
# Checks that the terminal case, killed by its runner at any moment, leaves
# no tmux server running once the server's lifetime is over: ctest kills a
# test that times out with SIGKILL, which no trap sees.
set -euo pipefail
cd "$(dirname "$0")/.."

# shellcheck source=.ci/common.sh
source .ci/common.sh

# A tmux that answers slowly, so that the kills land in every phase of the
# case: before its server starts, while the pane waits to be let go, while
# the command runs, while the screen is read. It notes each server's name.
slow_tmux="$scratch/slow tmux"
cat >"$slow_tmux" <<'EOF_TMUX'
#!/bin/sh
printf '%s\n' "$*" >>"$(dirname "$0")/tmux.log"
sleep 0.2
exec tmux "$@"
EOF_TMUX
chmod +x "$slow_tmux"

# The case as ctest runs it, on a command that takes a while, killed at
# eight moments at once.
lifetime=5
timeouts=(0.1 0.3 0.5 0.8 1.1 1.5 2 3)
echo "== the terminal case killed after ${timeouts[0]} to ${timeouts[-1]} s, its server's lifetime ${lifetime} s"
for timeout in "${timeouts[@]}"; do
    mkdir "$scratch/$timeout"
    cat >"$scratch/$timeout/CTestTestfile.cmake" <<EOF_TEST
add_test(terminal sh [[$PWD/tests/run_program.sh]] terminal lf sh -c "sleep 0.5; echo done")
set_tests_properties(terminal PROPERTIES ENVIRONMENT [[TMUX_PROGRAM=$slow_tmux]])
EOF_TEST
    TERMINAL_LIFETIME=$lifetime ctest --test-dir "$scratch/$timeout" --timeout "$timeout" \
        >/dev/null 2>&1 &
done
wait
servers=$(sed -n 's/.* -L \(array_demo\.[^ ]*\) new-session .*/\1/p' "$scratch/tmux.log" | sort -u)

# alive: the servers among them still running, one a line.
alive() {
    local server
    for server in $servers; do
        if pgrep -f -- "-L $server new-session" >/dev/null; then echo "$server"; fi
    done
}
started=$(alive)
if [[ -n $started ]]; then
    pass "killed, the case leaves its server running for a while"
else
    fail "no killed case left a server running, so the kills proved nothing"
fi
for ((tenths = (lifetime + 10) * 10; tenths > 0; tenths--)); do
    [[ -n $(alive) ]] || break
    sleep 0.1
done
if [[ -z $(alive) ]]; then
    pass "every server ($(wc -w <<<"$servers") started) ends by itself within its lifetime"
    # The server is named after the test's scratch folder, which mktemp made.
    # A test killed before its server started leaves that folder, with no
    # process left to remove it; one whose server ran leaves nothing.
    left=""
    for server in $started; do
        for path in "/tmp/tmux-$(id -u)/$server" "${TMPDIR:-/tmp}/tmp.${server#array_demo.}"; do
            [[ ! -e $path ]] || left+=" $path"
        done
    done
    if [[ -z $left ]]; then
        pass "and leaves neither its socket nor its test's scratch folder"
    else
        fail "servers leave behind:$left"
    fi
else
    fail "servers still running after $((lifetime + 10)) s: $(alive | tr '\n' ' ')"
    alive | xargs -r -I{} tmux -L {} kill-server
fi

finish
