#!/usr/bin/env bash
# The command that makes the README's pictures still makes every one of
# them, into a scratch folder: PNG files of the screens' sizes.
#   make_pictures_test.sh <make_pictures.sh> <tour_pictures> <screen_picture>
#                         [<DOS build folder>]
set -euo pipefail

command=$1 tour_pictures=$2 screen_picture=$3 dos_build=${4:-}
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
"$command" "$tour_pictures" "$screen_picture" "$folder" $dos_build

# name, width, height: 80 columns of 9 pixels, rows of 16
expected=("tour 720 400" "cascade 720 400" "mono 720 400" "rows50 720 800")
if [ -n "$dos_build" ] && command -v "${DOSBOX:-dosbox}" > /dev/null; then
  expected+=("dos 720 400")
fi
failed=0
for entry in "${expected[@]}"; do
  read -r name width height <<< "$entry"
  file="$folder/$name.png"
  # The signature, then the header chunk's width and height.
  got=$(od -An -tx1 -N24 "$file" 2> /dev/null | tr -d ' \n' || true)
  want=$(printf '89504e470d0a1a0a0000000d49484452%08x%08x' "$width" "$height")
  if [ "$got" != "$want" ]; then
    echo "FAIL: $file is not a ${width}x$height PNG (its first bytes: ${got:-none})"
    failed=1
  fi
done
[ $failed = 0 ] && echo "PASS: ${#expected[@]} pictures"
exit $failed
