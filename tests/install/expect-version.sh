#!/usr/bin/env bash
# Runs PROGRAM --version and expects exactly the line EXPECTED and exit status 0.
set -uo pipefail
program=$1
expected=$2
output=$("$program" --version)
status=$?
if [ "$status" -ne 0 ]; then
    echo "$program --version exited with status $status"
    exit 1
fi
if [ "$output" != "$expected" ]; then
    echo "$program --version printed \"$output\", expected \"$expected\""
    exit 1
fi
