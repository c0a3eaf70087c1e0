#!/bin/sh
# Checks what README.md claims of the code of the program and of its
# examples, on that code itself:
# - "In FILE, change `A` to `B`, and `C` does not compile": FILE with its one
#   A made B fails, its first error on the line that holds C;
# - "FILE needs C++N": FILE compiles as C++N and not as the standard before;
# - "the other examples build as C++N": each other file of examples/ does.
#   check_claims.sh SOURCE_DIR COMPILER
# COMPILER takes GNU options.

set -u
# shellcheck source=tests/checks.sh
. "$(dirname "$0")/checks.sh"
untranslated

source_dir=$1 compiler=$2

# README.md on one line, so that a claim can span lines.
tr '\n' ' ' <"$source_dir/README.md" | tr -s ' ' >"$work/readme"

# compiles STANDARD FILE: whether FILE compiles as C++STANDARD; where not,
# the compiler's first error is in $first_error.
compiles() {
    "$compiler" "-std=c++$1" -fsyntax-only "-I$source_dir/src" "$2" >"$work/errors" 2>&1 && return
    first_error=$(grep -m 1 ': error:' "$work/errors")
    return 1
}

# shellcheck disable=SC2016 # backquotes, which mark code in Markdown
awk 'BEGIN { RS = "In " } match($0, /^[^ ,]+\.cpp, change `[^`]*` to `[^`]*`, and `[^`]*` does not compile/) {
    n = split(substr($0, 1, RLENGTH), part, "`")
    file = substr(part[1], 1, index(part[1], ",") - 1)
    print file "\t" part[2] "\t" part[4] "\t" part[6]
}' "$work/readme" >"$work/changes"
if [ ! -s "$work/changes" ]; then
    fail "README.md claims of no change that it does not compile"
fi
tab=$(printf '\t')
while IFS=$tab read -r file from to culprit; do
    claim="$file with $to for $from: $culprit does not compile"
    changed=$work/${file##*/}
    # The one change, made as text, without a pattern's special characters.
    if ! awk -v from="$from" -v to="$to" '
        { line = $0; out = ""
          while ((i = index(line, from)) > 0) { out = out substr(line, 1, i - 1) to; line = substr(line, i + length(from)); n++ }
          print out line }
        END { exit n != 1 }' "$source_dir/$file" >"$changed"; then
        fail "$claim, but $file does not hold $from once"
        continue
    fi
    line=$(grep -nF -- "$culprit" "$changed" | cut -d: -f1)
    case $line in
    '' | *[!0-9]*)
        fail "$claim, but $file does not hold $culprit once"
        continue
        ;;
    esac
    if compiles 20 "$changed"; then
        fail "$claim, but it compiles"
    elif printf '%s\n' "$first_error" | grep -q ":$line:[0-9]*: error:"; then
        pass "$claim (line $line: ${first_error##*: error: })"
    else
        fail "$claim, but its first error is not on line $line: $first_error"
    fi
done <"$work/changes"

# The standards: the files named, then the others.
grep -oE 'examples/[a-z_]+\.cpp needs C\+\+[0-9]+' "$work/readme" |
    sed 's/ needs C++/ /' | sort -u >"$work/needs"
others=$(grep -oE 'the other examples build as C\+\+[0-9]+' "$work/readme" | sed 's/.*C++//')
for source in "$source_dir"/examples/*.cpp; do
    file=${source#"$source_dir/"}
    standard=$(awk -v file="$file" '$1 == file { print $2 }' "$work/needs")
    if [ -n "$standard" ]; then
        before=$((standard - 3))
        [ "$standard" -ne 11 ] || before=98
        if ! compiles "$standard" "$source"; then
            fail "$file needs C++$standard, but it does not compile as C++$standard: $first_error"
        elif compiles "$before" "$source"; then
            fail "$file needs C++$standard, but it compiles as C++$before too"
        else
            pass "$file needs C++$standard: it compiles as C++$standard, and not as C++$before"
        fi
    elif [ -z "$others" ]; then
        fail "README.md does not say which standard $file needs"
    elif compiles "$others" "$source"; then
        pass "$file builds as C++$others, as the other examples do"
    else
        fail "$file does not build as C++$others, as README.md says the other examples do: $first_error"
    fi
done
finish
