# Runs dialog programs in tmux as a script author would, for the tests in
# this folder: each case in a fresh 80x25 window of one tmux server, its
# standard error, descriptor 3 and exit status caught in files, keys typed
# with send-keys once the box is on the screen.
#   . harness.sh; start_server; run_case PROGRAM ARGS KEYS STDIN [capture]; stop_server
# ARGS are shell words; KEYS are tmux key names separated by blanks (a word
# that names no key is typed as it stands); STDIN is printf %b text for the
# program's standard input. Standard output is the terminal unless
# "capture" is given (ARGS may redirect it again). After run_case: $answer
# (standard error), $fd3, $output (standard output, when captured) and
# $status; $screen holds the pane as it was before the first key, $final as
# it was once the program had ended.

export LC_ALL=C.UTF-8
work=$(mktemp -d)
socket="twdialog-$$"
TIMEOUT=15
KEY_GAP=0.1

tmux() { command tmux -u -L "$socket" -f "$work/tmux.conf" "$@"; }

start_server() {
  cat >"$work/tmux.conf" <<'CONF'
set -g default-terminal tmux-256color
set -g escape-time 0
CONF
  tmux new-session -d -x 80 -y 25 -s keep "sleep 100000"
}

stop_server() {
  tmux kill-server 2>/dev/null || true
  rm -rf "$work"
}

# Runs one case to its end; returns 1 (with $status "timeout") if it does
# not end within TIMEOUT seconds.
run_case() {
  local program=$1 args=$2 keys=$3 input=$4 capture=${5:+">out"}
  local dir="$work/case" window deadline key
  rm -rf "$dir"
  mkdir -p "$dir"
  printf '%b' "$input" >"$dir/stdin"
  cat >"$dir/command.sh" <<CMD
cd "$dir"
$program $capture $args <stdin 2>err 3>fd3
echo \$? >status.new
mv status.new status
CMD
  window=$(tmux new-window -d -P -F '#{window_id}' "bash $dir/command.sh; sleep 1")
  deadline=$((SECONDS + TIMEOUT))
  # The box is up once the pane shows anything.
  until [[ -e "$dir/status" ]] || tmux capture-pane -p -t "$window" | grep -q '[^[:space:]]'; do
    ((SECONDS < deadline)) || break
    sleep 0.05
  done
  sleep 0.2
  screen=$(tmux capture-pane -p -t "$window" 2>/dev/null || true)
  for key in $keys; do
    tmux send-keys -t "$window" "$key"
    sleep "$KEY_GAP"
  done
  until [[ -e "$dir/status" ]]; do
    if ((SECONDS >= deadline)); then
      tmux kill-window -t "$window" 2>/dev/null || true
      status=timeout answer="" fd3="" output=""
      return 1
    fi
    sleep 0.05
  done
  final=$(tmux capture-pane -p -t "$window" 2>/dev/null || true)
  tmux kill-window -t "$window" 2>/dev/null || true
  answer=$(cat "$dir/err"; echo .)
  answer=${answer%.}
  fd3=$(cat "$dir/fd3"; echo .)
  fd3=${fd3%.}
  output=$(cat "$dir/out" 2>/dev/null; echo .)
  output=${output%.}
  status=$(cat "$dir/status")
}

# Reads a table of cases: lines of fields separated by " | ", blank lines
# and lines starting with # skipped. Calls `$1` with the fields.
each_case() {
  local handler=$1 table=$2 line
  local -a fields
  while IFS= read -r line; do
    [[ -z "$line" || "$line" == \#* ]] && continue
    fields=()
    while [[ "$line" == *" | "* ]]; do
      fields+=("${line%% | *}")
      line=${line#* | }
    done
    fields+=("$line")
    "$handler" "${fields[@]}"
  done <"$table"
}
