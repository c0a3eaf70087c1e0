#!/usr/bin/env bash
# Checks that the terminal case, killed by its runner at any moment, leaves
# no tmux server running: ctest kills a test that times out with SIGKILL,
# which no trap sees, so the server must end with the test.
set -euo pipefail
cd "$(dirname "$0")/.."

# shellcheck source=.ci/common.sh
source .ci/common.sh

# A tmux that answers slowly, so that the kills land in every phase of the
# case: before its server starts, while the pane waits to be let go, while
# the command runs, while the screen is read. It notes each server's name.
slow_tmux="$work/slow tmux"
cat >"$slow_tmux" <<'EOF_TMUX'
#!/bin/sh
printf '%s\n' "$*" >>"$(dirname "$0")/tmux.log"
sleep 0.2
exec tmux "$@"
EOF_TMUX
chmod +x "$slow_tmux"

# The case as ctest runs it, on a command that takes a while, killed at
# eight moments at once.
timeouts=(0.1 0.3 0.5 0.8 1.1 1.5 2 3)
echo "== the terminal case killed by ctest after ${timeouts[0]} to ${timeouts[-1]} s"
echo 'done' >"$work/expected"
for timeout in "${timeouts[@]}"; do
    mkdir "$work/$timeout"
    cat >"$work/$timeout/CTestTestfile.cmake" <<EOF_TEST
add_test(terminal sh [[$PWD/tests/run_program.sh]] terminal lf [[$work/expected]]
         sh -c "sleep 0.5; echo done")
set_tests_properties(terminal PROPERTIES ENVIRONMENT [[TMUX_PROGRAM=$slow_tmux;PROGRAM_NAME=sh]])
EOF_TEST
    ctest --test-dir "$work/$timeout" --timeout "$timeout" >/dev/null 2>&1 &
done
wait
servers=$(sed -n 's/.* -L \(run_program\.[^ ]*\).*/\1/p' "$work/tmux.log" | sort -u)
if [[ -n $servers ]]; then
    pass "$(wc -w <<<"$servers") of the killed cases had begun to start their server"
else
    fail "no killed case had started its server, so the kills proved nothing"
fi
alive=""
for server in $servers; do
    if pgrep -f -- "-L $server( |\$)" >/dev/null; then alive+=" $server"; fi
done
if [[ -z $alive ]]; then
    pass "once ctest has killed the case, no server of its runs"
else
    fail "servers still running after ctest killed their case:$alive"
    for server in $alive; do tmux -L "$server" kill-server 2>/dev/null || true; done
fi

finish
