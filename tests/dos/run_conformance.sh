#!/usr/bin/env bash
# Runs the conformance host in DOSBox and on the emulated PC in one machine
# configuration and compares every dump byte for byte.
#   run_conformance.sh <vga25|mono|vga50> <folder with CONFORM.COM and SETUP.COM>
#                      <emulated host> <work folder>
# Exit status 0 when every dump and exit code agrees.
set -euo pipefail

config=$1 programs=$2 emulated=$3 work=$4

case $config in
  vga25) machine=svga_s3  mode=3 rows=25 setup= ;;
  mono)  machine=hercules mode=7 rows=25 setup= ;;
  vga50) machine=svga_s3  mode=3 rows=50 setup=50 ;;
  *) echo "unknown configuration $config" >&2; exit 2 ;;
esac

here=$(cd "$(dirname "$0")" && pwd)
source "$here/dosbox.sh"

require_dosbox
# A DOSBox start costs under a second and the runs take a few; a hang (a
# scenario waiting for a key that never comes) ends here.
dosbox_timeout=${DOSBOX_TIMEOUT:-90}

# Results of an earlier run must not pass for this one's.
rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)

write_batch() {  # run, kind
  {
    echo "@ECHO OFF"
    echo "SETUP.COM $setup"
    echo "CONFORM.COM $1"
    batch_exit_class "$1.RC"
    if [ "$2" = fatal ]; then echo "CONFORM.COM AFTER $1"; fi
    echo "EXIT"
  } | sed 's/$/\r/'
}

# Every run on a machine of its own, as a fresh emulated PC is: one DOSBox
# each, all at once.
runs=$("$emulated" --runs)
declare -A dosbox_pid
start=$(date +%s%N)
while read -r run kind; do
  folder="$work/dos/$run"
  mkdir -p "$folder" "$work/emulated/$run"
  cp "$programs/conform.com" "$folder/CONFORM.COM"
  cp "$programs/setup.com" "$folder/SETUP.COM"
  write_batch "$run" "$kind" > "$folder/RUN.BAT"
  write_config "$machine" "$folder" > "$work/$run.conf"
  run_dosbox "$work/$run.conf" "$work/$run.log" "$dosbox_timeout" &
  dosbox_pid[$run]=$!
done <<< "$runs"

# Meanwhile the emulated PC, run by run.
while read -r run kind; do
  set +e
  (cd "$work/emulated/$run" && "$emulated" "$mode" "$rows" "$run")
  code=$?
  set -e
  printf '%s\r\n' "$(exit_class "$code")" > "$work/emulated/$run/$run.RC"
done <<< "$runs"

while read -r run kind; do
  status=0
  wait "${dosbox_pid[$run]}" || status=$?
  if [ $status -ne 0 ]; then
    echo "DOSBox for $run ended with status $status (124: timed out after ${dosbox_timeout} s)"
  fi
done <<< "$runs"
echo "DOSBox ($machine), $(wc -l <<< "$runs") runs side by side: $(( ($(date +%s%N) - start) / 1000000 )) ms"
if [ -f "$work/dos/MAIN/STATS.TXT" ]; then cat "$work/dos/MAIN/STATS.TXT"; fi

# Compare. A screen line that differs is shown cell by cell.
show_cells() {  # line number, DOS line, emulated line
  local tag=${2%% *} a=${2#* } b=${3#* } shown=0 i
  for ((i = 0; i < ${#b} || i < ${#a}; i += 2)); do
    if [ "${a:i:2}" != "${b:i:2}" ]; then
      printf '    %s column %d: DOSBox %s, emulated %s\n' "$tag" $((i / 2 + 1)) "${a:i:2}" "${b:i:2}"
      shown=$((shown + 1))
      if [ $shown -ge 8 ]; then echo "    ..."; break; fi
    fi
  done
}

failures=0
checked=0
for expected in "$work"/emulated/*/*; do
  name=$(basename "$expected")
  run=$(basename "$(dirname "$expected")")
  actual="$work/dos/$run/$name"
  checked=$((checked + 1))
  if [ ! -f "$actual" ]; then
    echo "MISSING $name: DOSBox wrote no such file"
    failures=$((failures + 1))
    continue
  fi
  if cmp -s "$actual" "$expected"; then continue; fi
  failures=$((failures + 1))
  echo "DIFFERS $name"
  paste -d '\n' "$actual" "$expected" | {
    line=0 reported=0
    while IFS= read -r a && IFS= read -r b; do
      line=$((line + 1))
      if [ "$a" == "$b" ]; then continue; fi
      reported=$((reported + 1))
      if [ $reported -gt 12 ]; then echo "    ..."; break; fi
      case $b in
        [CA][0-9A-F][0-9A-F]\ *) show_cells "$line" "$a" "$b" ;;
        *) printf '    line %d: DOSBox   %s\n    line %d: emulated %s\n' $line "$a" $line "$b" ;;
      esac
    done
  }
done
for actual in "$work"/dos/*/*.TXT "$work"/dos/*/*.END "$work"/dos/*/*.RC; do
  [ -e "$actual" ] || continue
  name=$(basename "$actual")
  run=$(basename "$(dirname "$actual")")
  if [ "$name" != STATS.TXT ] && [ ! -e "$work/emulated/$run/$name" ]; then
    echo "EXTRA $name: the emulated PC wrote no such file"
    failures=$((failures + 1))
  fi
done

# Agreeing is not enough: a scenario's own checks must hold, and the runs
# must end as they should, on both machines alike.
checks=0
for dump in "$work"/emulated/*/*.TXT "$work"/emulated/*/*.END; do
  [ -e "$dump" ] || continue
  while IFS= read -r line; do
    echo "CHECK FAILED in $(basename "$dump"): $line"
    checks=$((checks + 1))
  done < <(grep -a ' FAILED$' "$dump" || true)
done
while read -r run kind; do
  expected=0
  if [ "$kind" = fatal ]; then expected=9; fi
  code=$(tr -d '\r' < "$work/emulated/$run/$run.RC")
  if [ "$code" != "$expected" ]; then
    echo "EXIT CODE of $run: $code, not $expected"
    checks=$((checks + 1))
  fi
done <<< "$runs"

echo "$config: $checked files compared, $failures differ, $checks checks failed"
[ $failures -eq 0 ] && [ $checks -eq 0 ]
