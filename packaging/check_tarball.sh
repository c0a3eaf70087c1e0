#!/bin/sh
# Checks the Linux archive as its user unpacks it: one folder, holding the
# install tree, whose program runs from there and is stripped.
#   check_tarball.sh ARCHIVE NAME RUN_PROGRAM EXPECTED [OBJDUMP]
# RUN_PROGRAM is the suite's tests/run_program.sh, and EXPECTED the file of
# the lines the program prints.

set -u
# shellcheck source=packaging/checks.sh
. "$(dirname "$0")/checks.sh"

archive=$1 name=$2 run_program=$3 expected=$4 objdump=${5:-}

if ! tar -xzf "$archive" -C "$work"; then
    fail "${archive##*/} does not unpack"
    finish
fi
listing=$(cd "$work" && find . | sort | tr '\n' ' ')
files=". ./$name ./$name/bin ./$name/bin/array_demo ./$name/share"
files="$files ./$name/share/doc ./$name/share/doc/array_demo"
files="$files ./$name/share/doc/array_demo/LICENSE ./$name/share/doc/array_demo/README.md"
files="$files ./$name/share/man ./$name/share/man/man1 ./$name/share/man/man1/array_demo.1 "
if [ "$listing" = "$files" ]; then
    pass "${archive##*/} holds one folder: bin/array_demo, its manual page, README.md, LICENSE"
else
    fail "${archive##*/} holds [$listing], not [$files]"
fi
if (cd "$work/$name" && PROGRAM_NAME=array_demo sh "$run_program" no_arguments lf "$expected" bin/array_demo); then
    pass "its bin/array_demo runs from the unpacked folder"
else
    fail "its bin/array_demo does not run from the unpacked folder"
fi
if [ -z "$objdump" ]; then
    fail "no objdump was found to read the program's symbol table"
elif stripped "$objdump" "$work/$name/bin/array_demo"; then
    pass "its bin/array_demo has no symbol table"
else
    fail "its bin/array_demo keeps its symbol table"
fi
finish
