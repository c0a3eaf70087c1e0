# shellcheck shell=sh
# What every check shares: a line per promise checked, "ok   - WHAT" or
# "FAIL - WHAT"; a scratch folder of its own, $work, in checks_parent where
# the check sets it, else in TMPDIR, gone at exit; and an end that fails the
# check where any promise was broken. Sourced, by sh and bash alike.

work=$(mktemp -d "${checks_parent:-${TMPDIR:-/tmp}}/check.XXXXXXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
failures=0

pass() { printf 'ok   - %s\n' "$1"; }
fail() {
    printf 'FAIL - %s\n' "$1"
    failures=$((failures + 1))
}

# runs WHAT COMMAND...: runs COMMAND, its output kept aside; true where it
# succeeds, and where it fails, fails the check, WHAT being what that
# breaks, quoting COMMAND's status and the end of what it said.
runs() {
    runs_what=$1
    shift
    runs_status=0
    "$@" >"$work/runs.log" 2>&1 || runs_status=$?
    [ "$runs_status" -ne 0 ] || return 0
    fail "$runs_what: $* ends with status $runs_status, saying:"
    tail -n 30 "$work/runs.log" | sed 's/^/    /'
    return 1
}

# Ends the check, failed if any promise was broken.
finish() {
    if [ "$failures" -gt 0 ]; then
        printf '%s check(s) failed\n' "$failures"
        exit 1
    fi
    exit 0
}

# untranslated: the C locale, for a check that reads the words of the tools
# it runs, which a translation would change.
untranslated() {
    LC_ALL=C
    export LC_ALL
}

# cached DIR VARIABLE: VARIABLE's value in the cache of the build in DIR,
# such as CMAKE_PROJECT_NAME, the name that project() gives.
cached() { sed -n "s/^$2:[A-Z]*=//p" "$1/CMakeCache.txt"; }

# package BUILD_DIR KIND: the file of the package of KIND (tarball, zip or
# source) that the build in BUILD_DIR makes, as its packages.txt names it
# since the build last configured: after a change of version, say.
package() {
    awk -v kind="$2" '$1 == kind { print $2 }' "$1/packages.txt"
}

# packed BUILD_DIR KIND: sets packed_file to the path of the package of KIND
# in BUILD_DIR, as package names it; where the build holds none, the check
# fails, saying how to make it, and ends. Not for a subshell, whose failure
# would be lost.
packed() {
    packed_file=$1/$(package "$1" "$2")
    if [ ! -f "$packed_file" ]; then
        fail "$1 holds no ${packed_file##*/}, which its packages.txt names: pack it first, by building its target package"
        finish
    fi
}

# one_line: standard input on one line, without carriage returns, a space
# for each line end or run of spaces, so that a phrase may span lines.
one_line() { tr -d '\r' | tr '\n' ' ' | tr -s ' '; }

# write_error PROGRAM [REASON]: the write-error line that CMakeLists.txt
# states, as WRITE_ERROR in the environment gives it, for PROGRAM, and with
# REASON in its place where it is given.
write_error() {
    write_error_line=${WRITE_ERROR:?}
    write_error_line="${write_error_line%%NAME*}$1${write_error_line#*NAME}"
    [ $# -lt 2 ] ||
        write_error_line="${write_error_line%%REASON*}$2${write_error_line#*REASON}"
    printf '%s\n' "$write_error_line"
}

# tree_files SOURCE_DIR: the files of the tree, one a line, from its top:
# where it is a clone, those that git tracks, so that what a build left in
# it, in whatever folder, counts for nothing; else all but build/ and .git.
tree_files() {
    if [ -e "$1/.git" ] && command -v git >/dev/null 2>&1 &&
        git -c safe.directory='*' -c core.quotePath=false -C "$1" ls-files >"$work/tracked"; then
        while IFS= read -r tree_file; do
            [ -f "$1/$tree_file" ] && printf '%s\n' "$tree_file"
        done <"$work/tracked"
        tree_what="file that git tracks (a new file? git add it)"
    else
        (cd "$1" && find . -mindepth 1 \( -name build -o -name .git \) -prune -o -type f -print) |
            sed 's|^\./||'
        tree_what="file of the tree"
    fi
}

# names_stand DOCUMENT SOURCE_DIR: checks that each word of DOCUMENT shaped
# as a name of code, lower_case_with_underscores, stands as a word in a file
# of the tree other than the documents and LICENSE (whose holders' name
# need not be the program's): one that a rename of the program, a file, a
# case or a function left behind names nothing. A word after std:: is the
# library's.
names_stand() {
    names_document=${1##*/}
    tree_files "$2" >"$work/files"
    grep -vE '(^|/)(README\.md|HACKING\.md|LICENSE)$' "$work/files" >"$work/tree_files"
    grep -oE '(std::)?[a-z]+(_[a-z]+)+' "$1" | grep -v '^std::' | sort -u >"$work/names"
    names_count=0 names_failures=$failures
    while read -r names_word; do
        names_count=$((names_count + 1))
        if ! (cd "$2" && tr '\n' '\0' <"$work/tree_files" | xargs -0 grep -qwF -- "$names_word"); then
            fail "$names_document names $names_word, which no $tree_what holds: a name that a change left behind?"
        fi
    done <"$work/names"
    if [ "$failures" -eq "$names_failures" ]; then
        pass "each of the $names_count names of code in $names_document stands in a file of the tree"
    fi
}

# minimum_standard SOURCE_DIR DOCUMENT: sets minimum to the C++ standard
# that the build asks of a compiler, as CMakeLists.txt asks it of the
# program's library and of what uses it; fails, naming DOCUMENT, whose
# minimum it is read for, where CMakeLists.txt asks for none so.
minimum_standard() {
    minimum=$(sed -n 's/^target_compile_features(modify_array PUBLIC cxx_std_\([0-9]*\))$/\1/p' \
        "$1/CMakeLists.txt")
    [ -z "$minimum" ] || return 0
    fail "CMakeLists.txt does not ask for a standard as target_compile_features(modify_array PUBLIC cxx_std_N), from which $2's minimum is read"
    return 1
}

# files_stand DOCUMENT SOURCE_DIR: checks that each file or folder of the
# tree that DOCUMENT names, as a path that begins with one of the tree's
# own folders, is there; NAME stands for any name.
files_stand() {
    files_document=${1##*/}
    tree_files "$2" >"$work/files"
    sed -n 's|/.*||p' "$work/files" | sort -u >"$work/folders"
    grep -oE '(^|[^A-Za-z0-9_./-])[.A-Za-z0-9_]+/[A-Za-z0-9_./*-]*' "$1" |
        sed 's/^[^.A-Za-z0-9_]//; s/[.,:;]*$//' | sort -u >"$work/paths"
    files_count=0 files_failures=$failures
    while read -r files_path; do
        grep -qxF -- "${files_path%%/*}" "$work/folders" || continue
        files_count=$((files_count + 1))
        files_path=${files_path%/}
        files_pattern=$(printf '%s' "$files_path" | sed 's/NAME/*/g')
        files_found=$(while IFS= read -r f; do
            # shellcheck disable=SC2254 # the pattern, NAME made *, is meant
            case $f in "$files_path" | "$files_path"/* | $files_pattern | $files_pattern/*) echo "$f" ;; esac
        done <"$work/files")
        [ -n "$files_found" ] ||
            fail "$files_document names $files_path, which no $tree_what is or holds: a file that a change moved?"
    done <"$work/paths"
    if [ "$failures" -eq "$files_failures" ]; then
        pass "each of the $files_count files and folders of the tree that $files_document names is there"
    fi
}

# check_modes WHAT RUNNABLE...: checks the listing of the package WHAT on
# standard input, as tar -tv gives it, a mode first and a path last: a
# folder drwxr-xr-x, each file that runs, a RUNNABLE, -rwxr-xr-x, and every
# other -rw-r--r--, whoever packed it. Not for a pipeline's last command,
# a subshell, whose failure would be lost.
check_modes() {
    check_modes_what=$1
    shift
    check_modes_wrong=$(awk -v runnable="$*" 'BEGIN { split(runnable, list, " "); for (i in list) runs[list[i]] = 1 }
        { want = $NF ~ /\/$/ ? "drwxr-xr-x" : ($NF in runs ? "-rwxr-xr-x" : "-rw-r--r--")
          if ($1 != want && shown++ < 5) print $NF " " $1 " (not " want ")" }')
    if [ -z "$check_modes_wrong" ]; then
        pass "$check_modes_what's folders are drwxr-xr-x, $* -rwxr-xr-x and its other files -rw-r--r--"
    else
        fail "$check_modes_what has entries of other modes: $(printf '%s\n' "$check_modes_wrong" | paste -sd ' ' -)"
    fi
}

# check_stripped OBJDUMP FILE WHAT: that FILE, which WHAT names, has no
# symbol table, as OBJDUMP reads it; where OBJDUMP cannot, its words.
check_stripped() {
    stripped_status=0
    [ -z "$1" ] || symbols=$("$1" -t "$2" 2>&1) || stripped_status=$?
    if [ -z "$1" ]; then
        fail "no objdump was found to read the symbol table of $3"
    elif [ "$stripped_status" -ne 0 ]; then
        fail "$1 -t cannot read $3: it ends with status $stripped_status, saying: [$symbols]"
    elif [ "${symbols%no symbols*}" != "$symbols" ]; then
        pass "$3 has no symbol table"
    else
        fail "$3 keeps its symbol table"
    fi
}
