#!/usr/bin/env bash
# Runs a workflow that the guides leave to CI, and checks that a build of
# it run again at once does no work.
#   check_workflow.sh NAME
set -euo pipefail
cd "$(dirname "$0")/.."

# shellcheck source=.ci/common.sh
source .ci/common.sh

status=0
cmake --workflow --preset "$1" || status=$?
if ((status == 0)); then
    rebuilds_nothing "$1"
else
    fail "the $1 workflow fails, with status $status: its words are above"
fi
finish
