#!/usr/bin/env bash
# Proves that a user's own project (this folder) builds and runs on textwin
# from outside its tree, four ways, and that the Debian package is sound:
#   1. find_package against the installed prefix (cmake --install)
#   2. pkg-config, in one compiler line
#   3. add_subdirectory of the textwin tree (libraries alone are built)
#   4. DOS, with the installed toolchain file; the .COM run in DOSBox
#   5. cpack -G DEB, then lintian: no warnings; the package unpacked into a
#      scratch root holds the manual pages and the completion, which man and
#      bash-completion find there
# Then the testing kit's project of docs/testing.md on the installed prefix,
# and the manual pages and completion found from the prefix as well.
# Each terminal program is run in tmux with a name typed (exit 0) and with
# Esc (exit 1); the headless ones with the name on standard input; greet's
# own test, written with the testing kit, is run where it is built.
#   check.sh <textwin build folder> [work folder]
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
tree=$(cd "$here/../.." && pwd)
build=$(cd "$1" && pwd)
work=${2:-$build/consumer}
rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)
prefix=$work/prefix
jobs=4

step() { printf '\n== %s\n' "$*"; }

# A terminal program in an 80x25 tmux pane: waits for its field, types $2,
# and expects exit status $3.
run_in_tmux() {  # program keys status
  local socket="consumer-$$" status_file=$work/status
  rm -f "$status_file"
  tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 25 \
    "env LC_ALL=C.UTF-8 TERM=xterm-256color '$1'; echo \$? > '$status_file'"
  local i
  for ((i = 0; i < 100; ++i)); do
    tmux -L "$socket" capture-pane -p 2>/dev/null | grep -q "Your name, please" && break
    sleep 0.1
  done
  tmux -L "$socket" send-keys -l "$2"
  tmux -L "$socket" send-keys "$([ "$3" = 0 ] && echo Enter || echo Escape)"
  for ((i = 0; i < 100; ++i)); do
    [ -s "$status_file" ] && break
    sleep 0.1
  done
  tmux -L "$socket" kill-server 2>/dev/null || true
  local got
  got=$(cat "$status_file" 2>/dev/null || echo "none")
  echo "$1 in tmux, typed '$2': exit status $got (expected $3)"
  [ "$got" = "$3" ]
}

# A headless program with a name on standard input: exit 0 and the greeting.
run_headless() {  # program
  local screens
  screens=$(printf 'grace hopper\n' | "$1" 2>&1)
  grep -q "Greetings, Grace Hopper" <<<"$screens"
  echo "$1 with a name on standard input: greets Grace Hopper"
}

check_programs() {  # folder
  run_in_tmux "$1/greet" "ada" 0
  run_in_tmux "$1/greet" "" 1
  run_headless "$1/greet_headless"
  "$1/greet_test"  # its own test, on the testing kit
}

step "install to $prefix"
cmake --install "$build" --prefix "$prefix" | tail -3

step "1. find_package(textwin CONFIG)"
cmake -S "$here" -B "$work/find" -DCMAKE_PREFIX_PATH="$prefix"
cmake --build "$work/find" -j$jobs
check_programs "$work/find"

step "2. pkg-config, one compiler line"
export PKG_CONFIG_PATH=$(dirname "$(find "$prefix" -name textwin.pc)")
line="g++ $here/greet.cpp $(pkg-config --cflags --libs textwin) -o $work/pkg-config/greet"
mkdir -p "$work/pkg-config"
echo "$line"
$line
run_in_tmux "$work/pkg-config/greet" "ada" 0

step "3. add_subdirectory of the textwin tree"
cmake -S "$here" -B "$work/subdirectory" -DTEXTWIN_SOURCE="$tree"
cmake --build "$work/subdirectory" -j$jobs
check_programs "$work/subdirectory"
# The tree's tests, benchmarks and examples stay out of a parent's build.
for target in textwin_tests toolkit_bench demo; do
  if cmake --build "$work/subdirectory" --target help | grep -qw "$target"; then
    echo "the parent project builds $target"
    exit 1
  fi
done
echo "no tests, benchmarks or examples in the parent's build"

step "4. DOS, with the installed toolchain file"
cmake -S "$here" -B "$work/dos" --toolchain "$prefix/share/textwin/cmake/dos.cmake" \
  -DCMAKE_PREFIX_PATH="$prefix"
cmake --build "$work/dos" -j$jobs
# STUFF.COM and SETUP.COM of textwin's own DOS build type ahead for it.
"$tree/tests/dos/run_example.sh" "$build/dos/tests/dos" "$work/dos/greet.com" "$work/dosbox" \
  "ada#" 0 "$" 1-8

step "5. cpack -G DEB and lintian"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/package"
package=$(ls "$work"/package/textwin_*.deb)
dpkg-deb --field "$package" Package Version Architecture Depends Section Installed-Size
lintian --fail-on warning "$package"
echo "lintian: no warnings in $(basename "$package")"
root=$work/root
dpkg -x "$package" "$root"
check_manuals_and_completion() {  # share folder, bin folder
  local tool
  for tool in twdialog prompt; do
    local page
    page=$(MANPATH="$1/man" man -w "$tool")
    echo "man $tool: $page"
    [ "$page" = "$1/man/man1/$tool.1.gz" ]
    MANPATH="$1/man" MANWIDTH=80 man "$tool" | grep "^EXAMPLES$" >/dev/null
  done
  "$tree/tests/tools/completion_test.sh" "$1" "$2/twdialog" | tail -1
}
check_manuals_and_completion "$root/usr/share" "$root/usr/bin"

step "the manual pages and the completion from the installed prefix"
# man finds the pages of a prefix whose bin folder is on PATH.
page=$(PATH="$prefix/bin:$PATH" man -w twdialog)
echo "man twdialog, with $prefix/bin on PATH: $page"
[ "$page" = "$prefix/share/man/man1/twdialog.1.gz" ]
check_manuals_and_completion "$prefix/share" "$prefix/bin"

step "the testing kit's project of docs/testing.md"
"$here/testing_kit_check.sh" "$prefix" "$work/testing-kit" | tail -3

step "the consumer builds and runs four ways"
