#!/bin/sh
# Checks that the recipes of HACKING.md name code that is where they say:
# in each paragraph of its Recipes, each code that is not a path stands, as
# a word of its own, in a file that the paragraph names. NAME stands for
# any name, in a path and in code alike. And that the write error it gives
# is the one CMakeLists.txt states, the minimum standard the one the build
# asks for, that each name of code, and each file of the tree, that
# HACKING.md names stands in the tree, that each library that its layout
# names is of the kind it says, that its inventory has a row for each
# test of BUILD_DIR, whose tests run natively or under wine, and marks none
# of them as run only where they do not, that the recipe for an example
# runs the tests that it says it runs, and that the commands it says stop
# at their match do.
#   check_hacking.sh SOURCE_DIR PROGRAM BUILD_DIR natively|under-wine
# How PROGRAM ends is in the environment, as tests/run_program.sh reads it.

set -u
# shellcheck source=tests/checks.sh
. "$(dirname "$0")/checks.sh"

source_dir=$1 program=$2 build_dir=$3 runs=$4

# Each paragraph of the Recipes, a list's items apart, on a line of its
# own; the blocks of commands, which CI runs, are left out.
awk '/^## / { recipes = ($0 == "## Recipes") ; next }
    !recipes { next }
    /^```/ { fenced = !fenced; next }
    fenced { next }
    /^$/ || /^[0-9]+\. / { if (text != "") print text; text = "" }
    /^$/ { next }
    { text = text " " $0 }
    END { if (text != "") print text }' "$source_dir/HACKING.md" >"$work/paragraphs"
if [ ! -s "$work/paragraphs" ]; then
    fail "HACKING.md has no Recipes"
    finish
fi

checked=0
while IFS= read -r paragraph; do
    # shellcheck disable=SC2016 # backquotes, which mark code in Markdown
    printf '%s\n' "$paragraph" | grep -o '`[^`]*`' | tr -d '`' >"$work/code"
    grep -E '^[A-Za-z0-9_.]+/[A-Za-z0-9_./]+$' "$work/code" >"$work/paths"
    [ -s "$work/paths" ] || continue
    files=$(while read -r path; do
        for file in "$source_dir"/$(printf '%s' "$path" | sed 's/NAME/*/g'); do
            [ -f "$file" ] && printf '%s\n' "$file"
        done
    done <"$work/paths")
    grep -vxF -f "$work/paths" "$work/code" >"$work/words"
    while IFS= read -r code; do
        # As a pattern: its special characters escaped, NAME any name.
        pattern=$(printf '%s' "$code" | sed 's/[]\\.*^$+?(){}|[]/\\&/g; s/NAME/[A-Za-z0-9_]+/g')
        pattern="(^|[^A-Za-z0-9_])$pattern([^A-Za-z0-9_]|\$)"
        holder=$(printf '%s\n' "$files" | while read -r file; do
            if grep -qE -- "$pattern" "$file"; then printf '%s\n' "${file#"$source_dir/"}"; fi
        done | head -n 1)
        checked=$((checked + 1))
        if [ -n "$holder" ]; then
            pass "HACKING.md's recipe names $code, which $holder holds"
        else
            fail "HACKING.md's recipe names $code, which none of $(paste -sd ' ' "$work/paths") holds"
        fi
    done <"$work/words"
done <"$work/paragraphs"
[ "$checked" -gt 0 ] || fail "HACKING.md's Recipes name no code in the files they name"

# Each write error it gives, in backquotes, is the one stated: what it
# gives of the program's that ends in REASON.
stated_error=$(write_error "$program")
# shellcheck disable=SC2016 # backquotes, which mark code in Markdown
grep -o '`[^`]*REASON`' "$source_dir/HACKING.md" | tr -d '`' | grep -F -- "$program" | sort -u \
    >"$work/write_errors"
if [ ! -s "$work/write_errors" ]; then
    fail "HACKING.md gives no write error, as CMakeLists.txt states it: $stated_error"
fi
while IFS= read -r given; do
    if [ "$given" = "$stated_error" ]; then
        pass "HACKING.md gives the write error as CMakeLists.txt states it: $given"
    else
        fail "HACKING.md gives the write error as $given, where CMakeLists.txt states $stated_error"
    fi
done <"$work/write_errors"

# The C++ standard it gives as the minimum is the one the build asks for.
if ! minimum_standard "$source_dir" HACKING.md; then
    :
elif one_line <"$source_dir/HACKING.md" | grep -qF "C++$minimum is the minimum."; then
    pass "HACKING.md gives C++$minimum as the minimum, as CMakeLists.txt asks for it"
else
    fail "HACKING.md does not give C++$minimum as the minimum, as CMakeLists.txt asks for it"
fi

# The kind of each library that the layout names, as this build made it:
# the archive of a static one, the shared object or DLL of a shared one, or
# neither, for objects alone.
sed -n 's|^src/\([a-z_]*\)\.\* .* an\{0,1\} \([a-z]*\) library .*|\1 \2|p' "$source_dir/HACKING.md" >"$work/libraries"
while read -r library kind; do
    made=object
    [ -z "$(find "$build_dir" -name "lib$library.a" -print)" ] || made=static
    [ -z "$(find "$build_dir" \( -name "lib$library.so*" -o -name "lib$library.dll" \) -print)" ] ||
        made=shared
    if [ "$kind" = "$made" ]; then
        pass "HACKING.md says src/$library.* is a library of the kind $kind, as this build made it"
    else
        fail "HACKING.md says src/$library.* is a library of the kind $kind, where this build made it $made"
    fi
done <"$work/libraries"
[ -s "$work/libraries" ] || fail "HACKING.md's layout does not say what kind of library a file of src/ is"

# Each test of this build, as CTest's files of it name them (those that
# GoogleTest's discovery wrote among them), but the fixtures that start and
# stop what tests share, has its row in the inventory: a pattern of its
# first column, where NAME and * stand for any name, and a name without a
# dot is the one before it in the row with its last part replaced.
find "$build_dir" \( -name CTestTestfile.cmake -o -name '*_tests.cmake' \) -type f \
    -exec cat {} + >"$work/ctest_files"
sed -n 's/^ *add_test(\[=\[\([^]]*\)\]=\].*/\1/p' "$work/ctest_files" | sort -u >"$work/tests"
sed -n 's/^ *set_tests_properties(\[=\[\([^]]*\)\]=\] PROPERTIES .*FIXTURES_\(SETUP\|CLEANUP\) .*/\1/p' \
    "$work/ctest_files" | sort -u >"$work/fixtures"
# shellcheck disable=SC2016 # backquotes, which mark code in Markdown
# Each pattern is on a line of its own, after where its mark says it runs,
# the words that open the parentheses after it: natively, under wine, or
# anywhere.
awk '/^### / { inventory = ($0 == "### What each check is for"); next }
    inventory && /^\| `/ {
        cell = substr($0, 3); cell = substr(cell, 1, index(cell, " | ") - 1)
        previous = ""
        while (match(cell, /`[^`]*`( \([^)]*\))?/)) {
            name = substr(cell, RSTART + 1, RLENGTH - 1); cell = substr(cell, RSTART + RLENGTH)
            mark = "anywhere"
            if (name ~ /` \(natively/) mark = "natively"
            if (name ~ /` \(under wine/) mark = "under-wine"
            sub(/`.*/, "", name)
            if (name !~ /\./ && previous ~ /\./) { sub(/[^.]*$/, "", previous); name = previous name }
            previous = name
            gsub(/NAME/, "*", name); print mark, name
        }
    }' "$source_dir/HACKING.md" >"$work/marked_rows"
cut -d ' ' -f 2- "$work/marked_rows" >"$work/rows"
if [ ! -s "$work/tests" ]; then
    fail "$build_dir holds no test that CTest's files name: is it a build with tests?"
elif [ ! -s "$work/rows" ]; then
    fail "HACKING.md has no inventory, What each check is for, of the tests"
else
    tests_count=0 rowless=""
    while IFS= read -r test_name; do
        ! grep -qxF -- "$test_name" "$work/fixtures" || continue
        tests_count=$((tests_count + 1))
        row_found=""
        while IFS= read -r row; do
            # shellcheck disable=SC2254 # the row is a pattern
            case $test_name in $row) row_found=1 && break ;; esac
        done <"$work/rows"
        [ -n "$row_found" ] || rowless="$rowless $test_name"
    done <"$work/tests"
    if [ -n "$rowless" ]; then
        fail "HACKING.md's inventory, What each check is for, has no row for the test(s)$rowless of $build_dir"
    else
        pass "HACKING.md's inventory has a row for each of the $tests_count tests of this build"
    fi
    # No test of this build is one that a row marks as run only elsewhere.
    if [ "$runs" = natively ]; then elsewhere=under-wine; else elsewhere=natively; fi
    misplaced=""
    while read -r mark row; do
        [ "$mark" = "$elsewhere" ] || continue
        while IFS= read -r test_name; do
            # shellcheck disable=SC2254 # the row is a pattern
            case $test_name in $row) misplaced="$misplaced $test_name" ;; esac
        done <"$work/tests"
    done <"$work/marked_rows"
    if [ -n "$misplaced" ]; then
        fail "HACKING.md's inventory marks$misplaced as run $(echo "$elsewhere" | tr - ' ') alone, but this build runs them $(echo "$runs" | tr - ' ')"
    else
        pass "HACKING.md's inventory marks no test of this build, which runs them $(echo "$runs" | tr - ' '), as run elsewhere alone"
    fi
fi

# The recipe for an example runs, as its step says, the example's tests
# and those of README.md: its ctest -R selects every test of this build
# named examples.* or README.md*. CTest reads -R as grep -E does a pattern
# this simple.
filter=$(awk -v q="'" '$0 == "Add an example:" { recipe = 1 }
    recipe && match($0, "ctest --preset [a-z]+ -R " q "[^" q "]*" q) {
        filter = substr($0, RSTART, RLENGTH - 1); sub("^[^" q "]*" q, "", filter)
        print filter; exit
    }' "$source_dir/HACKING.md")
grep -E '^(examples\.|README\.md)' "$work/tests" >"$work/recipe_tests"
left_out=$(grep -vE -- "${filter:-^$}" "$work/recipe_tests" | paste -sd ' ' -)
if [ -z "$filter" ]; then
    fail "HACKING.md's recipe for an example runs no ctest --preset dev -R 'FILTER' for its tests and those of README.md"
elif [ -n "$left_out" ]; then
    fail "HACKING.md's recipe for an example runs ctest -R '$filter', which leaves out $left_out, of the example's tests and those of README.md that its step says it runs"
else
    pass "HACKING.md's recipe for an example runs ctest -R '$filter', which selects the examples' tests and those of README.md"
fi

# The lists that the recipe gives a function that takes any length try it
# on more elements than main's three, in examples/CMakeLists.txt, and those
# it gives the others on three alone.
# shellcheck disable=SC2016 # backquotes and ${}, which the recipe shows
lists=$(one_line <"$source_dir/HACKING.md" |
    sed -n 's/.*`${\([a-z_]*\)}` or `${\([a-z_]*\)}`, or `${\([a-z_]*\)}` or `${\([a-z_]*\)}` where it takes any length.*/\1 \2 \3 \4/p')
if [ -z "$lists" ]; then
    fail "HACKING.md's recipe for an example does not give its lists of tries as [\`\${A}\` or \`\${B}\`, or \`\${C}\` or \`\${D}\` where it takes any length]"
fi
at=0
for list in $lists; do
    at=$((at + 1))
    longer=$(sed -n "s/^set($list \(.*\))\$/\1/p" "$source_dir/examples/CMakeLists.txt" | grep -cE '"[0-9-]+( [0-9-]+){3,}"')
    definition=$(grep -c "^set($list " "$source_dir/examples/CMakeLists.txt")
    if [ "$definition" -ne 1 ]; then
        fail "HACKING.md's recipe names \${$list}, which examples/CMakeLists.txt does not set once"
    elif [ "$at" -le 2 ] && [ "$longer" -ne 0 ]; then
        fail "HACKING.md's recipe gives \${$list} to a function that takes three elements, but it tries more (examples/CMakeLists.txt)"
    elif [ "$at" -gt 2 ] && [ "$longer" -eq 0 ]; then
        fail "HACKING.md's recipe gives \${$list} to a function that takes any length, but it tries three elements alone (examples/CMakeLists.txt)"
    else
        pass "HACKING.md's recipe gives \${$list} to a function that takes $([ "$at" -le 2 ] && echo three elements || echo any length), as it tries"
    fi
done

# The Windows build packs the zip alone, as the table of the presets says;
# the source package is the native release's.
if [ "$runs" = under-wine ]; then
    kinds=$(awk '{ print $1 }' "$build_dir/packages.txt" | paste -sd ' ' -)
    # shellcheck disable=SC2016 # backquotes, which mark code in Markdown
    if ! grep -qF '| `windows` | 32-bit Windows build, tested under wine, packed as the zip;' "$source_dir/HACKING.md"; then
        fail "HACKING.md's table of the presets does not say that the windows build is packed as the zip"
    elif [ "$kinds" = zip ]; then
        pass "the Windows build packs the zip alone, as HACKING.md's table of the presets says"
    else
        fail "the Windows build packs [$kinds], where HACKING.md's table of the presets says it is packed as the zip (packaging/CMakeLists.txt)"
    fi
fi

# Each command that HACKING.md says stops at its match, so that the one
# before it in a pipeline ends with SIGPIPE, does: given far more lines
# than a pipe holds, the first of which matches, it ends the writer so.
stoppers=$(one_line <"$source_dir/HACKING.md" |
    sed -n 's/.* a \(.*\) or a \([a-z]*\) that stops at its match .*/\1|\2/p')
if [ -z "$stoppers" ]; then
    fail "HACKING.md does not say which commands stop at their match, as in [a grep -q or a head that stops at its match]"
fi
printf '%s\n' "$stoppers" | tr '|' '\n' >"$work/stoppers"
while IFS= read -r stopper; do
    [ -n "$stopper" ] || continue
    case $stopper in
    grep*) pattern=1 ;;
    *) pattern="" ;;
    esac
    # shellcheck disable=SC2086 # the command and its options, as words
    status=$( (seq 1 1000000; echo $? >"$work/writer") | $stopper $pattern >/dev/null; cat "$work/writer")
    # 141 is SIGPIPE's end; where SIGPIPE is ignored, the write fails.
    if [ "$status" != 0 ]; then
        pass "HACKING.md's $stopper stops at its match, ending the command before it, with status $status"
    else
        fail "HACKING.md says $stopper stops at its match, but the command before it ends with status $status, having written all"
    fi
done <"$work/stoppers"

names_stand "$source_dir/HACKING.md" "$source_dir"
files_stand "$source_dir/HACKING.md" "$source_dir"
finish
