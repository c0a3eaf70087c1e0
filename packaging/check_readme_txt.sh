#!/bin/sh
# Checks the zip's README.txt, which its reader opens in Notepad: plain
# ASCII text in CRLF line ends that shows first the lines the program
# prints, and holds the lesson of README.md whole, whose list of examples
# is examples/, and the code of the program and of each example as it is.
#   check_readme_txt.sh README.txt SOURCE_DIR OUTPUT
# OUTPUT is what the program prints, its lines with a | between two.

set -u
# shellcheck source=packaging/checks.sh
. "$(dirname "$0")/checks.sh"

readme=$1
source_dir=$2
output=$3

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

# Its first indented block is what the program prints.
shown=$(tr -d '\r' <"$readme" | awk '/^    / { sub(/^    /, ""); print; block = 1; next } block { exit }' |
    paste -sd '|')
if [ "$shown" = "$output" ]; then
    pass "README.txt shows first the lines the program prints"
else
    fail "README.txt shows first [$shown], not the lines the program prints, [$output]"
fi

# words FILE: FILE's words, letters and digits alone, on one line, so that
# how a line is wrapped or code is marked does not count.
words() {
    tr -cs 'A-Za-z0-9' ' ' <"$1" | sed 's/^ //; s/ $//'
}
awk '/^<!-- end of the lesson -->/ { exit }
    lesson { print }
    /^<!-- From here to the end mark/ { opening = 1 }
    opening && /-->/ { opening = 0; lesson = 1 }' "$source_dir/README.md" >"$work/lesson"
lesson=$(words "$work/lesson")
if [ -z "$lesson" ]; then
    fail "README.md has no lesson between its marks"
else
    case " $(words "$readme") " in
    *" $lesson "*) pass "README.txt holds the lesson of README.md whole" ;;
    *) fail "README.txt does not hold the lesson of README.md whole" ;;
    esac
fi

# The lesson's list of examples, an indented line for each, names each file
# of examples/ once.
listed=$(sed -n 's|^    \(examples/[^ ]*\.cpp\) .*|\1|p' "$work/lesson" | sort | paste -sd ' ')
present=$(cd "$source_dir" && printf '%s\n' examples/*.cpp | sort | paste -sd ' ')
if [ "$listed" = "$present" ]; then
    pass "the lesson lists each file of examples/ once"
else
    fail "the lesson lists [$listed], but examples/ holds [$present]"
fi

# Each file as README.txt shows it: its path, a blank line, and its lines
# indented by four spaces, blank lines left blank.
readme_text=$(cat "$readme")
not_shown=""
for source in "$source_dir"/src/*.cpp "$source_dir"/src/*.hpp "$source_dir"/examples/*.cpp; do
    path=${source#"$source_dir/"}
    code=$(sed -e 's/^./    &/' -e 's/$/\r/' "$source")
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
finish
