#!/bin/sh
# Packs the build for the checks of its packages, and fails where it did not
# make each package that packages.txt names. The build configures anew
# where it must, after a change of version say, and packages.txt then names
# the new packages, which the checks after this one read.
#   pack.sh CMAKE BUILD_DIR CONFIG TARGETS
# TARGETS is the targets that pack, with a ; between two.

set -u
# shellcheck source=tests/checks.sh
. "$(dirname "$0")/../tests/checks.sh"

cmake=$1 build_dir=$2 config=$3 targets=$4

# Those of an earlier packing would pass for new ones.
while read -r _ package; do
    rm -f "$build_dir/$package" "$build_dir/$package.sha256"
done <"$build_dir/packages.txt"
# shellcheck disable=SC2046 # one word a target
"$cmake" --build "$build_dir" --config "$config" --target $(echo "$targets" | tr ';' ' ') ||
    exit 1
while read -r _ package; do
    if [ -e "$build_dir/$package" ]; then
        pass "the build made $package"
    else
        fail "the build made no $package, which packages.txt names"
    fi
done <"$build_dir/packages.txt"
finish
