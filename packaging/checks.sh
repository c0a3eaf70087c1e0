# shellcheck shell=sh
# What the package checks share: a line per promise checked, a scratch
# folder of their own, and a status that counts the broken promises.
# Sourced; the tools' words are read untranslated.

LC_ALL=C
export LC_ALL
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
failures=0

pass() { printf 'ok   - %s\n' "$1"; }
fail() {
    printf 'FAIL - %s\n' "$1"
    failures=$((failures + 1))
}

# stripped OBJDUMP FILE: whether FILE has no symbol table; a file that
# OBJDUMP cannot read is not.
stripped() {
    symbols=$("$1" -t "$2") && [ "${symbols%no symbols*}" != "$symbols" ]
}

# Ends the check, failed if any promise was broken.
finish() {
    [ "$failures" -eq 0 ] || exit 1
    exit 0
}
