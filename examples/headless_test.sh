#!/usr/bin/env bash
# Runs a headless example (built for the emulated PC) with keys on standard
# input and checks its exit status and what it showed.
#   headless_test.sh PROGRAM KEYS STATUS PATTERN [NAME=VALUE...]
# KEYS is printf %b text, each line typed when the program waits for a key;
# PATTERN an extended regular expression that some line of its screens (or
# its messages) must match; NAME=VALUE set in its environment.
set -uo pipefail

program=$1 keys=$2 expected=$3 pattern=$4
shift 4

output=$(printf '%b' "$keys" | env "$@" "$program" 2>&1)
status=$?
echo "$output"
failed=0
if [ "$status" -ne "$expected" ]; then
  echo "exit status $status, expected $expected"
  failed=1
fi
if ! grep -qE -- "$pattern" <<<"$output"; then
  echo "nothing matches: $pattern"
  failed=1
fi
exit $failed
