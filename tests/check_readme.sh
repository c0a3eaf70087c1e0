#!/bin/sh
# Checks what README.md states of the program and of its examples against
# where each is stated once: the lines it shows first are those the program
# prints; its lesson quotes main's array as src/main.cpp defines it, and its
# picture shows the array as the program prints it in the function; the
# lesson's table lists each example of the list at the end of
# examples/CMakeLists.txt, in any order, and gives the last line that each
# prints; the sizeof numbers of the lesson are those that
# examples/sizeof_array.cpp prints, for this build's size of a pointer; and
# each name of code in it stands in the tree.
#   check_readme.sh SOURCE_DIR OUTPUTS PROGRAM POINTER_SIZE EXAMPLE...
# OUTPUTS is the folder of the files of what each program prints, as
# expected_output() states it; each EXAMPLE is a file of examples/, as the
# list names it.

set -u
# shellcheck source=tests/checks.sh
. "$(dirname "$0")/checks.sh"

source_dir=$1 outputs=$2 program=$3 pointer_size=$4
shift 4
readme=$source_dir/README.md
expected=$outputs/$program.txt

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

# The lesson's picture shows main's array as modify_array leaves it: the
# line that the program prints in the function.
pictured=$(sed -n "s/^ *main's arr *|\(.*\)|.*/\1/p" "$readme" | tr -s '| ' '  ' | sed 's/^ //; s/ $//')
in_function=$(sed -n '/^in function$/{n;p;q;}' "$expected")
if [ -n "$pictured" ] && [ "$pictured" = "$in_function" ]; then
    pass "README.md's picture shows main's array as $pictured, as the program prints it in the function"
else
    fail "README.md's picture shows main's array as [$pictured], but the program prints $in_function in the function"
fi

# In whatever order each lists them.
printf '%s\n' "$@" | LC_ALL=C sort >"$work/examples"
sed -n 's|^    \(examples/[^ ]*\.cpp\)  .*|\1|p' "$readme" | LC_ALL=C sort >"$work/table"
if cmp -s "$work/examples" "$work/table"; then
    pass "README.md's table of examples lists each example of examples/CMakeLists.txt"
else
    fail "README.md's table of examples is not the list of examples/CMakeLists.txt$(differences \
        "$work/examples" examples/CMakeLists.txt "$work/table" README.md)"
fi

# A row that ends in a colon and a line gives the last line its example
# prints.
sed -n 's|^    examples/\([^ ]*\)\.cpp  .*: \(.*\)$|\1 \2|p' "$readme" >"$work/rows"
while read -r example line; do
    printed=$(tail -n 1 "$outputs/$example.txt" 2>/dev/null)
    if [ "$line" = "$printed" ]; then
        pass "README.md's table gives $line as examples/$example.cpp's last line, as examples/CMakeLists.txt states it"
    else
        fail "README.md's table gives $line as examples/$example.cpp's last line, which examples/CMakeLists.txt states as $printed"
    fi
done <"$work/rows"

# The lesson's sizeof numbers: sizeof(arr) and the count in main, and the
# count in the function where a pointer is as big as in this build.
tr '\n' ' ' <"$readme" | tr -s ' ' >"$work/text"
numbers=$(sed 's/.*: //' "$outputs/sizeof_array.txt" | paste -sd ' ')
# shellcheck disable=SC2086 # one word a number
set -- $numbers
if [ $# -eq 3 ] && grep -qF -- "\`sizeof(arr)\` is $1," "$work/text" && grep -qF -- "counts $2." "$work/text" &&
    grep -qE -- "[^0-9]$3 where (a pointer|it) is ${pointer_size}[ ,.]" "$work/text"; then
    pass "README.md gives the sizeof numbers that examples/sizeof_array.cpp prints where a pointer is $pointer_size bytes: $numbers"
else
    fail "README.md does not give the sizeof numbers that examples/sizeof_array.cpp prints where a pointer is $pointer_size bytes: $numbers"
fi

names_stand "$readme" "$source_dir"
finish
