#!/usr/bin/env bash
# Makes cp437-8x16.txt and beyond-8x16.txt, beside this script, from the VGA
# console fonts of Debian's console-setup-linux package (fetched with apt-get
# download into a scratch folder; README.md says why these fonts and under
# which licence).
#   make_table.sh <glyph_table program> [output folder]
# CMake runs it as: cmake --build build --target glyph-table
set -euo pipefail

tool=$1
here=$(cd "$(dirname "$0")" && pwd)
out=${2:-$here}
package=console-setup-linux
# The first font with a character gives its glyph: FullGreek has the symbols
# of bytes 01h-1Fh, the shades and the half blocks; Uni2 the Latin letters
# that FullGreek lacks.
fonts=(FullGreek-VGA16 Uni2-VGA16)
# Beyond code page 437 the same two first, then the Cyrillic and Latin sets
# for what they lack.
beyond_fonts=("${fonts[@]}" FullCyrSlav-VGA16 Lat2-VGA16 Lat15-VGA16 Lat7-VGA16 Lat38-VGA16
  Uni1-VGA16)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
(cd "$scratch" && apt-get download "$package" > /dev/null)
deb=$(ls "$scratch"/"$package"_*.deb)
dpkg-deb -x "$deb" "$scratch/root"
version=$(dpkg-deb -f "$deb" Version)

# table NAME [--beyond] FONT...
table() {
  local name=$1 mode=()
  shift
  [[ $1 == --beyond ]] && mode=(--beyond) && shift
  local paths=() font
  for font in "$@"; do
    gzip -dc "$scratch/root/usr/share/consolefonts/$font.psf.gz" > "$scratch/$font.psf"
    paths+=("$scratch/$font.psf")
  done
  {
    echo "# From $* of Debian's $package $version (see README.md)."
    "$tool" "${mode[@]}" "${paths[@]}"
  } > "$scratch/$name"
  mv "$scratch/$name" "$out/$name"
  echo "wrote $out/$name"
}
table cp437-8x16.txt "${fonts[@]}"
table beyond-8x16.txt --beyond "${beyond_fonts[@]}"
