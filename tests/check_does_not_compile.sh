#!/bin/sh
# Checks a claim that a line does not compile: FILE fails, and its first
# error is on the line marked "// does not compile", while FILE built with
# -DMAKE_IT_COMPILE, its twin, which changes only what makes that line
# wrong, compiles without a word. So a typo elsewhere in FILE fails the
# check, not passes it.
#   check_does_not_compile.sh FILE COMPILER [OPTION...]

set -u
# The compiler's words are read, so they must be its untranslated ones: a
# compiler that speaks the user's language writes "erreur" or "Fehler".
LC_ALL=C
export LC_ALL

file=$1
shift

work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT

line=$(grep -n '// does not compile$' "$file" | cut -d: -f1)
case $line in
'' | *[!0-9]*)
    printf 'FAIL: %s marks no line, or more than one, "// does not compile"\n' "$file"
    exit 1
    ;;
esac
if ! "$@" -DMAKE_IT_COMPILE "$file" >"$work/twin" 2>&1 || [ -s "$work/twin" ]; then
    printf 'FAIL: the twin, built with -DMAKE_IT_COMPILE, does not compile cleanly:\n'
    cat "$work/twin"
    exit 1
fi
if "$@" "$file" >"$work/claim" 2>&1; then
    printf 'FAIL: line %s compiles, which it should not\n' "$line"
    exit 1
fi
if ! grep -m 1 'error:' "$work/claim" | grep -q ":$line:[0-9]*: error:"; then
    printf 'FAIL: the first error is not on line %s:\n' "$line"
    cat "$work/claim"
    exit 1
fi
printf 'The twin compiles, and line %s does not:\n' "$line"
cat "$work/claim"
