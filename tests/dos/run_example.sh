#!/usr/bin/env bash
# Runs the example host FORM.COM in DOSBox with keys typed ahead: once
# through to the end, which must exit with 0, and once cancelled with Esc in
# its second field, which must exit with 1.
#   run_example.sh <folder with SETUP.COM and STUFF.COM> <FORM.COM> <work folder>
set -euo pipefail

programs=$1 form=$2 work=$3

here=$(cd "$(dirname "$0")" && pwd)
source "$here/dosbox.sh"

require_dosbox

rm -rf "$work"
mkdir -p "$work/c"
work=$(cd "$work" && pwd)
cp "$programs/setup.com" "$work/c/SETUP.COM"
cp "$programs/stuff.com" "$work/c/STUFF.COM"
cp "$form" "$work/c/FORM.COM"
{
  echo "@ECHO OFF"
  echo "SETUP.COM"
  echo "STUFF.COM ann#x1#ok#x"  # three answers, then any key (at most 15 keys)
  echo "FORM.COM"
  batch_exit_class DONE.RC 1
  echo "STUFF.COM #ab\$x"  # Esc in the second field, then any key
  echo "FORM.COM"
  batch_exit_class CANCEL.RC 2
  echo "EXIT"
} | sed 's/$/\r/' > "$work/c/RUN.BAT"
write_config svga_s3 "$work/c" > "$work/dosbox.conf"
status=0
run_dosbox "$work/dosbox.conf" "$work/dosbox.log" 60 || status=$?
if [ $status -ne 0 ]; then echo "DOSBox ended with status $status (124: timed out)"; fi

failed=0
check() {  # file, expected class
  local got
  got=$(tr -d '\r' < "$work/c/$1" 2> /dev/null || echo "no file")
  echo "$1: $got (expected $2)"
  [ "$got" = "$2" ] || failed=1
}
check DONE.RC 0
check CANCEL.RC 1-8
exit $failed
