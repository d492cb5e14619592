#!/usr/bin/env bash
# Makes the pictures of the README from the programs' real output: the tour
# run headless on the emulated PC (tour.png, cascade.png, mono.png,
# rows50.png), and the form example as a DOS .COM in DOSBox, its screen
# dumped by the program itself and drawn the same way (dos.png).
#   make_pictures.sh <tour_pictures> <screen_picture> <folder> [<DOS build folder>]
# Without the DOS build folder, or without DOSBox, dos.png is left as it is.
# CMake runs it as: cmake --build build --target pictures
set -euo pipefail

tour_pictures=$1 screen_picture=$2 folder=$3 dos_build=${4:-}
here=$(cd "$(dirname "$0")" && pwd)

mkdir -p "$folder"
"$tour_pictures" "$folder"

if [ -z "$dos_build" ]; then
  echo "no DOS build: dos.png left as it is"
  exit 0
fi
source "$here/../tests/dos/dosbox.sh"
dosbox=${DOSBOX:-dosbox}
if ! command -v "$dosbox" > /dev/null; then
  echo "$dosbox is not installed: dos.png left as it is"
  exit 0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/c"
cp "$dos_build/tests/dos/setup.com" "$work/c/SETUP.COM"
cp "$dos_build/tests/dos/stuff.com" "$work/c/STUFF.COM"
cp "$dos_build/pictures/formshot.com" "$work/c/FORMSHOT.COM"
{
  echo "@ECHO OFF"
  echo "SETUP.COM"
  echo "STUFF.COM ada#ab1#ok#x"  # three answers, then any key (at most 15 keys)
  echo "FORMSHOT.COM"
  echo "EXIT"
} | sed 's/$/\r/' > "$work/c/RUN.BAT"
write_config svga_s3 "$work/c" > "$work/dosbox.conf"
status=0
run_dosbox "$work/dosbox.conf" "$work/dosbox.log" 60 || status=$?
if [ $status -ne 0 ] || [ ! -f "$work/c/SCREEN.DMP" ]; then
  echo "DOSBox ended with status $status (124: timed out) and no screen dump" >&2
  exit 1
fi
"$screen_picture" "$work/c/SCREEN.DMP" "$folder/dos.png"
echo "$folder/dos.png"
