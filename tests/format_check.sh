#!/usr/bin/env bash
# Every C++ source and header of the project is as clang-format leaves it,
# with the repository's .clang-format; lists the files that are not.
#   format_check.sh CLANG_FORMAT SOURCE_DIR
set -uo pipefail
clang_format=$1
cd "$2" || exit 2
mapfile -d '' files < <(find . \( -path './build*' -o -path './.git' \) -prune -o \
  \( -name '*.cpp' -o -name '*.h' \) -type f -print0)
if [ ${#files[@]} -eq 0 ]; then
  echo "no C++ files found under $2" >&2
  exit 2
fi
unformatted=()
for file in "${files[@]}"; do
  "$clang_format" --dry-run --Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
done
if [ ${#unformatted[@]} -gt 0 ]; then
  echo "not formatted (clang-format -i them):"
  printf '  %s\n' "${unformatted[@]}"
  exit 1
fi
echo "${#files[@]} files formatted"
