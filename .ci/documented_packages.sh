#!/usr/bin/env bash
# Prints, one a line, the Debian packages that README.md and HACKING.md tell
# a developer to install: the list that the packages the build's messages
# name are checked against.
set -euo pipefail
cd "$(dirname "$0")/.."
lines=$(sed -nE 's/^ *(sudo )?(apt-get|dpkg)(.*&& *(sudo )?apt-get)? install ([^`]*)$/\5/p' README.md HACKING.md)
[[ -n $lines ]] || { echo "README.md and HACKING.md name no package" >&2; exit 1; }
for word in $lines; do
    [[ $word == -* ]] || echo "$word"
done | sort -u
