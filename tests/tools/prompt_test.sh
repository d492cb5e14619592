#!/usr/bin/env bash
# prompt driven through tmux with keys: for each case of the table
# (prompt.table), its standard output, standard error and exit status;
# then its --help and -h.
#   prompt_test.sh PROMPT TABLE
set -uo pipefail
program=$(realpath "$1")
table=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/harness.sh"
trap stop_server EXIT
start_server
failures=0

text() {
  local value
  [[ "$1" == "-" ]] && return
  value=$(printf '%b.' "$1")
  printf '%s' "${value%.}"
}

check() {
  local name=$1 args=$2 keys=$3 want_out want_err want_status=$6
  [[ "$keys" == "-" ]] && keys=""
  want_out=$(text "$4"; echo .)
  want_out=${want_out%.}
  want_err=$(text "$5"; echo .)
  want_err=${want_err%.}
  run_case "$program" "$args" "$keys" "" capture
  if [[ "$output" != "$want_out" || "$answer" != "$want_err" || "$status" != "$want_status" ]]; then
    echo "FAIL $name: out [$output] err [$answer] status $status"
    echo "  wanted   out [$want_out] err [$want_err] status $want_status"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

each_case check "$table"
for help in --help -h; do
  if "$program" "$help" | grep -q "^usage: prompt" && [[ ${PIPESTATUS[0]} == 0 ]] &&
     "$program" "$help" | grep -q "trims them"; then
    echo "ok   $help"
  else
    echo "FAIL $help: no usage, or no word on blanks"
    failures=$((failures + 1))
  fi
done
((failures == 0)) || { echo "$failures failed"; exit 1; }
echo "PASS"
