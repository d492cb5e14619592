#!/usr/bin/env bash
# The README and the pages of docs/ kept true to the tree they describe:
#   - a code block introduced by a line ending in "(`path`):" is that file
#     of the tree, in full, so that what a reader copies is what is tested;
#   - every relative link leads to a file or folder of the tree;
#   - every program a command runs as ./build/<folder>/... is one the build
#     made (a folder the build left out, such as bench/ without Google
#     Benchmark, is passed over).
#   docs_check.sh <source tree> <build folder>
set -euo pipefail

tree=$1 build=$2
failed=0
fail() { echo "$1: $2"; failed=1; }

cd "$tree"
pages=(README.md docs/*.md)
for page in "${pages[@]}"; do
  folder=$(dirname "$page")

  # Blocks shown as files: "path<TAB>first line<TAB>last line" of each.
  while IFS=$'\t' read -r path first last; do
    if [ ! -f "$path" ]; then
      fail "$page" "shows $path, which is not in the tree"
    elif ! diff -q <(sed -n "${first},${last}p" "$page") "$path" >/dev/null; then
      fail "$page" "shows another $path than the tree's (lines $first-$last):"
      diff <(sed -n "${first},${last}p" "$page") "$path" || true
    fi
  done < <(awk '
    /\(`[^`]+`\):$/ { match($0, /\(`[^`]+`\):$/); path = substr($0, RSTART + 2, RLENGTH - 5); next_block = 1; next }
    next_block && /^```/ { inside = 1; next_block = 0; first = NR + 1; next }
    inside && /^```$/ { print path "\t" first "\t" NR - 1; inside = 0; next }
    !inside && NF { next_block = 0 }' "$page")

  # Relative links, outside code.
  while read -r target; do
    target=${target%%#*}
    [ -z "$target" ] && continue
    [ -e "$folder/$target" ] || fail "$page" "links to $target, which is not in the tree"
  done < <(awk '/^```/ { code = !code; next } !code && !/^    / { print }' "$page" |
           sed 's/`[^`]*`//g' | grep -o '](\([^)]*\))' | sed 's/^](\(.*\))$/\1/' | grep -v '^[a-z]*://' || true)

  # Programs of the build that commands run.
  while read -r program; do
    relative=${program#./build/}
    [ -d "$build/${relative%%/*}" ] || continue
    [ -e "$build/$relative" ] || fail "$page" "runs $program, which the build does not make"
  done < <(awk '/^```/ { code = !code; next } code || /^    / { print }' "$page" |
           grep -o '\./build/[A-Za-z0-9_]*/[A-Za-z0-9_./-]*' | sort -u || true)
done

[ "$failed" = 0 ] && echo "${#pages[@]} pages: files shown as they are, links and programs found"
exit "$failed"
