#!/bin/sh
# Checks a package's .sha256 as its user does, after the download: the
# package and its checksum alone in an empty folder.
#   check_checksum.sh BUILD_DIR KIND
# KIND is the package's, as the build's packages.txt gives it.

set -u
# shellcheck source=tests/checks.sh
. "$(dirname "$0")/../tests/checks.sh"
untranslated

packed "$1" "$2"
package=$packed_file
name=${package##*/}
runs "the package and its checksum are not copied aside" cp "$package" "$package.sha256" "$work/" ||
    finish
# A path in it would still find the package in the build folder, but no
# user has that folder.
if grep -qxE "[0-9a-f]{64}  $(printf '%s' "$name" | sed 's/[.[\*^$]/\\&/g')" "$work/$name.sha256" &&
    [ "$(wc -l <"$work/$name.sha256")" -eq 1 ]; then
    pass "$name.sha256 is one line: the checksum and the package's bare name"
else
    fail "$name.sha256 is not one line of the checksum and the bare name: $(cat "$work/$name.sha256")"
fi
if (cd "$work" && sha256sum --check --strict --quiet "$name.sha256"); then
    pass "sha256sum -c $name.sha256 verifies $name beside it in an empty folder"
else
    fail "sha256sum -c $name.sha256 does not verify $name beside it in an empty folder"
fi
finish
