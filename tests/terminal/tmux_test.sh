#!/usr/bin/env bash
# End-to-end checks of the demo and the prompt tool on a real terminal: each
# case starts a shell in its own tmux server (an 80x25 pane), runs the program
# there, types keys with send-keys and reads the screen with capture-pane,
# waiting for what should appear rather than for a fixed time.
#   tmux_test.sh CASE DEMO PROMPT
set -euo pipefail

case_name=$1
demo=$2
prompt=$3

socket_name="textwin-$case_name"
. "$(dirname "$0")/pane.sh"

# A shell in the pane, with something on the screen to come back to.
start_shell() {
  tmux new-session -d -x 80 -y 25 -s t "env PS1='$ ' bash --norc --noprofile"
  wait_for "$"
  keys "echo before-the-program" Enter
  wait_for "before-the-program"
}

run_demo() {
  keys "$demo $*; echo exit=\$?" Enter
  wait_for "Press Enter to begin, Esc to leave"
}

# The tour up to the form, with the cursor in its first field.
to_form() {
  run_demo
  keys Enter
  wait_for "Enter moves on, Esc cancels."
}

# Types into the form: a name with word moves, a code, the comment's end.
fill_form() {
  keys "new york city"
  wait_for "[New York City"
  keys C-Left C-Left "x"
  wait_for "[New XYork City"
  keys Enter "abc"
  wait_for "[ABC"
  keys Enter Home C-Right "big " End " city"
  wait_for "[new big york city"
  keys Enter
  wait_for "You entered:"
}

# The tour, on its first window, suspended by the command given, then
# brought back with fg: the shell had its terminal meanwhile, and the screen
# comes back.
suspended_and_back() {
  "$@"
  wait_for "Stopped"
  keys "stty -a >$work/stty; fg" Enter
  wait_for "Press Enter to begin"
  grep -q -- " icanon" "$work/stty" || fail "the suspended program left the terminal raw"
  expect_row 2 "╔════"
  keys Escape
  wait_gone "Press Enter to begin"
  keys "echo usable" Enter
  wait_for "usable"
}

case $case_name in
open_windows)
  start_shell
  run_demo
  # The main window: double box, black on cyan, a dark grey shadow, on the
  # light grey on blue screen.
  expect_row 2 "╔════"
  expect_row 3 "║ textwin: framed, shadowed windows"
  expect_colours "${ESC}[37m${ESC}[44m" "light grey on blue screen"
  expect_colours "${ESC}[30m${ESC}[46m╔" "black on cyan window"
  expect_colours "║${ESC}[90m${ESC}[40m" "dark grey shadow"
  keys Enter
  wait_for "Enter moves on, Esc cancels."
  # The form over it: the main window re-lined single, the form double.
  expect_row 2 "┌────"
  expect_row 6 "╔════"
  expect_row 9 "Name     ["
  ;;

edit_field)
  start_shell
  to_form
  fill_form
  expect_row 14 "Name     New XYork City  (14 characters)"
  expect_row 15 "Code     ABC  (3 characters)"
  expect_row 16 "Comment  new big york city  (17 characters)"
  ;;

keys_and_utf8)
  start_shell
  to_form
  # a umlaut is one code page 437 byte (84h), shown again as a umlaut and
  # never capitalised; Backspace, Del and Ctrl+Y arrive as themselves.
  keys "äiti"
  wait_for "[äiti "
  keys "x" BSpace " y"
  wait_for "[äiti Y"
  keys Home Right Right DC
  wait_for "[äii Y"
  keys Enter "gone" C-y "zz" Enter Enter
  wait_for "You entered:"
  expect_row 14 "Name     äii Y  (5 characters)"
  expect_row 15 "Code     ZZ  (2 characters)"
  ;;

close_restores)
  start_shell
  to_form
  fill_form
  keys x
  wait_for "Nine windows are open"
  expect_row 11 "║ Window 9 of 9"
  keys Enter
  wait_for "That was the tour."
  keys x
  wait_for "exit=0"
  # The shell's screen is back as it was, in the terminal's own colours.
  expect_row 1 "$ echo before-the-program"
  expect_row 2 "before-the-program"
  colours | grep -qF "${ESC}[4" && fail "colours left on the screen"
  keys "echo still-here" Enter
  wait_for "still-here"
  ;;

exit_code_9)
  start_shell
  to_form
  keys Escape
  wait_for "You cancelled the form with Esc"
  keys x
  wait_for "Nine windows are open"
  keys t
  # The toolkit's report on row 24, a second's pause, then exit code 9.
  wait_for "OpenWindow virhe. OpenWindowInd = 10"
  expect_row 24 "OpenWindow virhe. OpenWindowInd = 10"
  wait_for "exit=9"
  expect_row 2 "before-the-program"
  # The terminal is usable: echo and line editing are back.
  keys "echo usable" Enter
  wait_for "usable"
  [[ "$(screen | grep -c '^usable$')" == 1 ]] || fail "the shell's output is missing"
  ;;

resize)
  start_shell
  run_demo
  tmux resize-window -t t -x 60 -y 20
  wait_for "Screen 80x25, terminal 60x20"
  expect_row 2 "╔════"
  tmux resize-window -t t -x 80 -y 25
  wait_gone "Screen 80x25"
  expect_row 3 "║ textwin: framed, shadowed windows on the PC text screen                ║"
  expect_row 21 "╚════"
  keys Escape
  wait_for "exit=0"
  ;;

mono)
  start_shell
  # The prompt is near the bottom of the 50-row screen's main window.
  tmux resize-window -t t -x 80 -y 50
  run_demo --mono --rows 50
  wait_for "The screen has 50 rows"
  # Black on light grey on the monochrome adapter is reverse video.
  expect_colours "${ESC}[7m╔" "reversed window"
  keys Escape
  wait_for "exit=0"
  ;;

signals)
  start_shell
  keys "sh -c 'echo \$\$ >$work/pid; exec $demo'; echo exit=\$?" Enter
  wait_for "Press Enter to begin"
  kill -TERM "$(cat "$work/pid")"
  wait_for "exit=143"
  expect_row 2 "before-the-program"
  keys "sh -c 'echo \$\$ >$work/pid; exec $demo'; echo exit=\$?" Enter
  wait_for "Press Enter to begin"
  kill -HUP "$(cat "$work/pid")"
  wait_for "exit=129"
  # Suspended, the terminal is the shell's; continued, the screen comes back.
  keys "clear; sh -c 'echo \$\$ >$work/pid; exec $demo'" Enter
  wait_for "Press Enter to begin"
  suspended_and_back kill -TSTP "$(cat "$work/pid")"
  ;;

suspend)
  # Ctrl+Z suspends as in any full-screen program; fg brings the screen back.
  start_shell
  keys "clear; $demo" Enter
  wait_for "Press Enter to begin"
  suspended_and_back keys C-z
  ;;

centred)
  # On a 100x31 terminal the 80x25 screen sits 3 rows down, 10 columns in.
  start_shell
  tmux resize-window -t t -x 100 -y 31
  run_demo
  for n in 1 2 3; do [[ -z "$(row $n | tr -d ' ')" ]] || fail "row $n is not blank"; done
  [[ "$(row 5)" == "$(printf '%13s')╔════"* ]] || fail "the main window is not centred"
  expect_colours "${ESC}[37m${ESC}[44m" "light grey on blue screen"
  keys Escape
  wait_for "exit=0"
  ;;

prompt_enter)
  start_shell
  keys "name=\$($prompt --title Name --mode words --text 'ada'); echo \"status=\$? name=[\$name]\"" Enter
  wait_for "[ada"
  expect_colours " Name " "title on the frame"
  keys " lovelace ä" Enter
  wait_for "status=0 name=[ada Lovelace ä]"
  ;;

prompt_esc)
  start_shell
  keys "name=\$($prompt --title Name); echo \"status=\$? name=[\$name]\"" Enter
  wait_for "Enter accepts, Esc cancels."
  keys "typed"
  wait_for "[typed"
  keys Escape
  wait_for "status=1 name=[]"
  ;;

*)
  echo "unknown case $case_name"
  exit 2
  ;;
esac
echo "PASS: $case_name"
