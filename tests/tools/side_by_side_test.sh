#!/usr/bin/env bash
# twdialog beside Debian's whiptail: every case of the table runs under both
# with the same keys, and their answers (standard error, descriptor 3) and
# exit statuses must be equal.
#   side_by_side_test.sh TWDIALOG WHIPTAIL TABLE [PREFIX]   (only the cases named PREFIX...)
set -uo pipefail
ours=$(realpath "$1")
theirs=$2
table=$3
prefix=${4:-}
here=$(cd "$(dirname "$0")" && pwd)
export FIXTURES=$here/fixtures
. "$here/harness.sh"
trap stop_server EXIT
start_server
failures=0

compare() {
  local name=$1 args=$2 keys=$3 input=$4
  [[ "$name" == "$prefix"* ]] || return 0
  [[ "$keys" == "-" ]] && keys=""
  [[ "$input" == "-" ]] && input=""
  run_case "$theirs" "$args" "$keys" "$input"
  local their_answer=$answer their_fd3=$fd3 their_status=$status
  run_case "$ours" "$args" "$keys" "$input"
  if [[ "$answer" != "$their_answer" || "$fd3" != "$their_fd3" || "$status" != "$their_status" ]]; then
    echo "FAIL $name"
    echo "  whiptail: [$their_answer] fd3 [$their_fd3] status $their_status"
    echo "  twdialog: [$answer] fd3 [$fd3] status $status"
    failures=$((failures + 1))
  else
    echo "ok   $name: [$answer$fd3] status $status"
  fi
}

each_case compare "$table"
((failures == 0)) || { echo "$failures differ"; exit 1; }
echo "PASS"
