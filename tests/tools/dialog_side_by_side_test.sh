#!/usr/bin/env bash
# twdialog as dialog beside Debian's dialog: every case of the table (or of
# one group of it) runs under both with the same keys; their standard
# output (with --stdout), standard error, descriptor 3 and exit status must
# be equal, and a text the case names must show on both screens.
#   dialog_side_by_side_test.sh TWDIALOG DIALOG TABLE [GROUP]
# TWDIALOG is run by a link named dialog, as a script finds it on PATH.
# With FIXED_TIME set (a faketime -f time), both run on that clock. The
# file selectors' cases find a folder tree of their own at $TREE.
set -uo pipefail
ours_binary=$(realpath "$1")
theirs=$2
table=$3
group=${4:-}
here=$(cd "$(dirname "$0")" && pwd)
export FIXTURES=$here/fixtures
. "$here/harness.sh"
trap stop_server EXIT
# What the cases' windows see comes from the server's start.
export FAKETIME_DONT_FAKE_MONOTONIC=1
# On a slowed clock, Esc's wait for a sequence after it takes no longer.
[[ -n "${FIXED_TIME:-}" ]] && export ESCDELAY=10
# faketime's library comes before a sanitized build's own, which is then
# told to go on.
[[ -n "${FIXED_TIME:-}" ]] && export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
export TREE=$work/tree
mkdir -p "$TREE/alpha/inner" "$TREE/beta" "$TREE/.hidden"
touch "$TREE/one.txt" "$TREE/two.conf" "$TREE/.profile" "$TREE/alpha/notes.txt"
start_server
mkdir -p "$work/bin"
ln -s "$ours_binary" "$work/bin/dialog"
ours=$work/bin/dialog
if [[ -n "${FIXED_TIME:-}" ]]; then
  theirs="faketime -f '$FIXED_TIME' $theirs"
  ours="faketime -f '$FIXED_TIME' $ours"
fi
failures=0
cases=0

compare() {
  local name=$1 args=$2 keys=$3 input=$4 shows=${5:-}
  [[ -z "$group" || "$name" == "$group"_* ]] || return 0
  cases=$((cases + 1))
  [[ "$keys" == "-" ]] && keys=""
  [[ "$input" == "-" ]] && input=""
  # dialog draws on standard output unless the answer goes there.
  local capture=
  [[ "$args" == *--stdout* ]] && capture=capture
  run_case "$theirs" "$args" "$keys" "$input" $capture
  local their_answer=$answer their_fd3=$fd3 their_status=$status their_output=$output
  local their_screen=$screen
  run_case "$ours" "$args" "$keys" "$input" $capture
  local why=
  if [[ -n "$shows" && "$their_screen" != *"$shows"* ]]; then
    why="dialog's screen does not show [$shows]"
  elif [[ -n "$shows" && "$screen" != *"$shows"* ]]; then
    why="the screen does not show [$shows]"
  elif [[ "$answer" != "$their_answer" || "$fd3" != "$their_fd3" ||
          "$status" != "$their_status" || "$output" != "$their_output" ]]; then
    why="answers differ"
  fi
  if [[ -n "$why" ]]; then
    echo "FAIL $name: $why"
    echo "  dialog:   [$their_answer] fd3 [$their_fd3] stdout [$their_output] status $their_status"
    echo "  twdialog: [$answer] fd3 [$fd3] stdout [$output] status $status"
    [[ -n "$shows" ]] && printf '%s\n' "$their_screen" | grep -v '^ *$' | sed 's/^/  dialog   |/'
    [[ -n "$shows" ]] && printf '%s\n' "$screen" | grep -v '^ *$' | sed 's/^/  twdialog |/'
    failures=$((failures + 1))
  else
    echo "ok   $name: [$answer$fd3$output] status $status"
  fi
}

each_case compare "$table"
((cases > 0)) || { echo "no case of the table is in group ${group:-anything}"; exit 1; }
((failures == 0)) || { echo "$failures differ"; exit 1; }
echo "PASS"
