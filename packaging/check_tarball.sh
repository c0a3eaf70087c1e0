#!/bin/sh
# Checks the Linux archive as its user unpacks it: one folder, holding the
# install tree, whose program runs from there and is stripped and alone
# runs, and which is named for the program's processor.
#   check_tarball.sh BUILD_DIR PROGRAM RUN_PROGRAM EXPECTED STATED_IN [OBJDUMP]
# The archive is the one that the build's packages.txt names, and its
# folder is named as the archive; PROGRAM is the program's name,
# RUN_PROGRAM the suite's tests/run_program.sh, EXPECTED the file of the
# lines the program prints and STATED_IN the file where they are stated;
# how it ends is in the environment, as tests/run_program.sh reads it.

set -u
# shellcheck source=tests/checks.sh
. "$(dirname "$0")/../tests/checks.sh"
untranslated

packed "$1" tarball
archive=$packed_file program=$2 run_program=$3 expected=$4 stated_in=$5
objdump=${6:-}
name=${archive##*/}
name=${name%.tar.gz}

unpacked=$work/unpacked
mkdir "$unpacked" || exit 1
runs "${archive##*/} does not unpack" tar -xzf "$archive" -C "$unpacked" || finish
listing=$(cd "$unpacked" && find . | sort | tr '\n' ' ')
files=". ./$name ./$name/bin ./$name/bin/$program ./$name/share"
files="$files ./$name/share/doc ./$name/share/doc/$program"
files="$files ./$name/share/doc/$program/LICENSE ./$name/share/doc/$program/README.md"
files="$files ./$name/share/man ./$name/share/man/man1 ./$name/share/man/man1/$program.1 "
if [ "$listing" = "$files" ]; then
    pass "${archive##*/} holds one folder: bin/$program, its manual page, README.md, LICENSE"
else
    fail "${archive##*/} holds [$listing], not [$files]"
fi
if (cd "$unpacked/$name" && PROGRAM_NAME=$program STATED_IN=$stated_in \
    sh "$run_program" no_arguments lf "$expected" "bin/$program"); then
    pass "its bin/$program runs from the unpacked folder"
else
    fail "its bin/$program does not run from the unpacked folder"
fi
check_stripped "$objdump" "$unpacked/$name/bin/$program" "its bin/$program"
tar -tvzf "$archive" >"$work/listing"
check_modes "${archive##*/}" "$name/bin/$program" <"$work/listing"
# Owned by no one: uid and gid 0 without a name, which the packer's own
# machine would give, and which tar -tv then shows in place of the numbers.
owned=$(awk '$2 != "0/0" && shown++ < 5 { print $NF " " $2 }' "$work/listing" | paste -sd ' ' -)
if [ -z "$owned" ]; then
    pass "${archive##*/}'s entries are owned by uid 0 and gid 0, and name no owner"
else
    fail "${archive##*/} has entries of another owner than 0/0, or that name one: $owned"
fi

# Its name ends in the processor of the program it holds, as uname names
# the ELF machine that objdump reads, not this machine's.
if [ -n "$objdump" ] && elf=$("$objdump" -f "$unpacked/$name/bin/$program" 2>&1); then
    machine=$(printf '%s\n' "$elf" | sed -n 's/^architecture: \([^,]*\),.*/\1/p')
    case $machine in
    i386:x86-64) processor=x86_64 ;;
    i386) processor=i686 ;;
    aarch64) processor=aarch64 ;;
    *) processor="" ;;
    esac
    if [ -z "$processor" ]; then
        fail "its bin/$program is of an ELF machine, $machine, whose processor this check does not know"
    elif [ "${name%-"$processor"}" != "$name" ]; then
        pass "${archive##*/} is named for the processor of its program, $processor ($machine)"
    else
        fail "${archive##*/} is not named for the processor of its program, $processor ($machine)"
    fi
fi
finish
