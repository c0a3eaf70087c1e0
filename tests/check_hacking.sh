#!/bin/sh
# Checks that the recipes of HACKING.md name code that is where they say:
# in each paragraph of its Recipes, each code that is not a path stands, as
# a word of its own, in a file that the paragraph names. NAME stands for
# any name, in a path and in code alike. And that each name of code in
# HACKING.md stands in the tree.
#   check_hacking.sh SOURCE_DIR

set -u
# shellcheck source=tests/checks.sh
. "$(dirname "$0")/checks.sh"

source_dir=$1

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

names_stand "$source_dir/HACKING.md" "$source_dir"
finish
