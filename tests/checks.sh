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

# package BUILD_DIR KIND: the file of the package of KIND (tarball, zip or
# source) that the build in BUILD_DIR makes, as its packages.txt names it
# since the build last configured: after a change of version, say.
package() {
    awk -v kind="$2" '$1 == kind { print $2 }' "$1/packages.txt"
}

# stripped OBJDUMP FILE: whether FILE has no symbol table; a file that
# OBJDUMP cannot read is not.
stripped() {
    symbols=$("$1" -t "$2") && [ "${symbols%no symbols*}" != "$symbols" ]
}
