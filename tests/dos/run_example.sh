#!/usr/bin/env bash
# Runs an example host in DOSBox, once for each set of keys typed ahead
# (STUFF.COM's notation: "#" is Enter, "$" Esc, at most 15 keys), and checks
# the class of each run's exit code (0, 1-8, 9 or 10+).
#   run_example.sh <folder with SETUP.COM and STUFF.COM> <program.com> <work folder>
#                  <keys> <class> [<keys> <class>]...
set -euo pipefail

programs=$1 program=$2 work=$3
shift 3

here=$(cd "$(dirname "$0")" && pwd)
source "$here/dosbox.sh"

require_dosbox

new_drive
cp "$programs/setup.com" "$work/c/SETUP.COM"
cp "$programs/stuff.com" "$work/c/STUFF.COM"
cp "$program" "$work/c/EXAMPLE.COM"
runs=("$@")
{
  echo "@ECHO OFF"
  echo "SETUP.COM"
  for ((i = 0; i < ${#runs[@]}; i += 2)); do
    echo "STUFF.COM ${runs[i]}"
    echo "EXAMPLE.COM"
    batch_exit_class "RUN$i.RC" "$i"
  done
  echo "EXIT"
} | sed 's/$/\r/' > "$work/c/RUN.BAT"
run_batch 60

failed=0
check() {  # file, expected class
  local got
  got=$(tr -d '\r' < "$work/c/$1" 2> /dev/null || echo "no file")
  echo "$1: $got (expected $2)"
  [ "$got" = "$2" ] || failed=1
}
for ((i = 0; i < ${#runs[@]}; i += 2)); do
  check "RUN$i.RC" "${runs[i + 1]}"
done
exit $failed
