#!/usr/bin/env bash
# The project docs/testing.md shows (hello/CMakeLists.txt, with the tree's
# hello.cpp, its test and snapshot beside it), built outside the tree on an
# installed textwin, and its tests run by ctest: the lines as a user copies
# them find the tests and pass.
#   testing_kit_check.sh <installed prefix, or a textwin build folder> <work folder>
# Given a build folder, it is installed into the work folder first.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
tree=$(cd "$here/../.." && pwd)
prefix=$1 work=$2
rm -rf "$work"
mkdir -p "$work"
if [ -f "$prefix/CMakeCache.txt" ]; then
  cmake --install "$prefix" --prefix "$work/prefix" >/dev/null
  prefix=$work/prefix
fi

project=$work/hello
mkdir -p "$project/snapshots"
cp "$here/hello/CMakeLists.txt" "$tree/examples/hello.cpp" "$tree/examples/tests/hello_test.cpp" \
  "$project/"
cp "$tree/examples/tests/snapshots/hello_asks.txt" "$project/snapshots/"

cmake -S "$project" -B "$project/build" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$project/build" -j2 >/dev/null
tests=$(ctest --test-dir "$project/build" -N | sed -n 's/^Total Tests: //p')
echo "ctest finds $tests tests in the project"
[ "$tests" -gt 0 ]
ctest --test-dir "$project/build" --output-on-failure
