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

rm -rf "$work"
mkdir -p "$work/c"
work=$(cd "$work" && pwd)
cp "$program" "$work/c/$name.COM"
{
  echo "@ECHO OFF"
  echo "$name.COM"
  batch_exit_class RESULT.RC
  echo "EXIT"
} | sed 's/$/\r/' > "$work/c/RUN.BAT"
write_config svga_s3 "$work/c" > "$work/dosbox.conf"
status=0
run_dosbox "$work/dosbox.conf" "$work/dosbox.log" 45 || status=$?
if [ $status -ne 0 ]; then echo "DOSBox ended with status $status (124: timed out)"; fi

# Each check is two lines: its result, then its name.
if [ -f "$work/c/$name.TXT" ]; then
  tr -d '\r' < "$work/c/$name.TXT" | paste -d ' ' - -
else
  echo "no $name.TXT: the program did not run its checks"
fi
got=$(tr -d '\r' < "$work/c/RESULT.RC" 2> /dev/null || echo "no file")
echo "$name.COM: exit code class $got (expected 0)"
[ "$got" = 0 ]
