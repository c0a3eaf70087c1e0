#!/bin/sh
# Checks what README.md states of the program and of its examples against
# where each is stated once: the lines it shows first are those the program
# prints, its lesson quotes main's array as src/main.cpp defines it, and the
# lesson's table lists each example of the list at the end of
# examples/CMakeLists.txt, in its order.
#   check_readme.sh SOURCE_DIR EXPECTED EXAMPLE...
# EXPECTED is the file of the lines the program prints; each EXAMPLE is a
# file of examples/, as the list names it.

set -u
# shellcheck source=tests/checks.sh
. "$(dirname "$0")/checks.sh"

source_dir=$1 expected=$2
shift 2
readme=$source_dir/README.md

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
        "$expected" "what expected_output() states" "$work/shown" README.md)"
fi

# The definition that the lesson's first paragraph quotes, such as
# `int arr[3] = {1, 2, 3}`, is main's.
# shellcheck disable=SC2016 # backquotes, which mark code in Markdown
awk '/^What it shows$/ { getline; inside = 1; next } inside && /^$/ && text { exit }
    inside { text = text " " $0 } END { print text }' "$readme" |
    grep -o '`[^`]* = {[^`]*}`' | tr -d '`' >"$work/quotes"
if [ ! -s "$work/quotes" ]; then
    fail "README.md's lesson does not quote main's array in its first paragraph"
fi
while IFS= read -r quote; do
    if grep -qF -- "$quote" "$source_dir/src/main.cpp"; then
        pass "README.md's lesson quotes $quote as src/main.cpp has it"
    else
        fail "README.md's lesson quotes $quote, which src/main.cpp does not hold"
    fi
done <"$work/quotes"

printf '%s\n' "$@" >"$work/examples"
sed -n 's|^    \(examples/[^ ]*\.cpp\)  .*|\1|p' "$readme" >"$work/table"
if cmp -s "$work/examples" "$work/table"; then
    pass "README.md's table of examples lists each example of examples/CMakeLists.txt, in its order"
else
    fail "README.md's table of examples is not the list of examples/CMakeLists.txt$(differences \
        "$work/examples" examples/CMakeLists.txt "$work/table" README.md)"
fi
finish
