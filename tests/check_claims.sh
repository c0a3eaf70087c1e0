#!/bin/sh
# Checks what README.md claims of the code of the program, of its examples
# and of the library, on code, with this build's compiler:
# - "In FILE[ and FILE], [add `L` and ]change `A` to `B`[ and `C` to `D`]...,
#   and OUTCOME": each FILE, L added as its first line and each A made B
#   (each A there once), gives OUTCOME, one of
#     "`E` does not compile": the first error is on the line that holds E;
#     "it still compiles";
#     "the program does not link": the files of src/ compile, and their link
#       fails;
#     "the program still links": they compile and link;
#     "g++ and clang++ warn of `E`[, as `F`]", "clang++ warns of `E`[, as
#       `F`]": this compiler, if it is one of them, warns, unasked, on the
#       line that holds E[, as F];
# - "`X` (C++N, from `<H>`)", "`X` (from `<H>`)": X, a type or an expression
#   that may use an int arr[3], compiles with <H> alone included, as C++N
#   and not as the standard before, or as C++20;
# - "In `D` it is the ints", "In `D` it is the pointer itself": through arr,
#   declared as D from an int*, what it holds still cannot be changed, and
#   the other can;
# - "the everyday forms are `D` and `E`": through arr, declared as each
#   parameter, the elements are read and counted, and not changed;
# - that std::array is an aggregate, whose elements are part of the object,
#   in the words below, each beside the assertion that proves it;
# - "bundles the pointer and the length, `E`": E, of a span of three, is 3;
# - "FILE needs C++N": FILE compiles as C++N and not as the standard before;
# - "the other examples build as C++N": each other file of examples/ does;
# - "Microsoft's compiler builds C++N unless told otherwise: give it `O`, or
#   `P` for FILE": as clang-cl reads MSVC's options, no option gives C++N, O
#   the standard that the other examples need, and P the one FILE needs;
#   checked where this compiler is clang++.
#   check_claims.sh SOURCE_DIR COMPILER
# COMPILER takes GNU options.

set -u
# shellcheck source=tests/checks.sh
. "$(dirname "$0")/checks.sh"
untranslated

source_dir=$1 compiler=$2
if "$compiler" --version | grep -q clang; then compiler_name=clang++; else compiler_name=g++; fi

# README.md on one line, so that a claim can span lines.
one_line <"$source_dir/README.md" >"$work/readme"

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

# standard_before N: the standard before C++N.
standard_before() {
    if [ "$1" -eq 11 ]; then echo 98; else echo $(($1 - 3)); fi
}

# Each claim of a change, as lines of a file of its own, claimN: the
# outcome, the compilers that it names, the code it names (E) or an empty
# line, the flag it names (F) or an empty line, the line to add (L) or an
# empty line, the files, a line each after their count, then each change as
# two lines, A and B.
read_change_claims() {
    # shellcheck disable=SC2016 # backquotes, which mark code in Markdown
    claim_pattern='[Ii]n [A-Za-z0-9_/]+\.[ch]pp( and [A-Za-z0-9_/]+\.[ch]pp)*, (add `[^`]*`(,| and) )?change `[^`]*` to `[^`]*`( and `[^`]*` to `[^`]*`)*, and (`[^`]*` does not compile|it still compiles|the program (does not|still) links?|(g\+\+ and clang\+\+ warn|clang\+\+ warns) of `[^`]*`(, as `[^`]*`)?)'
    grep -oE -- "$claim_pattern" "$work/readme" | awk -v dir="$work" '
    # next_code: the code between the backquotes that s begins with, which
    # it then no longer holds.
    function next_code(   i, code) {
        s = substr(s, index(s, "`") + 1)
        i = index(s, "`")
        code = substr(s, 1, i - 1)
        s = substr(s, i + 1)
        return code
    }
    {
        file = dir "/claim" NR
        s = $0
        sub(/^[Ii]n /, "", s)
        files = substr(s, 1, index(s, ", ") - 1)
        s = substr(s, index(s, ", ") + 2)
        added = ""
        if (s ~ /^add `/) added = next_code()
        pairs = 0
        do {
            from[++pairs] = next_code()
            to[pairs] = next_code()
        } while (s ~ /^ and `/)
        sub(/^, and /, "", s)
        who = code = flag = ""
        if (s ~ / does not compile$/) { outcome = "does not compile"; code = next_code() }
        else if (s ~ / warns? of /) {
            outcome = "warns"; who = substr(s, 1, index(s, " of `") - 1); code = next_code()
            if (s ~ /^, as `/) flag = next_code()
        } else outcome = s
        print outcome >file; print who >file; print code >file; print flag >file; print added >file
        count = split(files, name, / and /)
        print count >file
        for (i = 1; i <= count; i++) print name[i] >file
        for (i = 1; i <= pairs; i++) { print from[i] >file; print to[i] >file }
        close(file)
    }'
    # A change to make that does not read as a claim would go unchecked: each
    # is named by its start, up to what its first code becomes.
    # shellcheck disable=SC2016 # backquotes, which mark code in Markdown
    change_start='[Ii]n [A-Za-z0-9_/]+\.[ch]pp( and [A-Za-z0-9_/]+\.[ch]pp)*, (add `[^`]*`(,| and) )?(add|change) `[^`]*`( to `[^`]*`)?'
    changes=$(grep -oE '[Ii]n [A-Za-z0-9_/]+\.[ch]pp( and [A-Za-z0-9_/]+\.[ch]pp)*, (add|change) `' "$work/readme" | wc -l)
    grep -oE -- "$change_start" "$work/readme" | LC_ALL=C sort >"$work/asked_changes"
    grep -oE -- "$claim_pattern" "$work/readme" | grep -oE -- "$change_start" | LC_ALL=C sort \
        >"$work/read_changes"
    claims=$(find "$work" -maxdepth 1 -name 'claim*' | wc -l)
    if [ "$claims" -eq 0 ]; then
        fail "README.md claims of no change what it does"
    elif [ "$claims" -ne "$changes" ]; then
        fail "README.md asks for $changes changes, but only $claims read as a claim of what the change does; these do not: $(LC_ALL=C comm -23 "$work/asked_changes" "$work/read_changes" | paste -sd ';' -), which must end: \`CODE\` does not compile, it still compiles, the program does not link, the program still links, or g++ and clang++ warn (clang++ warns) of \`CODE\`"
    fi
}

# replace_once FROM TO FILE: FILE with its one FROM made TO, as text,
# without a pattern's special characters; status 1 where FILE does not hold
# FROM once, and 2 where it cannot be written, awk's words then in
# $replace_error.
replace_once() {
    awk -v from="$1" -v to="$2" '
        { line = $0; out = ""
          while ((i = index(line, from)) > 0) { out = out substr(line, 1, i - 1) to; line = substr(line, i + length(from)); n++ }
          print out line }
        END { exit n != 1 }' "$3" >"$3.changed" 2>"$work/replace_errors"
    case $? in
    0) mv "$3.changed" "$3" 2>"$work/replace_errors" && return 0 ;;
    1) return 1 ;;
    esac
    replace_error=$(cat "$work/replace_errors")
    return 2
}

# make_change CLAIM: reads CLAIM into outcome, who, code, flag, files and
# claim_text, and makes its change in a copy of the tree, $tree; false,
# having said why, where a file does not hold a text to change once.
make_change() {
    tree=$work/tree
    rm -rf "$tree"
    mkdir "$tree"
    runs "the tree cannot be copied into $tree" cp -R "$source_dir/src" "$source_dir/examples" "$tree/" ||
        return 1
    {
        read -r outcome
        IFS= read -r who
        IFS= read -r code
        IFS= read -r flag
        IFS= read -r added
        read -r count
        files=""
        while [ "$count" -gt 0 ]; do
            read -r file
            files="$files $file"
            count=$((count - 1))
        done
        actions="" held=""
        if [ -n "$added" ]; then
            actions=" add $added and"
            for file in $files; do
                { printf '%s\n' "$added" && cat "$tree/$file"; } >"$tree/$file.changed" &&
                    mv "$tree/$file.changed" "$tree/$file" || why="$file cannot be changed in $tree"
            done
        fi
        actions="$actions change"
        while IFS= read -r from && IFS= read -r to; do
            actions="$actions${held:+ and} $from to $to"
            held=" "
            for file in $files; do
                replace_once "$from" "$to" "$tree/$file"
                case $? in
                0) ;;
                1) why="$file does not hold $from once" ;;
                *) why="$file cannot be changed in $tree: $replace_error" ;;
                esac
            done
        done
    } <"$1"
    case $outcome in
    "does not compile") said="$code does not compile" ;;
    warns) said="$who of $code${flag:+, as $flag}" ;;
    *) said=$outcome ;;
    esac
    # shellcheck disable=SC2086 # one word a file
    named=$(printf '%s\n' $files | paste -sd ' ' | sed 's/ / and /g')
    claim_text="In $named,$actions, and $said"
    if [ -n "${why:-}" ]; then
        fail "$claim_text, but $why"
        why=""
        return 1
    fi
}

# check_change_claim CLAIM: makes the change CLAIM asks for, and checks
# that it does what CLAIM says.
check_change_claim() {
    make_change "$1" || return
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
            return
        fi
    fi
    check_outcome
}

# program_links: whether the files of src/, changed, compile and link; the
# compiler's words are in $work/errors.
program_links() {
    "$compiler" -std=c++20 "-I$tree/src" -o "$work/program" "$tree"/src/*.cpp >"$work/errors" 2>&1
}

# check_outcome: checks the outcome that the claim in hand states, of its
# change made in $tree.
check_outcome() {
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
        if ! program_links && grep -q 'undefined reference' "$work/errors"; then
            pass "$claim_text ($(grep -m 1 -o 'undefined reference.*' "$work/errors"))"
        else
            fail "$claim_text, but it links, or fails before: $(head -n 3 "$work/errors")"
        fi
        ;;
    "the program still links")
        if program_links; then
            pass "$claim_text"
        else
            fail "$claim_text, but it does not: $(head -n 3 "$work/errors")"
        fi
        ;;
    warns) check_warning ;;
    *) fail "$claim_text: this check knows no such outcome" ;;
    esac
}

# check_warning: checks that this compiler, where the claim names it, warns
# unasked on the line of the code it names, as the flag it names.
check_warning() {
    case " $who " in
    *" $compiler_name "*) ;;
    *)
        echo "skip - $claim_text: $compiler_name is not one of them"
        return
        ;;
    esac
    "$compiler" -std=c++20 -fsyntax-only "-I$tree/src" "$tree/${where%:*}" >"$work/errors" 2>&1
    warning=$(grep -F "$tree/$where:" "$work/errors" | grep ': warning:' | grep -F -- "${flag:+[$flag]}" |
        head -n 1 | sed 's/.*: warning: //')
    if [ -n "$warning" ]; then
        pass "$claim_text: $compiler_name does ($warning)"
    else
        fail "$claim_text, but $compiler_name does not warn on $where${flag:+ as $flag}: $(head -n 3 "$work/errors")"
    fi
}

# check_header_claims: each "`X` (C++N, from `<H>`)" and "`X` (from
# `<H>`)", X taken as a type or else as an expression.
check_header_claims() {
    tree=$source_dir
    # shellcheck disable=SC2016 # backquotes, which mark code in Markdown
    grep -oE '`[^`]*` \((C\+\+[0-9]+, )?from `<[a-z_]+>`\)' "$work/readme" | sort -u |
        sed 's/^`\([^`]*\)` (\(C++\([0-9]*\), \)\{0,1\}from `<\([a-z_]*\)>`)$/\3|\4|\1/' >"$work/headers"
    [ -s "$work/headers" ] || fail "README.md names no header of the library"
    while IFS='|' read -r standard header name; do
        for use in "using checked = $name;" "(void)($name);"; do
            printf '#include <%s>\nint main()\n{\n    int arr[3] = {1, 2, 3};\n    (void)arr;\n    %s\n}\n' \
                "$header" "$use" >"$work/header.cpp"
            compiles "${standard:-20}" "$work/header.cpp" && break
        done
        said="$name is from <$header>${standard:+, as of C++$standard}"
        if ! compiles "${standard:-20}" "$work/header.cpp"; then
            fail "README.md says $said, but with <$header> alone it does not compile as C++${standard:-20}: $first_error"
        elif [ -n "$standard" ] && compiles "$(standard_before "$standard")" "$work/header.cpp"; then
            fail "README.md says $said, but it compiles as C++$(standard_before "$standard") too"
        else
            pass "README.md says $said: with <$header> alone it compiles${standard:+ as C++$standard, and not as C++$(standard_before "$standard")}"
        fi
    done <"$work/headers"
}

# check_standards: "FILE needs C++N", then "the other examples build as
# C++N".
check_standards() {
    tree=$source_dir
    grep -oE 'examples/[A-Za-z0-9_]+\.cpp needs C\+\+[0-9]+' "$work/readme" |
        sed 's/ needs C++/ /' | sort -u >"$work/needs"
    others=$(grep -oE 'the other examples build as C\+\+[0-9]+' "$work/readme" | sed 's/.*C++//')
    for source in "$source_dir"/examples/*.cpp; do
        file=${source#"$source_dir/"}
        standard=$(awk -v file="$file" '$1 == file { print $2 }' "$work/needs")
        if [ -n "$standard" ]; then
            before=$(standard_before "$standard")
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
}

# check_msvc_options: clang++ in clang-cl's mode reads MSVC's options, and
# _MSVC_LANG gives the standard that they choose, as MSVC's does.
check_msvc_options() {
    claim=$(grep -oE "Microsoft's compiler builds C\+\+[0-9]+ unless told otherwise: give it \`/std:c\+\+[0-9]+\`, or \`/std:c\+\+[0-9]+\` for examples/[A-Za-z0-9_]+\.cpp" \
        "$work/readme")
    if [ -z "$claim" ]; then
        fail "README.md does not say which standard Microsoft's compiler builds, and how to choose another"
        return
    fi
    if [ "$compiler_name" != clang++ ]; then
        echo "skip - $claim: clang++, whose clang-cl reads MSVC's options, checks it"
        return
    fi
    default=$(printf '%s\n' "$claim" | sed 's/.*builds C++\([0-9]*\) unless.*/\1/')
    # shellcheck disable=SC2016 # backquotes, which mark code in Markdown
    option=$(printf '%s\n' "$claim" | sed 's/.*give it `\([^`]*\)`, or.*/\1/')
    # shellcheck disable=SC2016 # backquotes, which mark code in Markdown
    file_option=$(printf '%s\n' "$claim" | sed 's/.*, or `\([^`]*\)` for.*/\1/')
    file=${claim##* for }
    # The standards that the examples need: the file's, and the highest of
    # the others'.
    file_needs=$(awk -v file="$file" '$1 == file { print $2 }' "$work/needs")
    others_need=$(awk -v file="$file" '$1 != file { print $2 }' "$work/needs" | sort -n | tail -n 1)
    printf '_MSVC_LANG\n' >"$work/msvc.cpp"
    for check in "$default|" "${option#/std:c++}|$option" "${file_option#/std:c++}|$file_option"; do
        wanted=${check%%|*} given=${check#*|}
        # shellcheck disable=SC2086 # no option, or one
        got=$("$compiler" --driver-mode=cl $given /EP "$work/msvc.cpp" 2>&1 | grep -o '^20[0-9]*L')
        if [ "${got%??L}" != "20$wanted" ]; then
            fail "$claim, but clang-cl${given:+ given $given} builds as _MSVC_LANG $got says, not C++$wanted"
            return
        fi
    done
    if [ "${option#/std:c++}" != "$others_need" ] || [ "${file_option#/std:c++}" != "$file_needs" ]; then
        fail "$claim, but the other examples need C++$others_need, and $file C++$file_needs"
    else
        pass "$claim: clang-cl, which reads MSVC's options, builds C++$default without one, and as they say with them"
    fi
}

# check_const_claims: each "In `D` it is the ints" and "In `D` it is the
# pointer itself", D a declaration of arr initialised from an int*: through
# it, what it holds still cannot be changed, and the other can.
check_const_claims() {
    # shellcheck disable=SC2016 # backquotes, which mark code in Markdown
    grep -oE 'In `[^`]*` it is the (ints|pointer itself)' "$work/readme" |
        sed 's/^In `\([^`]*\)` it is the \(.*\)$/\2|\1/' >"$work/const_claims"
    [ -s "$work/const_claims" ] || fail "README.md says of no const what it holds still"
    while IFS='|' read -r held declaration; do
        if [ "$held" = ints ]; then still='arr[0] = 1;' changed='arr = pointer;'; else
            still='arr = pointer;' changed='arr[0] = 1;'
        fi
        printf 'void f(int* pointer)\n{\n    %s = pointer;\n    %s\n}\n' "$declaration" "$still" \
            >"$work/still.cpp"
        printf 'void f(int* pointer)\n{\n    %s = pointer;\n    %s\n}\n' "$declaration" "$changed" \
            >"$work/changed.cpp"
        if compiles 17 "$work/still.cpp"; then
            fail "README.md says that in $declaration it is the $held, but $still compiles through it"
        elif ! compiles 17 "$work/changed.cpp"; then
            fail "README.md says that in $declaration it is the $held, but $changed does not compile through it: $first_error"
        else
            pass "README.md says that in $declaration it is the $held: $still does not compile through it, and $changed does"
        fi
    done <"$work/const_claims"
}

# check_everyday_forms: each "the everyday forms are `D`[, `D`...] and `D`",
# D a parameter arr of a container of ints: through it, the elements can
# be read and counted, and not changed.
check_everyday_forms() {
    # shellcheck disable=SC2016 # backquotes, which mark code in Markdown
    grep -oE 'the everyday forms are `[^`]*`(, `[^`]*`)* and `[^`]*`' "$work/readme" |
        grep -oE '`[^`]*`' | tr -d '`' >"$work/everyday"
    [ -s "$work/everyday" ] || fail "README.md gives no everyday forms of a read-only parameter"
    while IFS= read -r parameter; do
        printf '#include <array>\n#include <vector>\nint f(%s)\n{\n    return arr[0] + static_cast<int>(arr.size());\n}\n' \
            "$parameter" >"$work/reads.cpp"
        printf '#include <array>\n#include <vector>\nvoid f(%s)\n{\n    arr[0] = 1;\n}\n' "$parameter" \
            >"$work/changes.cpp"
        if ! compiles 17 "$work/reads.cpp"; then
            fail "README.md gives $parameter as an everyday form, through which the elements cannot be read: $first_error"
        elif compiles 17 "$work/changes.cpp"; then
            fail "README.md gives $parameter as an everyday form of a read-only parameter, through which arr[0] = 1; compiles"
        else
            pass "README.md gives $parameter as an everyday form: through it the elements are read and counted, and not changed"
        fi
    done <"$work/everyday"
}

# check_library_facts: what README.md says of the library's types, each
# as it stands beside the assertion, as C++17, that proves it.
check_library_facts() {
    while IFS='|' read -r said assertion; do
        printf '#include <array>\n#include <type_traits>\n%s\n' "$assertion" >"$work/fact.cpp"
        if ! grep -qF -- "$said" "$work/readme"; then
            fail "README.md does not say [$said], which $assertion proves"
        elif ! compiles 17 "$work/fact.cpp"; then
            fail "README.md says [$said], but $assertion fails: $first_error"
        else
            pass "README.md says [$said], as $assertion proves"
        fi
    done <<'EOF_FACTS'
`std::array` is an aggregate, with only the constructors that the compiler declares|static_assert(std::is_aggregate_v<std::array<int, 3>>);
`std::array<int, 3>` (from `<array>`), whose elements are part of the object|static_assert(sizeof(std::array<int, 3>) == sizeof(int[3]));
EOF_FACTS
}

# check_span_length: "bundles the pointer and the length, `E`": E, of a
# std::span arr over an array of three, is 3.
check_span_length() {
    # shellcheck disable=SC2016 # backquotes, which mark code in Markdown
    length=$(sed -n 's/.*bundles the pointer and the length, `\([^`]*\)`.*/\1/p' "$work/readme")
    printf '#include <span>\nconstexpr int elements[3] = {5, 7, 11};\nconstexpr std::span<const int> arr(elements);\nstatic_assert(%s == 3);\n' \
        "$length" >"$work/length.cpp"
    if [ -z "$length" ]; then
        fail "README.md does not say what gives a span's length, as [bundles the pointer and the length, \`E\`]"
    elif compiles 20 "$work/length.cpp"; then
        pass "README.md gives a span's length as $length, which is 3 for a span of three elements"
    else
        fail "README.md gives a span's length as $length, which is not 3 for a span of three elements: $first_error"
    fi
}

read_change_claims
for claim in "$work"/claim*; do
    [ -e "$claim" ] && check_change_claim "$claim"
done
# What the claims of warnings above prove, each compiled without a warning
# option, as README.md sums it up before them.
# shellcheck disable=SC2016 # backquotes, which mark code in Markdown
summed='g++ and clang++ warn, unasked, that `sizeof` of such a parameter gives the size of a pointer, and clang++ warns of the division too.'
if grep -qF -- "$summed" "$work/readme"; then
    pass "README.md says, as its claims of warnings prove, [$summed]"
else
    fail "README.md does not say [$summed], which its claims of warnings, compiled without a warning option, prove"
fi
check_header_claims
check_const_claims
check_everyday_forms
check_library_facts
check_span_length
check_standards
check_msvc_options
finish
