#!/bin/sh
# Checks the Windows zip as its user unpacks it: one folder, holding the exe
# the suite tested, stripped and the one file that runs, and the README.txt
# and LICENSE.txt of the build, in Notepad's CRLF line ends, which are the
# files of the folder that README.txt names, as it names the exe's bits.
#   check_zip.sh CMAKE BUILD_DIR EXE README.txt LICENSE [OBJDUMP]
# The zip is the one that the build's packages.txt names, and its folder is
# named as the zip.

set -u
# shellcheck source=tests/checks.sh
. "$(dirname "$0")/../tests/checks.sh"
untranslated

packed "$2" zip
cmake=$1 zip=$packed_file exe=$3 readme=$4 licence=$5 objdump=${6:-}
name=${zip##*/}
name=${name%.zip}
program=${exe##*/}

# In the C locale, CMake opens no path with letters beyond ASCII, and says
# nothing of it.
mkdir "$work/unpacked" || exit 1
runs "${zip##*/} does not unpack" env LC_ALL=C.UTF-8 "$cmake" -E chdir "$work/unpacked" \
    "$cmake" -E tar xf "$zip" || finish
listing=$(cd "$work/unpacked" && find . | sort | tr '\n' ' ')
files=$(printf '%s\n' . "./$name" "./$name/LICENSE.txt" "./$name/README.txt" "./$name/$program" |
    sort | tr '\n' ' ')
if [ "$listing" = "$files" ]; then
    pass "${zip##*/} holds one folder: $program, README.txt, LICENSE.txt"
else
    fail "${zip##*/} holds [$listing], not [$files]"
fi
unpacked=$work/unpacked/$name
if cmp -s "$exe" "$unpacked/$program"; then
    pass "its $program is the one the suite tested"
else
    fail "its $program is not the one the suite tested"
fi
# Unstripped, the exe is several times the size, and still runs.
check_stripped "$objdump" "$unpacked/$program" "its $program"
env LC_ALL=C.UTF-8 "$cmake" -E tar tvf "$zip" >"$work/listing"
check_modes "${zip##*/}" "$name/$program" <"$work/listing"
if cmp -s "$readme" "$unpacked/README.txt"; then
    pass "its README.txt is the one the build wrote"
else
    fail "its README.txt is not the one the build wrote"
fi
if sed 's/$/\r/' "$licence" | cmp -s - "$unpacked/LICENSE.txt"; then
    pass "its LICENSE.txt is LICENSE with CRLF line ends"
else
    fail "its LICENSE.txt is not LICENSE with CRLF line ends"
fi
# The bits of the exe that its README.txt gives are those of the PE image
# that objdump reads: PE32 is 32-bit, which 64-bit Windows runs too, and
# PE32+ 64-bit, which only it runs.
headers=""
[ -z "$objdump" ] || headers=$("$objdump" -p "$unpacked/$program" 2>&1)
case $headers in
*"(PE32)"*) told="It is a 32-bit program, which 64-bit Windows runs as well." ;;
*"(PE32+)"*) told="It is a 64-bit program, which only 64-bit Windows runs." ;;
*) told="" ;;
esac
if [ -z "$told" ]; then
    fail "objdump -p does not read its $program as a PE32 or PE32+ image: $(printf '%s\n' "$headers" | head -n 3)"
elif one_line <"$unpacked/README.txt" | grep -qF "$told"; then
    pass "its README.txt gives the exe's bits as its image has them: $told"
else
    fail "its README.txt does not say [$told], as its $program's image is (doc/README.txt.in)"
fi
# The files of its folder that its README.txt names, the licence, itself
# and the exe, by the names that the reader looks for, are in the folder.
grep -oE '(^|[^A-Za-z0-9_.])((LICENSE|README)(\.[A-Za-z0-9]+)?|[A-Za-z0-9_]+\.exe)([^A-Za-z0-9_]|$)' \
    "$unpacked/README.txt" | sed -E 's/^[^A-Za-z0-9_]//; s/[^A-Za-z0-9_]$//' | sort -u >"$work/named"
missing=""
while IFS= read -r file; do
    [ -f "$unpacked/$file" ] || missing="$missing $file"
done <"$work/named"
if [ ! -s "$work/named" ]; then
    fail "its README.txt names none of the files of its folder"
elif [ -n "$missing" ]; then
    fail "its README.txt names$missing, which its folder does not hold (doc/README.txt.in)"
else
    pass "its README.txt names files of its folder that it holds: $(paste -sd ' ' "$work/named")"
fi
finish
