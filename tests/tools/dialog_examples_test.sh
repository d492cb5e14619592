#!/usr/bin/env bash
# dialog's own example scripts (Debian's dialog package ships them with its
# documentation) run as they stand, once with Debian's dialog and once with
# twdialog as `dialog`, with the same keys: the exit status of every dialog
# the script runs and what the script prints at its end must be equal.
#   dialog_examples_test.sh TWDIALOG DIALOG EXAMPLES TABLE [GROUP]
# Exits 77 (skipped) when the examples are not installed. With FIXED_TIME
# set (a faketime -f time), both run on that clock. The file selectors'
# examples start from $HOME: a folder tree of the test's own.
set -uo pipefail
ours_binary=$(realpath "$1")
theirs=$2
examples=$3
table=$4
group=${5:-}
[[ -d "$examples" ]] || { echo "no examples in $examples: skipped"; exit 77; }
here=$(cd "$(dirname "$0")" && pwd)
. "$here/harness.sh"
TIMEOUT=40
trap stop_server EXIT
# What the cases' windows see comes from the server's start.
export FAKETIME_DONT_FAKE_MONOTONIC=1
# On a slowed clock, Esc's wait for a sequence after it takes no longer.
[[ -n "${FIXED_TIME:-}" ]] && export ESCDELAY=10
# faketime's library comes before a sanitized build's own, which is then
# told to go on.
[[ -n "${FIXED_TIME:-}" ]] && export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
export HOME=$work/home
mkdir -p "$HOME/alpha" "$HOME/beta"
touch "$HOME/.profile" "$HOME/notes.txt" "$HOME/alpha/inner.txt"
clock=
[[ -n "${FIXED_TIME:-}" ]] && clock="faketime -f '$FIXED_TIME'"
start_server
# The examples read their set-up from the folder they are run in.
cp -r "$examples" "$work/examples"
mkdir -p "$work/bin"
ln -s "$ours_binary" "$work/bin/dialog"
# Each dialog the script runs adds its exit status to the log. The script's
# standard output is caught; dialog draws on it, so it gets the terminal
# instead, unless --stdout asks for the answer there (dialog then draws on
# the terminal itself).
cat >"$work/bin/logged" <<'WRAP'
#!/bin/sh
case " $* " in
*" --stdout "*) "$REAL" "$@" ;;
*) "$REAL" "$@" >/dev/tty ;;
esac
status=$?
echo "$status" >>"$LOG"
exit $status
WRAP
chmod +x "$work/bin/logged"
failures=0
cases=0

# Runs one example; sets $log and $printed (what the script printed).
run_example() {
  local real=$1 name=$2 keys=$3 input=$4
  local logfile=$work/log
  rm -f "$logfile"
  touch "$logfile"
  run_case "$clock env REAL=$real LOG=$logfile DIALOG=$work/bin/logged sh -c 'cd $work/examples && exec sh ./$name'" \
    "" "$keys" "$input" capture
  log=$(tr '\n' ' ' <"$logfile")
  printed=$output
}

compare() {
  local name=$1 keys=$2 input=${3:--}
  [[ -z "$group" || "$name" == "$group"* ]] || return 0
  cases=$((cases + 1))
  [[ "$keys" == "-" ]] && keys=""
  [[ "$input" == "-" ]] && input=""
  run_example "$theirs" "$name" "$keys" "$input"
  local their_log=$log their_printed=$printed their_status=$status
  run_example "$work/bin/dialog" "$name" "$keys" "$input"
  # A script still waiting when the keys ran out proves nothing of the
  # boxes it did not reach, whoever ran it.
  if [[ "$status" == timeout || "$their_status" == timeout ]]; then
    echo "FAIL $name: still running after its keys (dialog: $their_status, twdialog: $status)"
    failures=$((failures + 1))
  elif [[ "$log" != "$their_log" || "$printed" != "$their_printed" || "$status" != "$their_status" ]]; then
    echo "FAIL $name"
    echo "  dialog:   statuses [$their_log] script $their_status, printed:"
    printf '%s\n' "$their_printed" | sed 's/^/    |/'
    echo "  twdialog: statuses [$log] script $status, printed:"
    printf '%s\n' "$printed" | sed 's/^/    |/'
    failures=$((failures + 1))
  else
    echo "ok   $name: statuses [$log] $(printf '%s' "$printed" | tail -n 1)"
  fi
}

each_case compare "$table"
((cases > 0)) || { echo "no case of the table matches ${group:-anything}"; exit 1; }
((failures == 0)) || { echo "$failures differ"; exit 1; }
echo "PASS"
