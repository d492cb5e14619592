#!/usr/bin/env bash
# The tour on a real terminal, as a new user meets it: the keys of each step
# in sight on the last row, the cursor where the words say it shows, and the
# taller screens used. Each case runs the demo in its own tmux server, on a
# pane as large as the PC screen, types with send-keys and reads the screen
# with capture-pane, waiting for what should appear.
#   tour_test.sh CASE DEMO
set -euo pipefail

case_name=$1
demo=$2

socket_name="textwin-tour-$case_name"
. "$(dirname "$0")/pane.sh"

# The demo on a pane of `rows` rows, run from a shell.
start_demo() {
  local rows=$1
  shift
  tmux new-session -d -x 80 -y "$rows" -s t "env PS1='$ ' bash --norc --noprofile"
  wait_for "$"
  keys "clear; $demo $*; echo exit=\$?" Enter
  wait_for "Press Enter to begin, Esc to leave"
}

case $case_name in
keys_in_sight)
  start_demo 25
  expect_row 25 "Enter begins the tour  Esc leaves it"
  keys Enter
  wait_for "Enter moves on, Esc cancels."
  # The form covers the main window's list of keys; the last row has them.
  screen | grep -qF "Ctrl+Left, Ctrl+Right" && fail "the main window's keys are not covered"
  expect_row 25 "Enter next  Esc cancel  ←→ Home End move  Ctrl+←→ word  Bksp Del  Ctrl+Y clear"
  keys "ada"
  wait_for "[Ada"
  expect_row 25 "Enter next  Esc cancel"
  keys Enter Enter Enter
  wait_for "You entered:"
  expect_row 25 "Any key opens the cascade"
  keys x
  wait_for "Nine windows are open"
  expect_row 25 "Enter closes all nine, one after another  T tries a tenth: exit code 9"
  keys Enter
  wait_for "That was the tour."
  expect_row 25 "Any key ends the tour"
  keys x
  wait_for "exit=0"
  ;;

cursor_words)
  start_demo 25
  # The words, and the cursor after the prompt as they say.
  wait_for "The cursor shows only where you answer, in a"
  wait_for "field or at the prompt below; its scan lines are 6 to 7."
  prompt_row=$(row_of "Press Enter to begin, Esc to leave:")
  expect_cursor "shown $(column_after "$prompt_row" "Press Enter to begin, Esc to leave: ") $prompt_row" \
    "at the prompt"
  keys Enter
  wait_for "Enter moves on, Esc cancels."
  name_row=$(row_of "Name     [")
  expect_cursor "shown $(column_after "$name_row" "Name     [") $name_row" "in the first field"
  keys "ab"
  wait_for "[Ab"
  expect_cursor "shown $(column_after "$name_row" "Name     [Ab") $name_row" "after two letters"
  keys Enter Enter Enter
  wait_for "You entered:"
  expect_cursor hidden "in the result window"
  keys x
  wait_for "Nine windows are open"
  expect_cursor hidden "in the cascade"
  keys Enter
  wait_for "That was the tour."
  expect_cursor hidden "at the farewell"
  keys x
  wait_for "exit=0"
  ;;

rows_43 | rows_50)
  rows=${case_name#rows_}
  step=$(((rows - 25) / 12 + 1))
  start_demo "$rows" --rows "$rows"
  wait_for "The screen has $rows rows."
  # The main window reaches down to four rows above the keys, the prompt
  # near its bottom.
  expect_row $((rows - 4)) "╚════"
  expect_row $((rows - 6)) "Press Enter to begin, Esc to leave:"
  expect_row "$rows" "Enter begins the tour"
  keys Enter
  wait_for "Enter moves on, Esc cancels."
  keys Escape
  wait_for "You cancelled the form with Esc"
  keys x
  wait_for "Nine windows are open"
  # Nine windows, each `step` rows below the one before, the last ending
  # where the main window did.
  expect_row 3 "Window 1 of 9"
  expect_row $((3 + step)) "Window 2 of 9"
  expect_row $((3 + 8 * step)) "║ Window 9 of 9"
  expect_row $((rows - 4)) "╚════"
  expect_row "$rows" "Enter closes all nine, one after another"
  keys Enter
  wait_for "That was the tour."
  keys x
  wait_for "exit=0"
  ;;

*)
  echo "unknown case $case_name"
  exit 2
  ;;
esac
echo "PASS: $case_name"
