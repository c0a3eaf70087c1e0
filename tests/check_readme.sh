#!/bin/sh
# Checks what README.md states against where each fact is stated once, or
# published:
# - the lines it shows first are those the program prints;
# - its lesson quotes main's array as src/main.cpp defines it, gives element
#   0 as the program prints it, and its picture shows the array as the
#   program prints it in the function, and the pointer at the element that
#   it says it holds;
# - each call or declaration of a function of ours that it shows, outside a
#   change it names, stands in a file that its paragraph names;
# - the lesson's table lists each example of the list at the end of
#   examples/CMakeLists.txt, in any order, and gives the last line that each
#   prints;
# - the sizeof numbers of the lesson are those that examples/sizeof_array.cpp
#   prints, for this build's size of a pointer;
# - its table of exit statuses is how CMakeLists.txt states the program ends;
# - what it says of a pipe whose reader is gone is what the program does:
#   natively, SIGPIPE ends it, and with SIGPIPE ignored it reports the
#   failed write as the table says; under wine, it reports it;
# - the CMake it asks for is the one that the build and the presets ask for,
#   and the first Debian release it names as having it has it, as Debian
#   publishes; and the C++ standard it asks for, the build's;
# - the licence it names is LICENSE's;
# - what it says of Microsoft's tools is in Microsoft's published words, and
#   of the decay in the standard's;
# - each name of code and each file of the tree that it names stands in the
#   tree.
#   check_readme.sh SOURCE_DIR OUTPUTS PROGRAM POINTER_SIZE EXAMPLE...
# OUTPUTS is the folder of the files of what each program prints, as
# expected_output() states it; each EXAMPLE is a file of examples/, as the
# list names it. How the program ends is in the environment, as
# tests/run_program.sh reads it, and so are the program's file,
# PROGRAM_FILE, the emulator that runs it where its output ends its lines
# in crlf, PROGRAM_EMULATOR, its words joined by |, and that line end,
# LINE_END (lf or crlf).

set -u
# shellcheck source=tests/checks.sh
. "$(dirname "$0")/checks.sh"

source_dir=$1 outputs=$2 program=$3 pointer_size=$4
shift 4
readme=$source_dir/README.md
expected=$outputs/$program.txt
# README.md on one line, so that a sentence can span lines.
one_line <"$readme" >"$work/text"

# differences A NAME_A B NAME_B: the lines of file A that B lacks, and those
# of B that A lacks, each named by where it is.
differences() {
    diff "$1" "$3" | awk -v a="$2" -v b="$4" '
        sub(/^< /, "") { printf "; only in %s: %s", a, $0 }
        sub(/^> /, "") { printf "; only in %s: %s", b, $0 }'
}

# section HEADING: the lines of README.md under HEADING, up to the next
# heading.
section() {
    awk -v heading="$1" '
        /^(-+|=+)$/ && previous != "" {
            if (inside) { n--; exit }
            if (previous == heading) inside = 1
            previous = ""; next
        }
        /^#+ / { if (inside) exit; if ($0 == heading) inside = 1; previous = ""; next }
        inside { line[++n] = $0 }
        { previous = $0 }
        END { for (i = 1; i <= n; i++) print line[i] }' "$readme"
}

# holds TEXT PHRASE WHAT: that TEXT holds PHRASE, which WHAT describes.
holds() {
    if printf '%s\n' "$1" | grep -qF -- "$2"; then
        pass "README.md says $3: $2"
    else
        fail "README.md does not say $3: $2"
    fi
}

check_lines() {
    awk '/^    / { sub(/^    /, ""); print; block = 1; next } block { exit }' "$readme" >"$work/shown"
    if cmp -s "$expected" "$work/shown"; then
        pass "README.md shows first the lines the program prints"
    else
        fail "README.md does not show first the lines the program prints$(differences \
            "$expected" "what expected_output() states" "$work/shown" README.md)"
    fi
}

# The first paragraph of the lesson quotes main's array, such as
# `int arr[3] = {1, 2, 3}`, as main defines it, and gives element 0 as the
# program prints it in the function and after it; the picture shows the
# array as the program prints it in the function.
check_lesson_of_main() {
    # shellcheck disable=SC2016 # backquotes, which mark code in Markdown
    awk '/^What it shows$/ { getline; inside = 1; next } inside && /^$/ && text { exit }
        inside { text = text " " $0 } END { print text }' "$readme" >"$work/first_paragraph"
    # shellcheck disable=SC2016 # backquotes, which mark code in Markdown
    grep -o '`[^`]* = {[^`]*}`' "$work/first_paragraph" | tr -d '`' >"$work/quotes"
    [ -s "$work/quotes" ] || fail "README.md's lesson does not quote main's array in its first paragraph"
    while IFS= read -r quote; do
        if grep -qF -- "$quote" "$source_dir/src/main.cpp"; then
            pass "README.md's lesson quotes $quote as src/main.cpp has it"
        else
            fail "README.md's lesson quotes $quote, which src/main.cpp does not hold"
        fi
    done <"$work/quotes"
    in_function=$(sed -n '/^in function$/{n;p;q;}' "$expected")
    after_function=$(sed -n '/^after function$/{n;p;q;}' "$expected")
    for claim in "sets element 0 to ${in_function%% *}" "element 0 is still ${after_function%% *}"; do
        if grep -qF -- "$claim" "$work/first_paragraph"; then
            pass "README.md's lesson says that $claim, as the program prints it"
        else
            fail "README.md's lesson does not say that $claim, as the program prints it"
        fi
    done
    pictured=$(sed -n "s/^ *main's arr *|\(.*\)|.*/\1/p" "$readme" | tr -s '| ' '  ' | sed 's/^ //; s/ $//')
    if [ -n "$pictured" ] && [ "$pictured" = "$in_function" ]; then
        pass "README.md's picture shows main's array as $pictured, as the program prints it in the function"
    else
        fail "README.md's picture shows main's array as [$pictured], but the program prints $in_function in the function"
    fi
    # Its pointer points into the cell of the element that it says it holds:
    # the cell of the array's lower border in whose span the ^ stands.
    pointed=$(awk '/^ *main.s arr *[|]/ { getline; border = $0; next }
        border != "" && !caret && index($0, "^") { caret = index($0, "^") }
        match($0, /holding &arr[[][0-9]+[]]/) { held = substr($0, RSTART + 13, RLENGTH - 14) }
        END {
            cell = -1
            for (i = 1; i < caret && i <= length(border); i++) cell += substr(border, i, 1) == "+"
            print cell, held
        }' "$readme")
    if [ "${pointed% *}" = "${pointed#* }" ]; then
        pass "README.md's picture points at element ${pointed#* }, which it says the pointer holds"
    else
        fail "README.md's picture points at element ${pointed% *}, but says the pointer holds &arr[${pointed#* }]"
    fi
}

# The table of examples, in whatever order each lists them; a row that ends
# in a colon and a line gives the last line its example prints.
check_examples() {
    printf '%s\n' "$@" | LC_ALL=C sort >"$work/examples"
    sed -n 's|^    \(examples/[^ ]*\.cpp\)  .*|\1|p' "$readme" | LC_ALL=C sort >"$work/table"
    if cmp -s "$work/examples" "$work/table"; then
        pass "README.md's table of examples lists each example of examples/CMakeLists.txt"
    else
        fail "README.md's table of examples is not the list of examples/CMakeLists.txt$(differences \
            "$work/examples" examples/CMakeLists.txt "$work/table" README.md)"
    fi
    sed -n 's|^    examples/\([^ ]*\)\.cpp  .*: \(.*\)$|\1 \2|p' "$readme" >"$work/rows"
    while read -r example line; do
        printed=$(tail -n 1 "$outputs/$example.txt" 2>/dev/null)
        if [ "$line" = "$printed" ]; then
            pass "README.md's table gives $line as examples/$example.cpp's last line, as examples/CMakeLists.txt states it"
        else
            fail "README.md's table gives $line as examples/$example.cpp's last line, which examples/CMakeLists.txt states as $printed"
        fi
    done <"$work/rows"
}

# sizeof(arr) and the count in main, and the count in the function where a
# pointer is as big as in this build.
check_sizeof_numbers() {
    numbers=$(sed 's/.*: //' "$outputs/sizeof_array.txt" | paste -sd ' ')
    # shellcheck disable=SC2086 # one word a number
    set -- $numbers
    if [ $# -eq 3 ] && grep -qF -- "\`sizeof(arr)\` is $1," "$work/text" && grep -qF -- "counts $2." "$work/text" &&
        grep -qE -- "[^0-9]$3 where (a pointer|it) is ${pointer_size}[ ,.]" "$work/text"; then
        pass "README.md gives the sizeof numbers that examples/sizeof_array.cpp prints where a pointer is $pointer_size bytes: $numbers"
    else
        fail "README.md does not give the sizeof numbers that examples/sizeof_array.cpp prints where a pointer is $pointer_size bytes: $numbers"
    fi
    # Each size of a pointer that it gives is that of the build of its bits,
    # and this build's is among them.
    widths=$(grep -oE -- "where (a pointer|it) is [0-9]+( bytes)?, as in [^.,;]*" "$work/text" |
        sed -E 's/where (a pointer|it) is ([0-9]+)( bytes)?, as in (.*)/\2|\4/')
    wrong=$(printf '%s\n' "$widths" | awk -F '|' 'NF && $2 !~ ("^a " $1 * 8 "-bit build") { print $1 " bytes, as in " $2 }')
    if [ -n "$wrong" ]; then
        fail "README.md gives a pointer's size in a build of other bits: [$wrong]"
    elif ! printf '%s\n' "$widths" | grep -q "^$pointer_size|a $((pointer_size * 8))-bit build"; then
        fail "README.md does not say [where a pointer is $pointer_size bytes, as in a $((pointer_size * 8))-bit build], as it is in this one: [$widths]"
    else
        pass "README.md gives each pointer's size in a build of its bits, this one's among them"
    fi
}

# Its rows, the status and its meaning, are the statuses stated, in their
# order, the second giving the write error as stated, with the program's
# name.
check_exit_statuses() {
    section "Exit status" | sed -n 's/^| \([0-9][0-9]*\) | \(.*\) |$/\1 \2/p' >"$work/statuses"
    listed=$(cut -d ' ' -f 1 "$work/statuses" | paste -sd ' ')
    stated="${STATUS_WRITTEN:?} ${STATUS_WRITE_ERROR:?}"
    stated_error=$(write_error "$program")
    if [ "$listed" != "$stated" ]; then
        fail "README.md's table of exit statuses lists [$listed], where CMakeLists.txt states $stated"
    elif ! sed -n 2p "$work/statuses" | grep -qF -- "\`$stated_error\`"; then
        fail "README.md's table of exit statuses does not give the write error as CMakeLists.txt states it, $stated_error: $(sed -n 2p "$work/statuses")"
    else
        pass "README.md's table of exit statuses gives $stated and the write error as CMakeLists.txt states them"
    fi
}

# The CMake it asks for is the one that the build and the presets ask for;
# and Debian publishes the version of each release's cmake (packages.debian.org):
# the release it names is the first whose cmake is that one or later.
check_cmake_version() {
    asked=$(sed -n 's/.*You need CMake \([0-9.]*\) or later, which Debian \([0-9]*\) and later have.*/\1 \2/p' "$work/text")
    wanted=${asked% *} release=${asked#* }
    build=$(sed -n 's/^cmake_minimum_required(VERSION \([0-9.]*\))$/\1/p' "$source_dir/CMakeLists.txt")
    presets=$(sed -n 's/.*"cmakeMinimumRequired": { "major": \([0-9]*\), "minor": \([0-9]*\), .*/\1.\2/p' \
        "$source_dir/CMakePresets.json")
    first=""
    for published in 11:3.18.4 12:3.25.1 13:3.31.6; do
        if [ -z "$first" ] && [ "$(printf '%s\n' "$wanted" "${published#*:}" | sort -V | head -n 1)" = "$wanted" ]; then
            first=${published%%:*}
        fi
    done
    if [ -z "$asked" ]; then
        fail "README.md does not say which CMake it needs, as \"You need CMake X or later, which Debian N and later have\""
    elif [ "$wanted" != "$build" ] || [ "$wanted" != "$presets" ]; then
        fail "README.md asks for CMake $wanted, where CMakeLists.txt asks for $build and CMakePresets.json for $presets"
    elif [ "$release" != "$first" ]; then
        fail "README.md says Debian $release and later have CMake $wanted, where Debian publishes $first as the first that has it"
    else
        pass "README.md asks for CMake $wanted, as the build and the presets do, which Debian $release is the first to have"
    fi
}

check_minimum_standard() {
    minimum_standard "$source_dir" README.md || return 0
    holds "$(section "Quick start" | one_line)" "a C++$minimum compiler" \
        "what standard the build asks of a compiler, as CMakeLists.txt does"
}

check_licence() {
    licence=$(head -n 1 "$source_dir/LICENSE")
    holds "$(section Licence | one_line)" "released under the $licence" "what LICENSE says of the licence"
}

# Microsoft's published words for what README.md has a Windows user do:
# Get-FileHash came with Windows PowerShell 4.0, gives SHA256 unless told
# otherwise, in uppercase ("Get-FileHash", Microsoft Learn); -eq compares
# text whatever its case (about_Comparison_Operators); Explorer's menu
# names Extract All, and a file's Open with.
check_microsoft_words() {
    windows=$(section "### For Windows" | one_line)
    holds "$windows" "In PowerShell 4 and later" "which PowerShell has Get-FileHash"
    holds "$windows" "\`Get-FileHash\` computes SHA-256 unless told otherwise and gives it in uppercase" \
        "what Get-FileHash gives"
    holds "$windows" "PowerShell's \`-eq\` compares text whatever its case" "what -eq compares"
    holds "$windows" "Explorer's Extract All" "Explorer's name of unpacking"
    holds "$windows" "in Explorer, type \`cmd\` into the folder's address bar and press Enter" \
        "Explorer's way to open Command Prompt in a folder, where the lines below find the files"
    holds "$windows" "right-click the file, Open with, Notepad" "Explorer's name of opening with"
}

# A pipe whose reader is gone before the program writes: the FIFO is
# opened for reading and writing at once, so that no open waits, and then
# the reading end is closed.
# What the lesson says an array decays to, in the words of the standard,
# which gives the conversion's result ([conv.array]) as "a pointer to the
# first element of the array".
check_standard_words() {
    decays=$(one_line <"$readme" | grep -o 'decays to a pointer to [a-z ]*' | sort -u)
    if [ "$decays" = "decays to a pointer to its first element" ]; then
        pass "README.md says that the array $decays, as the standard gives the conversion"
    else
        fail "README.md says that the array [$(printf '%s' "$decays" | paste -sd '|' -)], where the standard gives the conversion's result as a pointer to the first element of the array"
    fi
    # And the comment of main's call, which README.txt shows too.
    said=$(sed -n 's|^ *// \{0,1\}||p' "$source_dir/src/main.cpp" | one_line)
    case $said in
    *"The array decays to a pointer to arr[0]:"*)
        pass "src/main.cpp's comment says that the array decays to a pointer to arr[0], as the standard gives the conversion" ;;
    *) fail "src/main.cpp's comment does not say [The array decays to a pointer to arr[0]:], as the standard gives the conversion's result, a pointer to the first element of the array" ;;
    esac
}

check_reader_gone() {
    text=$(section "Exit status" | one_line)
    linux="SIGPIPE ends the program on Linux"
    ignored="with SIGPIPE ignored, the failed write is reported as above"
    windows="Windows has no such signal: there the failed write is reported as above"
    holds "$text" "$linux" "what a pipe whose reader is gone does on Linux"
    holds "$text" "$ignored" "what it does where SIGPIPE is ignored"
    holds "$text" "$windows" "what it does on Windows"
    if ! mkfifo "$work/pipe"; then
        fail "no FIFO can be made in $work, to try the program on a pipe whose reader is gone"
        return
    fi
    # shellcheck disable=SC2094 # both ends of the FIFO, on purpose
    exec 4<>"$work/pipe" 5>"$work/pipe" 4<&-
    if [ "${LINE_END:?}" = crlf ]; then
        # The emulator's words, split at each |, and no pattern expanded.
        # shellcheck disable=SC2086
        (set -f && IFS='|' && exec ${PROGRAM_EMULATOR:?} "${PROGRAM_FILE:?}") >&5 \
            2>"$work/reader_gone.err"
        reader_gone "$?" "$windows" ".+"
    else
        "${PROGRAM_FILE:?}" >&5 2>"$work/reader_gone.err"
        status=$?
        if [ "$status" -eq $((128 + 13)) ]; then
            pass "README.md says \"$linux\", and it does: exit status $status"
        else
            fail "README.md says \"$linux\", but the program ends with status $status"
        fi
        (trap '' PIPE && exec "$PROGRAM_FILE") >&5 2>"$work/reader_gone.err"
        reader_gone "$?" "$ignored" "Broken pipe"
    fi
    exec 5>&-
}

# reader_gone STATUS SAID REASON: that the program, which ended with STATUS
# on a pipe whose reader is gone, reported the failed write as the table
# says, with REASON, a pattern, as README.md SAID.
reader_gone() {
    line=$(tr -d '\r' <"$work/reader_gone.err")
    pattern=$(write_error "$program" REASON | sed 's/[]\\.*^$[+?(){}|]/\\&/g; s/REASON/'"$3"'/')
    if [ "$1" -eq "${STATUS_WRITE_ERROR:?}" ] && printf '%s\n' "$line" | grep -qxE -- "$pattern"; then
        pass "README.md says \"$2\", and so it is: status $1, and [$line]"
    else
        fail "README.md says \"$2\", but the program ends with status $1, saying [$line], where the table gives status $STATUS_WRITE_ERROR and $(write_error "$program")"
    fi
}

# What the lesson shows of a function of ours, a call or a declaration, or
# a clang-tidy check that the code names, is in the code: outside a change
# that it names, which README.md.claims checks, each such code stands as it
# is in a file that its paragraph names.
check_code_shown() {
    functions=$(sed -n 's/^[A-Za-z].*[ *&]\([a-z_][a-z0-9_]*\)(.*/\1/p' \
        "$source_dir"/src/*.cpp "$source_dir"/src/*.hpp "$source_dir"/examples/*.cpp |
        sort -u | paste -sd '|' -)
    tidy_check='^(abseil|android|boost|bugprone|cert|clang-analyzer|concurrency|cppcoreguidelines|darwin|fuchsia|google|hicpp|linuxkernel|llvm|llvmlibc|misc|modernize|mpi|objc|openmp|performance|portability|readability|zircon)-[a-z0-9.-]+$'
    awk '/^$/ { if (text != "") print text; text = ""; next }
        { text = text " " $0 }
        END { if (text != "") print text }' "$readme" >"$work/paragraphs"
    while IFS= read -r paragraph; do
        files=$(printf '%s\n' "$paragraph" | grep -oE '(src|examples)/[a-z_]+\.(cpp|hpp)' | sort -u)
        # shellcheck disable=SC2016 # backquotes, which mark code in Markdown
        printf '%s\n' "$paragraph" | sed 's/\. /.\n/g' | grep -v 'change `' | grep -o '`[^`]*`' |
            tr -d '`' | grep -E "(^|[^A-Za-z0-9_])($functions)\(|$tidy_check" >"$work/shown_code"
        # "`F` takes an `P`": F is declared with the parameter P, on a line
        # of a declaration, F(P), not in a call or a string.
        # shellcheck disable=SC2016 # backquotes, which mark code in Markdown
        printf '%s\n' "$paragraph" | grep -oE '`[a-z_][a-z0-9_]*` takes an? `[^`]*`' |
            sed -E 's/^`([^`]*)` takes an? `([^`]*)`$/declared \1(\2)/' >>"$work/shown_code"
        while IFS= read -r code; do
            holder="" lines='.'
            case $code in declared\ *) code=${code#declared } lines='^[A-Za-z][^"]*$' ;; esac
            for file in $files; do
                if [ -z "$holder" ] && grep -F -- "$code" "$source_dir/$file" | grep -q -- "$lines"; then
                    holder=$file
                fi
            done
            if [ -n "$holder" ]; then
                pass "README.md shows $code, which $holder, that its paragraph names, holds"
            else
                fail "README.md shows $code, which no file that its paragraph names holds: [$(printf '%s\n' "$files" | paste -sd ' ' -)]"
            fi
        done <"$work/shown_code"
    done <"$work/paragraphs"
}

# What the comments of the program and of each example say of its elements
# after the call, beside the lines it prints: "these [still] read A B C
# after the call", its last line; "[its change] is still here after", a
# last line that differs from the one before the call; and where the two
# are the same, that its argument, taken by value, is copied.
check_comments_of_outcome() {
    for source in "$source_dir/src/main.cpp" "$@"; do
        case $source in
        */src/main.cpp) name=$program ;;
        *) name=${source##*/} name=${name%.cpp} source=$source_dir/$source ;;
        esac
        [ -f "$outputs/$name.txt" ] || continue
        before=$(sed -n 2p "$outputs/$name.txt")
        after=$(tail -n 1 "$outputs/$name.txt")
        comments=$(sed -n 's|^ *// \{0,1\}||p' "$source" | one_line)
        read_after=$(printf '%s\n' "$comments" | sed -n 's/.*these \(still \)\{0,1\}read \([0-9 ]*[0-9]\) after the call.*/\2/p')
        if [ -n "$read_after" ] && [ "$read_after" != "$after" ]; then
            fail "${source#"$source_dir/"} says its elements still read $read_after after the call, where it prints $after"
        elif [ -n "$read_after" ]; then
            pass "${source#"$source_dir/"} says its elements still read $read_after after the call, as it prints"
        fi
        # A function whose change the caller does not see got a copy, and the
        # comment says so: taken by value, it is copied.
        case $comments in
        *"by value, it is copied"* | *"taken by value is copied"*) copied=yes ;;
        *) copied=no ;;
        esac
        if [ "$after" = "$before" ] && [ "$copied" = no ]; then
            fail "${source#"$source_dir/"} does not say that its argument, taken by value, is copied, where it prints $after before and after the call"
        elif [ "$after" != "$before" ] && [ "$copied" = yes ]; then
            fail "${source#"$source_dir/"} says that its argument, taken by value, is copied, where it prints $before, then $after"
        elif [ "$copied" = yes ]; then
            pass "${source#"$source_dir/"} says that its argument, taken by value, is copied, as it prints $after before and after"
        fi
        case $comments in
        *"is still here after"*)
            if [ "$after" = "$before" ]; then
                fail "${source#"$source_dir/"} says the change is still here after the call, where it prints $after before and after"
            else
                pass "${source#"$source_dir/"} says the change is still here after the call, as it prints $before, then $after"
            fi
            ;;
        esac
    done
}

check_lines
check_lesson_of_main
check_comments_of_outcome "$@"
check_code_shown
check_examples "$@"
check_sizeof_numbers
check_exit_statuses
check_reader_gone
check_cmake_version
check_minimum_standard
check_licence
check_microsoft_words
check_standard_words
names_stand "$readme" "$source_dir"
files_stand "$readme" "$source_dir"
finish
