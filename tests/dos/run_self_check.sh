#!/usr/bin/env bash
# Runs a DOS self-check program in DOSBox: it writes a line "pass" or "FAIL"
# and the check's name for each of its checks to <NAME>.TXT and exits 0 when
# all pass. Prints the checks; exit status 0 when the program passed.
#   run_self_check.sh <program.com> <work folder>
set -euo pipefail

program=$1 work=$2
name=$(basename "$program" .com | tr '[:lower:]' '[:upper:]')

here=$(cd "$(dirname "$0")" && pwd)
source "$here/dosbox.sh"

require_dosbox

new_drive
cp "$program" "$work/c/$name.COM"
{
  echo "@ECHO OFF"
  echo "$name.COM"
  batch_exit_class RESULT.RC
  echo "EXIT"
} | sed 's/$/\r/' > "$work/c/RUN.BAT"
run_batch 45

# Each check is two lines: its result, then its name.
if [ -f "$work/c/$name.TXT" ]; then
  tr -d '\r' < "$work/c/$name.TXT" | paste -d ' ' - -
else
  echo "no $name.TXT: the program did not run its checks"
fi
got=$(tr -d '\r' < "$work/c/RESULT.RC" 2> /dev/null || echo "no file")
echo "$name.COM: exit code class $got (expected 0)"
[ "$got" = 0 ]
