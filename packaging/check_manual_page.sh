#!/bin/sh
# Checks the manual page in the Linux archive: it bears the release's
# version and a date, shows the lines the program prints and names the
# streams it writes, the element that they show changed, what it ignores
# and where README.md is, and how it ends as the suite expects it (in the
# environment that run_program.sh reads), man renders it without a
# warning, its NAME line is in man-pages(7)'s form, which man-db reads, and
# its SYNOPSIS names no option. Which date it bears is
# .ci/check_release.sh's to check. Exits 77, a skip, where man is missing.
#   check_manual_page.sh BUILD_DIR PROGRAM EXPECTED MAN_PACKAGE WRITE_PAGE...
# The archive is the one that the build's packages.txt names, and the
# version the one that the build last configured; PROGRAM is the program's
# name, EXPECTED the file of the lines the program prints, MAN_PACKAGE the
# Debian package that brings man, and WRITE_PAGE the command that the
# install writes the page with, which ends in -P and its script.

set -u
# shellcheck source=tests/checks.sh
. "$(dirname "$0")/../tests/checks.sh"
untranslated

packed "$1" tarball
archive=$packed_file program=$2 expected=$3 man_package=$4
name=${archive##*/}
name=${name%.tar.gz}
version=$(cached "$1" CMAKE_PROJECT_VERSION)
shift 4

entry=$name/share/man/man1/$program.1
page=$work/$entry
runs "${archive##*/} holds no manual page, share/man/man1/$program.1" tar -xzf "$archive" \
    -C "$work" "$entry" || finish
title=$(printf '%s' "$program" | tr '[:lower:]' '[:upper:]')
if grep -qxE "\.TH $title 1 [0-9]{4}-[0-9]{2}-[0-9]{2} \"$program $version\" \"User Commands\"" "$page"; then
    pass "the manual page bears a date and version $version"
else
    fail "the manual page does not bear a date and version $version: $(grep '^\.TH' "$page")"
fi
sed -n '/^\.EX$/,/^\.EE$/p' "$page" | sed '1d;$d' >"$work/shown"
if cmp -s "$expected" "$work/shown"; then
    pass "the manual page shows the lines the program prints"
else
    fail "the manual page does not show the lines the program prints: $(diff "$expected" "$work/shown")"
fi
# The streams that the page names, in order, beside those that the tests
# run the program with: its lines on standard output, where no_arguments
# reads them; and on a write error, stdout_full's line on standard error.
streams() { one_line | grep -oiE 'standard (output|error)' | tr '[:upper:]' '[:lower:]' | paste -sd ',' -; }
named=$(sed -n '/^\.SH DESCRIPTION$/,/^\.EX$/p' "$page" | streams)
if [ "$named" = "standard output" ]; then
    pass "the manual page says that the lines go to standard output"
else
    fail "the manual page's DESCRIPTION names [$named] for the lines, where the program prints them to standard output (doc/manual_page.1.in)"
fi
named=$(sed -n '/^\.SH EXIT STATUS$/,/^\.SH /p' "$page" | streams)
if [ "$named" = "standard output,standard output,standard error" ]; then
    pass "the manual page's EXIT STATUS has the lines on standard output and the write error on standard error"
else
    fail "the manual page's EXIT STATUS names [$named], where the program writes its lines, or fails to, to standard output and then the write error to standard error (doc/manual_page.1.in)"
fi
# What modify_array is given, an int* alone as src/modify_array.hpp
# declares it, in the words in which the standard gives the array's
# conversion to it, and nothing more before what it does.
if one_line <"$page" | grep -qF "is given a pointer to the array's first element and changes element"; then
    pass "the manual page says that modify_array is given a pointer to the array's first element, and nothing else"
else
    fail "the manual page does not say that modify_array, which takes an int* alone, is given a pointer to the array's first element and nothing else, as in [is given a pointer to the array's first element and changes element N] (doc/manual_page.1.in)"
fi
# The element that the page says the function changes is the one whose
# value differs between the lines that the program prints before the call
# and after it, counted from 0.
changed=$(awk 'NR == 2 { split($0, before) } NR == 6 { n = split($0, after)
    for (i = 1; i <= n; i++) if (after[i] != before[i]) { print i - 1; exit } }' "$expected")
said=$(one_line <"$page" | sed -n 's/.*changes element \([0-9][0-9]*\).*/\1/p')
if [ -n "$changed" ] && [ "$said" = "$changed" ]; then
    pass "the manual page says that the function changes element $said, the one whose value the program's lines show changed"
else
    fail "the manual page says that the function changes element [$said], where the program's lines show element [$changed] changed"
fi
# What the program ignores, as its last paragraph says, and the suite
# proves: arguments_ignored, empty_environment, stdin_closed and
# stdin_with_data each give the same lines.
ignored=$(sed -n '/^\.SH DESCRIPTION$/,/^\.SH EXIT STATUS$/p' "$page" |
    awk '/^\.PP$/ { paragraph = ""; next } /^\.SH EXIT/ { print paragraph; exit }
        !/^\.SH/ { paragraph = paragraph (paragraph == "" ? "" : " ") $0 }')
if [ "$ignored" = "Arguments, the environment and standard input are ignored." ]; then
    pass "the manual page says that arguments, the environment and standard input are ignored, and no more"
else
    fail "the manual page's DESCRIPTION ends [$ignored], where the tests run the program with arguments, with an empty environment and with standard input closed or fed, to the same lines: [Arguments, the environment and standard input are ignored.] (doc/manual_page.1.in)"
fi
# Where README.md is, as the page tells it: beside the licence, in the
# archive's one folder of documents.
if one_line <"$page" | grep -qF "README.md, installed beside the licence," &&
    tar -tzf "$archive" | grep -qx "$name/share/doc/$program/README.md" &&
    tar -tzf "$archive" | grep -qx "$name/share/doc/$program/LICENSE"; then
    pass "the manual page says that README.md is installed beside the licence, as the archive has it"
else
    fail "the manual page does not say [README.md, installed beside the licence,], where the archive holds both in share/doc/$program (doc/manual_page.1.in)"
fi
# How the program ends, as the page tells it, beside how the suite expects
# it to: each status, in order, and the write error's line.
told=$(sed -n '/^\.SH EXIT STATUS$/,/^\.SH /s/^\.B \([0-9][0-9]*\)$/\1/p' "$page" | paste -sd ' ' -)
line=$(sed -n '/^\.SH EXIT STATUS$/,/^\.SH /s/^\.BI "\(.*\)" REASON$/\1REASON/p' "$page")
# The causes it gives the write error are the tests' that expect it,
# stdout_full and stdout_closed: natively, a reader gone is SIGPIPE's end.
causes=$(one_line <"$page" | sed -n 's/.*Standard output could not be written (\([^)]*\)).*/\1/p')
if [ "$causes" = "a full disk, a closed descriptor" ]; then
    pass "the manual page gives the write error the causes that the tests expect it of: $causes"
else
    fail "the manual page gives the write error the causes [$causes], where the tests expect it of [a full disk, a closed descriptor] alone (doc/manual_page.1.in)"
fi
if [ "$told" = "${STATUS_WRITTEN:?} ${STATUS_WRITE_ERROR:?}" ] && [ "$line" = "$(write_error "$program")" ]; then
    pass "the manual page's EXIT STATUS gives statuses $told and the write error's line, as ${ENDING_STATED_IN:?} states them"
else
    fail "the manual page's EXIT STATUS gives statuses [$told] and the line [$line], where ${ENDING_STATED_IN:?} states $STATUS_WRITTEN $STATUS_WRITE_ERROR and $(write_error "$program")"
fi
if ! command -v man >/dev/null; then
    printf 'skip - man was not found to render the page; on Debian, install %s\n' "$man_package"
    [ "$failures" -eq 0 ] && exit 77
    finish
fi
# man reports warnings on standard error, but exits 0; the width and the
# locale are pinned because both change what groff has to say.
warnings=$(MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
if [ -z "$warnings" ]; then
    pass "man --warnings renders the page without a warning"
else
    fail "man --warnings: $warnings"
fi
# The lines as they are, whatever they hold: a page written as the install
# writes it, from lines that roff would take for requests and escapes,
# shows them as they are. The fixture's lines are given before -P, where a
# later -D wins.
printf '%s\n' '.TH a request' "'br another" 'a back\slash, \fBnot bold\fR' >"$work/lines"
first=1
for argument do
    if [ "$first" = 1 ]; then
        set --
        first=0
    fi
    [ "$argument" != -P ] || set -- "$@" "-DLINES=$work/lines" "-DOUTPUT=$work/lines.1"
    set -- "$@" "$argument"
done
runs "the page of the fixture's lines is not written" "$@" || finish
MANWIDTH=200 LC_ALL=C man -E ascii -l "$work/lines.1" 2>&1 | sed 's/^ *//' >"$work/rendered"
missing=$(grep -vxF -f "$work/rendered" "$work/lines")
if [ -z "$missing" ]; then
    pass "the page shows lines that roff would read as requests and escapes as they are"
else
    fail "the page does not show these lines as they are: $missing"
fi
# The NAME line in the form that man-pages(7) asks of it, for the tools
# that index pages: the name, a backslash before the one hyphen, and the
# summary, whose words are in lowercase, the one after the hyphen too,
# where no convention asks otherwise, as none does of ours. man-db's
# parser, lexgrog below, reads a plain hyphen too.
name_line=$(sed -n '/^\.SH NAME$/ { n; p; q; }' "$page")
case $name_line in
"$program \\- "[[:lower:]]*) pass "the manual page's NAME line is in man-pages(7)'s form: $name_line" ;;
*) fail "the manual page's NAME line is [$name_line], not in man-pages(7)'s form, $program \\- summary, in lowercase (doc/manual_page.1.in, cmake/manual_page.cmake)" ;;
esac
# The SYNOPSIS is the program's name alone: it takes no options, and the
# arguments it is given it ignores, as the tests of the program prove.
synopsis=$(sed -n '/^\.SH SYNOPSIS$/,/^\.SH / { /^\.SH /d; p; }' "$page" | paste -sd ' ' -)
if [ "$synopsis" = ".B $program" ]; then
    pass "the manual page's SYNOPSIS is the program's name alone, as it takes no options"
else
    fail "the manual page's SYNOPSIS is [$synopsis], not [.B $program]: the program takes no options, and ignores the arguments it is given (doc/manual_page.1.in)"
fi
# whatis and apropos find the page by its NAME line, as man-db's own parser
# reads it.
status=0
summary=$(lexgrog "$page" 2>&1) || status=$?
if [ "$status" -eq 0 ] && [ "${summary#"$page: \"$program - "}" != "$summary" ]; then
    pass "lexgrog reads the NAME line: ${summary#"$page: "}"
else
    fail "lexgrog does not read the NAME line as the program's: it ends with status $status, saying: $summary"
fi
finish
