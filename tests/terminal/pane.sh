# Shared by the tmux tests of this folder: sourced, not run. Each case has
# a tmux server of its own (its socket named by $socket_name and the
# process), one window "t"; the helpers type with send-keys and read the
# pane with capture-pane, waiting for what should appear rather than for a
# fixed time.
#   socket_name=...; . pane.sh

export LC_ALL=C.UTF-8
work=$(mktemp -d)
socket="$socket_name-$$"
cat >"$work/tmux.conf" <<'EOF'
set -g default-terminal tmux-256color
set -g escape-time 0
EOF

tmux() { command tmux -u -L "$socket" -f "$work/tmux.conf" "$@"; }
cleanup() {
  tmux kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

ESC=$'\e'
TIMEOUT=15

fail() {
  echo "FAIL: $*"
  echo "--- the pane:"
  tmux capture-pane -p -t t || true
  exit 1
}

screen() { tmux capture-pane -p -t t; }
colours() { tmux capture-pane -e -p -t t; }
keys() { tmux send-keys -t t "$@"; }

# Waits until the pane shows `text` (a fixed string), or fails.
wait_for() {
  local text=$1 deadline=$((SECONDS + TIMEOUT))
  until screen | grep -qF -- "$text"; do
    ((SECONDS < deadline)) || fail "no '$text' on the screen"
    sleep 0.05
  done
}

# Waits until the pane no longer shows `text`.
wait_gone() {
  local text=$1 deadline=$((SECONDS + TIMEOUT))
  while screen | grep -qF -- "$text"; do
    ((SECONDS < deadline)) || fail "'$text' still on the screen"
    sleep 0.05
  done
}

# Row `n` (1-based) of the pane.
row() { screen | sed -n "${1}p"; }

expect_row() {
  local n=$1 text=$2
  [[ "$(row "$n")" == *"$text"* ]] || fail "row $n is '$(row "$n")', not containing '$text'"
}

expect_colours() {
  local text=$1 what=$2
  colours | grep -qF -- "$text" || fail "no $what on the screen"
}

# The row (1-based) on which `text` first shows, or fails.
row_of() {
  local n
  n=$(screen | grep -nF -- "$1" | head -1 | cut -d: -f1)
  [ -n "$n" ] || fail "no '$1' on the screen"
  echo "$n"
}

# The 1-based column just after `text` on row `n`.
column_after() {
  local n=$1 text=$2 line prefix
  line=$(row "$n")
  [[ "$line" == *"$text"* ]] || fail "row $n is '$line', not containing '$text'"
  prefix=${line%%"$text"*}
  echo $((${#prefix} + ${#text} + 1))
}

# The terminal's cursor: "shown COLUMN ROW" (1-based) or "hidden". The
# front end presents the cursor with the screen, so it is read once settled.
cursor() {
  sleep 0.2
  local flag x y
  read -r flag x y < <(tmux display -p -t t '#{cursor_flag} #{cursor_x} #{cursor_y}')
  if [ "$flag" = 1 ]; then echo "shown $((x + 1)) $((y + 1))"; else echo hidden; fi
}

expect_cursor() {
  local want=$1 what=$2 got
  got=$(cursor)
  [ "$got" = "$want" ] || fail "the cursor $what is '$got', not '$want'"
}
