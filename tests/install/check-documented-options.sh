#!/usr/bin/env bash
# Every option that PROGRAM --help names, and every setting key it lists after "The keys:",
# is described in its manual page and offered by its completion, so that an option or a
# setting added to the program without them is caught.
#
#     check-documented-options.sh PROGRAM MANUAL_PAGE_SOURCE COMPLETION
set -uo pipefail
program=$1
page=$2
completion=$3

help=$("$program" --help) || exit 1
options=$(grep -o -- '--[a-z][a-z-]*' <<<"$help" | sort -u)
keys=$(sed -n '/The keys:/,/^$/{/The keys:/d;p}' <<<"$help")
if [ -z "$options" ]; then
    echo "$program --help names no option"
    exit 1
fi
# The page spells a minus as \-.
described=$(sed 's/\\-/-/g' "$page")

failures=0
for name in $options $keys; do
    # A whole name: --no is not found in --no-profile.
    pattern="(^|[^A-Za-z-])$name([^A-Za-z-]|$)"
    grep -qE -- "$pattern" <<<"$described" ||
        { echo "FAIL: the manual page does not describe $name"; failures=$((failures + 1)); }
    grep -qE -- "$pattern" "$completion" ||
        { echo "FAIL: the completion does not offer $name"; failures=$((failures + 1)); }
done
[ "$failures" -eq 0 ]
