#!/bin/sh
# Checks what README.md states of the program and of its examples against
# where the build states it: the lines it shows first are those the program
# prints, and the lesson's table lists each example of the list at the end
# of examples/CMakeLists.txt, in its order.
#   check_readme.sh README.md EXPECTED EXAMPLE...
# EXPECTED is the file of the lines the program prints; each EXAMPLE is a
# file of examples/, as the list names it.

set -u
# shellcheck source=tests/checks.sh
. "$(dirname "$0")/checks.sh"

readme=$1 expected=$2
shift 2

# differences A NAME_A B NAME_B: the lines of file A that B lacks, and those
# of B that A lacks, each named by where it is.
differences() {
    diff "$1" "$3" | awk -v a="$2" -v b="$4" '
        sub(/^< /, "") { printf "; only in %s: %s", a, $0 }
        sub(/^> /, "") { printf "; only in %s: %s", b, $0 }'
}

awk '/^    / { sub(/^    /, ""); print; block = 1; next } block { exit }' "$readme" >"$work/shown"
if cmp -s "$expected" "$work/shown"; then
    pass "README.md shows first the lines the program prints"
else
    fail "README.md does not show first the lines the program prints$(differences \
        "$expected" "what the build expects" "$work/shown" README.md)"
fi

printf '%s\n' "$@" >"$work/examples"
sed -n 's|^    \(examples/[^ ]*\.cpp\)  .*|\1|p' "$readme" >"$work/table"
if cmp -s "$work/examples" "$work/table"; then
    pass "README.md's table of examples lists each example of examples/CMakeLists.txt, in its order"
else
    fail "README.md's table of examples is not the list of examples/CMakeLists.txt$(differences \
        "$work/examples" examples/CMakeLists.txt "$work/table" README.md)"
fi
finish
