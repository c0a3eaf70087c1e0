#!/bin/sh
# Checks the zip's README.txt, which its reader opens in Notepad: plain
# ASCII text in CRLF line ends, titled with its release, that shows first
# the lines the program prints, and how to run it on its first screen,
# names only the Windows releases that the exe supports, names what Windows
# shows in Microsoft's published words, and holds the lesson of README.md
# whole, and the code of the program and then of each example, in the order
# of the lesson's table, as it is.
#   check_readme_txt.sh README.txt EXPECTED SOURCE_DIR BEGIN END INDENT SUPPORTED
# README.txt is the one in the folder of the build that wrote it; EXPECTED
# is the file of the lines the program prints; BEGIN and END are
# the marks of the lesson in README.md, and INDENT what README.txt puts
# before each line of code, as cmake/readme_txt.cmake, which writes it, has
# them; SUPPORTED is the names of the Windows releases that the exe
# supports, NAME|NAME..., as src/windows/resources.cmake gives them; how
# the program ends is in the environment, as tests/run_program.sh reads it.

set -u
# shellcheck source=tests/checks.sh
. "$(dirname "$0")/../tests/checks.sh"
untranslated

readme=$1 expected=$2 source_dir=$3 begin=$4 end=$5 indent=$6 supported=$7

if ! grep -qv "$(printf '\r')\$" "$readme" && tail -c 2 "$readme" | od -An -c | grep -q '\\r  *\\n'; then
    pass "README.txt ends every line in CRLF"
else
    fail "README.txt has lines that do not end in CRLF"
fi
if ! grep -q "$(printf '[^\t\r -~]')" "$readme"; then
    pass "README.txt is ASCII"
else
    fail "README.txt is not ASCII: $(grep -n "$(printf '[^\t\r -~]')" "$readme" | head -n 3)"
fi
# Notepad wraps a longer line at a window's width, code and all.
long=$(tr -d '\r' <"$readme" | grep -nE '^.{81}')
if [ -z "$long" ]; then
    pass "README.txt has no line longer than 80 columns"
else
    fail "README.txt has lines longer than 80 columns: $long"
fi
markdown=$(grep -nE '`|\]\(|<!--|^#|\*\*|^\|' "$readme")
if [ -z "$markdown" ]; then
    pass "README.txt has no Markdown syntax"
else
    fail "README.txt has Markdown syntax: $markdown"
fi

# Its title names the release that it comes in, as the build that wrote it
# has the project, and Notepad shows it underlined, the line's width.
build_dir=$(dirname "$readme")
release="$(cached "$build_dir" CMAKE_PROJECT_NAME) $(cached "$build_dir" CMAKE_PROJECT_VERSION)"
underline=$(printf '%s' "$release" | tr '[:print:]' '=')
title=$(head -n 2 "$readme" | tr -d '\r' | paste -sd '|' -)
if [ "$title" = "$release|$underline" ]; then
    pass "README.txt's title is the release it comes in, $release, underlined"
else
    fail "README.txt's title is [$title], not the release it comes in, $release, underlined with = (cmake/readme_txt.cmake)"
fi

# Its first indented block is what the program prints.
tr -d '\r' <"$readme" | awk -v indent="$indent" '
    index($0, indent) == 1 { print substr($0, length(indent) + 1); block = 1; next }
    block { exit }' >"$work/shown"
if cmp -s "$expected" "$work/shown"; then
    pass "README.txt shows first the lines the program prints"
else
    fail "README.txt does not show first the lines the program prints: $(diff "$expected" "$work/shown")"
fi

# How to run the program is on the first screen: the steps 1 to 3 end by
# line 25, within the 33 lines that wine's Notepad shows as it opens on a
# screen of 1366 by 768, and no C++ comes before them.
tr -d '\r' <"$readme" >"$work/text"
steps_end=$(awk '/^ 3\. / { three = 1 } three && /^$/ { print NR - 1; exit }' "$work/text")
if ! grep -q '^ 1\. ' "$work/text" || ! grep -q '^ 2\. ' "$work/text" || [ -z "$steps_end" ]; then
    fail "README.txt has no steps 1 to 3 that tell how to run the program"
elif [ "$steps_end" -gt 25 ]; then
    fail "README.txt's steps to run the program end on line $steps_end, past the first screen's 25"
elif head -n "$steps_end" "$work/text" | grep -qE '[;{}]|#include|std::'; then
    fail "README.txt shows C++ before its steps to run the program: $(head -n "$steps_end" "$work/text" | grep -E '[;{}]|#include|std::')"
else
    pass "README.txt's steps to run the program end on line $steps_end, on the first screen, before any C++"
fi
# The lesson of README.md, and the line of README.txt where it begins, its
# first line with backquotes made single quotes.
awk -v begin="$begin" -v end="$end" '
    index($0, end) == 1 { exit }
    lesson { print }
    index($0, begin) == 1 { opening = 1 }
    opening && /-->/ { opening = 0; lesson = 1 }' "$source_dir/README.md" >"$work/lesson"
first=$(grep -m 1 . "$work/lesson" | tr '`' "'")
lesson_line=$(grep -nxF -- "$first" "$work/text" | head -n 1 | cut -d: -f1)

# A Windows release that it names is one that the exe supports, so that
# advice for a release that is dropped goes with it; and it names it before
# the lesson, where the reader who runs the exe reads of Windows' warnings.
# A release is named by its number or its name, alone or in a list after
# one "Windows": "Windows 8 and later", "Windows Vista, 7 and 8".
printf '%s\n' "$supported" | tr '|' '\n' | sed 's/ and /\n/g' >"$work/supported"
release_name='([0-9]+(\.[0-9]+)?|XP|Vista|ME|NT( [0-9]+\.[0-9]+)?|RT|Server [0-9]+( R2)?)'
grep -noE "Windows $release_name((,| and|, and) $release_name)*" "$work/text" |
    sed 's/^\([0-9]*\):Windows /\1:/; s/, and /\n/g; s/, /\n/g; s/ and /\n/g' |
    awk -F: 'NF > 1 { line = $1; print; next } { print line ":" $0 }' >"$work/named"
while IFS=: read -r line release; do
    if ! grep -qxF "$release" "$work/supported"; then
        fail "README.txt names Windows $release on line $line, which the exe does not support (src/windows/resources.cmake); its text is doc/README.txt.in's"
    elif [ -n "$lesson_line" ] && [ "$line" -ge "$lesson_line" ]; then
        fail "README.txt names Windows $release on line $line, after its lesson begins on line $lesson_line"
    else
        pass "README.txt names Windows $release on line $line, before its lesson, and the exe supports it"
    fi
done <"$work/named"

# Where a pipe's reader is gone, the exe ends as the suite's
# stdout_reader_gone expects of it under wine: with the write error's status,
# as the environment gives it, since Windows has no SIGPIPE.
gone="Output into a pipe whose reading program has already ended also gives status ${STATUS_WRITE_ERROR:?};"
if one_line <"$readme" | grep -qF "$gone"; then
    pass "README.txt gives a pipe whose reader is gone the write error's status, $STATUS_WRITE_ERROR"
else
    fail "README.txt does not say [$gone], where the exe ends so under wine (doc/README.txt.in, ${ENDING_STATED_IN:?})"
fi

# What Windows shows its user, which README.txt has them click or read, in
# the words Microsoft publishes: Explorer's Extract All and Extract, and a
# file's Properties and the Unblock on their first tab, General; SmartScreen's "Windows protected
# your PC", with its More info and Run anyway; Windows 7's "Open File -
# Security Warning", that the publisher could not be verified, with its Run;
# Windows Security's App & browser control and its Smart
# App Control settings; and PowerShell's $LASTEXITCODE. And the releases
# that show each, as Microsoft publishes them: SmartScreen's window from
# Windows 8 on, the Security Warning before, and Smart App Control in
# Windows 11 alone; Explorer's address bar, which opens Command Prompt in
# the folder it shows. And what Microsoft publishes of them: files unpacked
# from a blocked zip are blocked, so it is unblocked before; Smart App
# Control offers no way past it, however the program is started.
one_line <"$readme" >"$work/one_line"
for published in "Extract All, Extract" "choose Properties, tick or click Unblock, and click OK." \
    "Windows protected your PC" \
    "Click More info, then Run anyway" "Open File - Security Warning" \
    "the publisher could not be verified: click Run." "Windows Security" \
    "App & browser control, Smart App Control settings" "\$LASTEXITCODE" \
    "On Windows 8 and later it is a blue window, \"Windows protected your PC\"" \
    "On Windows 7 it is \"Open File - Security Warning\"" "Windows 11 may also have Smart App Control" \
    "(or the zip, before you unpack it)" \
    "Click the address bar at the top, type cmd and press Enter. A Command Prompt window opens in that folder." \
    "it offers no Run anyway: started from Command Prompt, the program is blocked as well."; do
    if grep -qF -- "$published" "$work/one_line"; then
        pass "README.txt says what Windows shows or does as Microsoft publishes it: $published"
    else
        fail "README.txt does not say what Windows shows or does as Microsoft publishes it: $published (doc/README.txt.in)"
    fi
done

# words FILE: FILE's words, letters and digits alone, on one line, so that
# how a line is wrapped or code is marked does not count.
words() {
    tr -cs 'A-Za-z0-9' ' ' <"$1" | sed 's/^ //; s/ $//'
}
lesson=$(words "$work/lesson")
if [ -z "$lesson" ]; then
    fail "README.md has no lesson between its marks"
else
    case " $(words "$readme") " in
    *" $lesson "*) pass "README.txt holds the lesson of README.md whole" ;;
    *) fail "README.txt does not hold the lesson of README.md whole" ;;
    esac
fi
# Its code marked as README.md's lesson marks it, in the quotes that plain
# text has.
# shellcheck disable=SC2016 # backquotes, which mark code in Markdown
one_line <"$work/lesson" | grep -o '`[^`]*`' | tr '`' "'" | sort -u >"$work/code_spans"
unmarked=""
while IFS= read -r span; do
    grep -qF -- "$span" "$work/one_line" || unmarked="$unmarked $span"
done <"$work/code_spans"
if [ ! -s "$work/code_spans" ]; then
    fail "README.md's lesson marks no code"
elif [ -z "$unmarked" ]; then
    pass "README.txt marks the lesson's code in quotes, as README.md marks it"
else
    fail "README.txt does not mark the lesson's code in quotes, as README.md marks it:$unmarked"
fi

# Each file as README.txt shows it: its path, a blank line, and its lines
# indented, blank lines left blank.
readme_text=$(cat "$readme")
not_shown=""
for source in "$source_dir"/src/*.cpp "$source_dir"/src/*.hpp "$source_dir"/examples/*.cpp; do
    path=${source#"$source_dir/"}
    code=$(awk -v indent="$indent" '{ print ($0 == "" ? "" : indent $0) "\r" }' "$source")
    case $readme_text in
    *"$path:$(printf '\r\n\r')"?"$code"*) ;;
    *) not_shown="$not_shown $path" ;;
    esac
done
if [ -z "$not_shown" ]; then
    pass "README.txt shows the code of the program and of each example, as it is"
else
    fail "README.txt does not show, as it is:$not_shown"
fi
# The program's code first, as README.txt says, then each example's in the
# order of the lesson's table, where its reader met them.
shown=$(sed -n 's/^\(\(src\|examples\)\/[^ ]*\):\r$/\1/p' "$readme" | paste -sd ' ' -)
program=$(printf '%s\n' "$shown" | tr ' ' '\n' | grep '^src/' | paste -sd ' ' -)
table=$(sed -n 's/^ *\(examples\/[a-z_]*\.cpp\)  .*\r$/\1/p' "$readme" | paste -sd ' ' -)
if [ "$shown" = "$program $table" ]; then
    pass "README.txt shows the program's code, then each example's in the order of the lesson's table"
else
    fail "README.txt shows the code of $shown, where the program's should come first, then each example's in the order of the lesson's table: $table"
fi
finish
