#!/usr/bin/env bash
# The README shows examples/tests/hello_test.cpp in full: the block after the
# line that names it must be the file, so that the two never drift apart.
#   readme_check.sh <README.md> <hello_test.cpp>
set -euo pipefail
shown=$(awk '/`examples\/tests\/hello_test.cpp`\):$/ { found = 1; next }
             found && /^```cpp$/ { inside = 1; next }
             inside && /^```$/ { exit }
             inside { print }' "$1")
if [ "$shown" != "$(cat "$2")" ]; then
  echo "README.md shows another hello_test.cpp than $2:"
  diff <(echo "$shown") "$2" || true
  exit 1
fi
echo "README.md shows $2 as it is"
