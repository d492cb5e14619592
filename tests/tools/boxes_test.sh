#!/usr/bin/env bash
# twdialog's boxes driven through tmux with keys: for each case of the
# table (boxes.table), its answer on standard error (or descriptor 3), its
# exit status, and what the screen shows before the first key, if the case
# says.
#   boxes_test.sh TWDIALOG TABLE [PREFIX]   (only the cases named PREFIX...)
set -uo pipefail
program=$(realpath "$1")
table=$2
prefix=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
export FIXTURES=$here/fixtures
. "$here/harness.sh"
trap stop_server EXIT
start_server
failures=0

check() {
  local name=$1 args=$2 keys=$3 input=$4 want_answer=$5 want_status=$6 shows=${7:-}
  # A box is its rows named BOX or BOX_..., never those of a box whose name
  # it begins.
  [[ -z "$prefix" || "$name" == "$prefix" || "$name" == "${prefix}_"* ]] || return 0
  [[ "$keys" == "-" ]] && keys=""
  [[ "$input" == "-" ]] && input=""
  [[ "$want_answer" == "-" ]] && want_answer=""
  local want
  want=$(printf '%b.' "$want_answer")
  want=${want%.}
  want=${want//\$FIXTURES/$FIXTURES}
  run_case "$program" "$args" "$keys" "$input"
  local got=$answer
  [[ "$args" == *"--output-fd 3"* ]] && got=$fd3
  # A "^" first: a row of the screen starts with the rest.
  local lines=$'\n'"$screen"
  if [[ -n "$shows" && "$shows" == ^* && "$lines" != *$'\n'"${shows#^}"* ]] ||
     [[ -n "$shows" && "$shows" != ^* && "$screen" != *"$shows"* ]]; then
    echo "FAIL $name: the screen does not show [$shows]"
    printf '%s\n' "$screen" | sed 's/^/  |/'
    failures=$((failures + 1))
  elif [[ "$got" != "$want" || "$status" != "$want_status" ]]; then
    echo "FAIL $name: answer [$got] status $status, wanted [$want] status $want_status"
    [[ -n "$answer" && "$got" != "$answer" ]] && echo "  standard error: [$answer]"
    echo "  the screen before the keys:"
    printf '%s\n' "$screen" | sed 's/^/  |/'
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
  checked=$((checked + 1))
}

checked=0
each_case check "$table"
((failures == 0)) || { echo "$failures failed"; exit 1; }
# A box whose rows were all renamed away would pass on nothing.
((checked > 0)) || { echo "no case is named ${prefix} or ${prefix}_..."; exit 1; }
echo "PASS"
