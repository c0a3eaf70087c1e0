#!/bin/sh
# Checks what README.md claims of the code of the program and of its
# examples, on that code itself, with this build's compiler:
# - "In FILE[ and FILE], change `A` to `B`[ and `C` to `D`]..., and OUTCOME":
#   each FILE, each A made B (each A there once), gives OUTCOME, one of
#     "`E` does not compile": the first error is on the line that holds E;
#     "it still compiles";
#     "the program does not link": the files of src/ compile, and their
#       link fails;
#     "g++ and clang++ warn of `E`": this compiler, if it is one of them,
#       warns, unasked, on the line that holds E;
# - "FILE needs C++N": FILE compiles as C++N and not as the standard before;
# - "the other examples build as C++N": each other file of examples/ does.
#   check_claims.sh SOURCE_DIR COMPILER
# COMPILER takes GNU options.

set -u
# shellcheck source=tests/checks.sh
. "$(dirname "$0")/checks.sh"
untranslated

source_dir=$1 compiler=$2
if "$compiler" --version | grep -q clang; then compiler_name=clang++; else compiler_name=g++; fi

# README.md on one line, so that a claim can span lines.
tr '\n' ' ' <"$source_dir/README.md" | tr -s ' ' >"$work/readme"

# compiles STANDARD FILE...: whether each FILE compiles as C++STANDARD; where
# not, the compiler's first error is in $first_error.
compiles() {
    compiles_as=$1
    shift
    "$compiler" "-std=c++$compiles_as" -fsyntax-only "-I$tree/src" "$@" >"$work/errors" 2>&1 &&
        return
    first_error=$(grep -m 1 ': error:' "$work/errors")
    return 1
}

# Each claim of a change, as lines of a file of its own, claimN: the
# outcome, the code it names (E) or an empty line, the files, a line each,
# then each change as two lines, A and B.
# shellcheck disable=SC2016 # backquotes, which mark code in Markdown
grep -oE '[Ii]n [a-z_/]+\.[ch]pp( and [a-z_/]+\.[ch]pp)*, change `[^`]*` to `[^`]*`( and `[^`]*` to `[^`]*`)*, and (`[^`]*` does not compile|it still compiles|the program does not link|g\+\+ and clang\+\+ warn of `[^`]*`)' \
    "$work/readme" | awk -v dir="$work" '{
    file = dir "/claim" NR
    n = split($0, part, "`")
    outcome = part[n]; code = ""
    if (outcome == " does not compile") { outcome = "does not compile"; code = part[n - 1]; last = n - 2 }
    else if (part[n - 2] == ", and g++ and clang++ warn of ") { outcome = "warns"; code = part[n - 1]; last = n - 3 }
    else { sub(/^, and /, "", outcome); last = n }
    print outcome >file; print code >file
    files = part[1]; sub(/^[Ii]n /, "", files); sub(/, change $/, "", files)
    count = split(files, name, / and /)
    print count >file
    for (i = 1; i <= count; i++) print name[i] >file
    for (i = 2; i + 2 <= last; i += 4) { print part[i] >file; print part[i + 2] >file }
    close(file)
}'
# A change to make that does not read as a claim would go unchecked.
changes=$(grep -o ', change `' "$work/readme" | wc -l)
claims=$(find "$work" -maxdepth 1 -name 'claim*' | wc -l)
if [ "$claims" -eq 0 ]; then
    fail "README.md claims of no change what it does"
elif [ "$claims" -ne "$changes" ]; then
    fail "README.md asks for $changes changes, but only $claims read as a claim of what the change does"
fi

# replace_once FROM TO FILE: FILE with its one FROM made TO, as text,
# without a pattern's special characters; false where FILE does not hold
# FROM once.
replace_once() {
    awk -v from="$1" -v to="$2" '
        { line = $0; out = ""
          while ((i = index(line, from)) > 0) { out = out substr(line, 1, i - 1) to; line = substr(line, i + length(from)); n++ }
          print out line }
        END { exit n != 1 }' "$3" >"$3.changed" && mv "$3.changed" "$3"
}

for claim in "$work"/claim*; do
    [ -e "$claim" ] || continue
    tree=$work/tree
    rm -rf "$tree"
    mkdir "$tree"
    cp -R "$source_dir/src" "$source_dir/examples" "$tree/"
    {
        read -r outcome
        IFS= read -r code
        read -r count
        files=""
        while [ "$count" -gt 0 ]; do
            read -r file
            files="$files $file"
            count=$((count - 1))
        done
        changes=""
        ok=true
        while IFS= read -r from && IFS= read -r to; do
            changes="$changes${changes:+ and} $from to $to"
            for file in $files; do
                replace_once "$from" "$to" "$tree/$file" || {
                    ok=false
                    held="$file does not hold $from once"
                }
            done
        done
    } <"$claim"
    case $outcome in
    "does not compile") said="$code does not compile" ;;
    warns) said="g++ and clang++ warn of $code" ;;
    *) said=$outcome ;;
    esac
    # shellcheck disable=SC2086 # one word a file
    named=$(printf '%s\n' $files | paste -sd ' ' | sed 's/ / and /g')
    claim_text="In $named, change$changes, and $said"
    if [ "$ok" = false ]; then
        fail "$claim_text, but $held"
        continue
    fi
    # What is compiled: the files of C++ changed, or else, where only a
    # header is, the program's.
    sources=""
    for file in $files; do
        case $file in *.cpp) sources="$sources $tree/$file" ;; esac
    done
    [ -n "$sources" ] || sources=$(printf ' %s' "$tree"/src/*.cpp)
    # Where the code that the outcome names is: FILE:LINE, once.
    where=""
    if [ -n "$code" ]; then
        where=$(for file in $files; do
            grep -nF -- "$code" "$tree/$file" | sed "s|^\([0-9]*\):.*|$file:\1|"
        done)
        if [ -z "$where" ] || [ "$(printf '%s\n' "$where" | wc -l)" -ne 1 ]; then
            fail "$claim_text, but $named does not hold $code once"
            continue
        fi
    fi
    case $outcome in
    "does not compile")
        # shellcheck disable=SC2086 # one word a file
        if compiles 20 $sources; then
            fail "$claim_text, but it compiles"
        elif printf '%s\n' "$first_error" | grep -qF "$tree/$where:"; then
            pass "$claim_text (${first_error##*: error: })"
        else
            fail "$claim_text, but its first error is not on $where: $first_error"
        fi
        ;;
    "it still compiles")
        # shellcheck disable=SC2086 # one word a file
        if compiles 20 $sources; then
            pass "$claim_text"
        else
            fail "$claim_text, but it does not: $first_error"
        fi
        ;;
    "the program does not link")
        if ! "$compiler" -std=c++20 "-I$tree/src" -o "$work/program" "$tree"/src/*.cpp \
            >"$work/errors" 2>&1 && grep -q 'undefined reference' "$work/errors"; then
            pass "$claim_text ($(grep -m 1 -o 'undefined reference.*' "$work/errors"))"
        else
            fail "$claim_text, but it links, or fails before: $(head -n 3 "$work/errors")"
        fi
        ;;
    warns)
        "$compiler" -std=c++20 -fsyntax-only "-I$tree/src" "$tree/${where%:*}" >"$work/errors" 2>&1
        warning=$(grep -F "$tree/$where:" "$work/errors" | grep -m 1 -o ': warning:.*')
        if [ -n "$warning" ]; then
            pass "$claim_text: $compiler_name does (${warning#: })"
        else
            fail "$claim_text, but $compiler_name does not warn on $where: $(head -n 3 "$work/errors")"
        fi
        ;;
    *)
        fail "$claim_text: this check knows no such outcome"
        ;;
    esac
done

# The standards: the files named, then the others.
tree=$source_dir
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
