#!/bin/sh
# Packs the build for the checks of its packages, and fails where the
# packages it made are not those that the checks were told of: a build
# reconfigured since ctest read its tests, after a change of version say,
# packs under names that this run of ctest does not know.
#   pack.sh CMAKE BUILD_DIR CONFIG TARGETS PACKAGE...
# TARGETS is the targets that pack, with a ; between two.

set -u
# shellcheck source=tests/checks.sh
. "$(dirname "$0")/../tests/checks.sh"

cmake=$1 build_dir=$2 config=$3 targets=$4
shift 4

# Those of an earlier packing would pass for new ones.
for package in "$@"; do
    rm -f "$package" "$package.sha256"
done
# shellcheck disable=SC2046 # one word a target
"$cmake" --build "$build_dir" --config "$config" --target $(echo "$targets" | tr ';' ' ') ||
    exit 1
for package in "$@"; do
    if [ -e "$package" ]; then
        pass "the build made ${package##*/}"
    else
        fail "the build made no ${package##*/}, but $(cut -d' ' -f2 "$build_dir/packages.txt" | paste -sd ' '): where it was reconfigured since ctest read its tests, as after a change of version, build first, then run ctest"
    fi
done
finish
