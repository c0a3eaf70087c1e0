#!/bin/sh
# Runs what README.txt shows typed into Command Prompt, under wine's cmd, in
# a folder that holds the exe, as its reader does there, and compares what
# each block prints with what README.txt shows: in an indented block, a line
# that begins with "> " is typed, and the lines under it are printed. Drive
# E: of the build's prefix is a full disk.
#   check_readme_commands.sh README.txt EXE LAUNCHER
# LAUNCHER runs a program of wine's in the build's own prefix.

set -u
# shellcheck source=tests/checks.sh
. "$(dirname "$0")/checks.sh"

readme=$1 exe=$2 launcher=$3

folder=$work/folder
mkdir "$folder" || exit 1
runs "the exe is not copied aside" cp "$exe" "$folder/" || finish

# Each block as a batch file, block1.bat, and what README.txt shows it
# prints, block1.expected.
tr -d '\r' <"$readme" | awk -v dir="$work" '
    /^    > / {
        if (!inside) { blocks++; inside = 1; print "@echo off" >(dir "/block" blocks ".bat") }
        print substr($0, 7) >(dir "/block" blocks ".bat")
        printf "" >>(dir "/block" blocks ".expected")
        next
    }
    inside && /^    / { print substr($0, 5) >(dir "/block" blocks ".expected"); next }
    { inside = 0 }'
if [ ! -e "$work/block1.bat" ]; then
    fail "README.txt shows no line typed into Command Prompt"
    finish
fi
# The line that its steps have the reader type in Command Prompt, "Type X
# and press Enter", prints the lines that README.txt shows first.
tr -d '\r' <"$readme" | grep -v '^    ' | one_line >"$work/prose"
grep -oE 'Type [^ ]+ and press Enter' "$work/prose" | sed 's/^Type //; s/ and press Enter$//' |
    while IFS= read -r typed; do
        blocks=$(find "$work" -maxdepth 1 -name 'block*.bat' | wc -l)
        printf '@echo off\n%s\n' "$typed" >"$work/block$((blocks + 1)).bat"
        tr -d '\r' <"$readme" | awk '/^    / { print substr($0, 5); block = 1; next } block { exit }' \
            >"$work/block$((blocks + 1)).expected"
    done
# The status's command that its prose names stands typed in a block, where
# it is run.
if ! grep -qF 'echo %ERRORLEVEL%' "$work/prose"; then
    fail "README.txt does not say how to see the exit status, echo %ERRORLEVEL%"
elif cat "$work"/block*.bat | grep -qxF 'echo %ERRORLEVEL%'; then
    pass "README.txt's prose names echo %ERRORLEVEL%, which a block shows typed and this runs"
else
    fail "README.txt's prose names echo %ERRORLEVEL%, which no block shows typed"
fi
# PowerShell, which cannot run here, runs a program of the current folder
# only by its path, as Microsoft documents it (about_Command_Precedence).
powershell=$(grep -oE 'type [^ ]+ in step 3' "$work/prose" | sed 's/^type //; s/ in step 3$//')
if [ "$powershell" = ".\\${exe##*/}" ]; then
    pass "README.txt has PowerShell run the exe as .\\${exe##*/}, by its path"
else
    fail "README.txt has PowerShell run the exe as [$powershell], not .\\${exe##*/}"
fi
for batch in "$work"/block*.bat; do
    block=${batch%.bat}
    typed=$(sed '1d' "$batch" | paste -sd ';' | sed 's/;/; /g')
    cp "$batch" "$folder/" || exit 1
    (cd "$folder" && "$launcher" cmd /c "${batch##*/}" </dev/null >"$block.out" 2>&1)
    if tr -d '\r' <"$block.out" | cmp -s "$block.expected" -; then
        pass "in Command Prompt, $typed prints what README.txt shows"
    else
        fail "in Command Prompt, $typed does not print what README.txt shows: $(tr -d '\r' <"$block.out" | diff "$block.expected" - | paste -sd ' ')"
    fi
done
# shellcheck disable=SC2016 # PowerShell's variable, as README.txt names it
printf 'skip - PowerShell is not in Debian: what README.txt says of .\\%s and $LASTEXITCODE there is not run\n' "${exe##*/}"
finish
