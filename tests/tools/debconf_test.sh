#!/usr/bin/env bash
# debconf's dialog frontend through Debian's whiptail and through twdialog
# put first on PATH as `whiptail`: the same configuration script and keys
# (debconf/), in Russian, each run in a debconf database of its own; the
# answers both runs store must be equal, and whiptail's must be complete.
#   debconf_test.sh TWDIALOG WHIPTAIL
# Exits 77 (skipped) where debconf or the Russian locale's sources are
# missing.
set -uo pipefail
ours=$(realpath "$1")
theirs=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
cases=$here/debconf
. "$here/harness.sh"

[[ -x /usr/share/debconf/frontend ]] || { echo "SKIP: debconf is not installed"; exit 77; }
# The locale is made for this test alone, so no root is needed.
locales=$work/locales
mkdir -p "$locales"
if ! localedef -i ru_RU -f UTF-8 "$locales/ru_RU.UTF-8" 2>"$work/localedef.log"; then
  cat "$work/localedef.log"
  echo "SKIP: cannot make the ru_RU.UTF-8 locale (package locales)"
  exit 77
fi
trap stop_server EXIT
start_server

# Runs twtest.config with `whiptail` from directory $2 (as $1), then
# leaves the stored answers, one "name=value" a line, in $work/$1.answers.
run_debconf() {
  local name=$1 bin=$2 dir="$work/$1" window deadline line marker keys key
  local previous=""
  mkdir -p "$dir/db"
  cp "$cases/twtest.templates" "$cases/twtest.config" "$dir/"
  cat >"$dir/debconf.conf" <<CONF
Config: configdb
Templates: templatedb

Name: configdb
Driver: File
Filename: $dir/db/config.dat

Name: templatedb
Driver: File
Filename: $dir/db/templates.dat
CONF
  cat >"$dir/command.sh" <<CMD
export PATH="$bin:\$PATH" LC_ALL=ru_RU.UTF-8 LANG=ru_RU.UTF-8 LANGUAGE=ru
export DEBIAN_FRONTEND=dialog DEBCONF_SYSTEMRC="$dir/debconf.conf"
export LSAN_OPTIONS="\${LSAN_OPTIONS:+\$LSAN_OPTIONS:}suppressions=$cases/newlocale.supp:print_suppressions=0"
cd "$dir"
./twtest.config 2>"$dir/err"
echo \$? >"$dir/status"
CMD
  window=$(tmux new-window -d -P -F '#{window_id}' "LOCPATH=$locales bash $dir/command.sh; sleep 1")
  deadline=$((SECONDS + 60))
  while IFS= read -r line; do
    [[ -z "$line" || "$line" == \#* ]] && continue
    marker=${line%% | *}
    keys=${line#* | }
    until pane=$(tmux capture-pane -p -t "$window" 2>/dev/null) &&
      [[ "$pane" == *"$marker"* ]] &&
      [[ -z "$previous" || "$marker" == "$previous" || "$pane" != *"$previous"* ]]; do
      if [[ -e "$dir/status" ]] || ((SECONDS >= deadline)); then
        echo "$name: no box showing \"$marker\"; the screen:"
        printf '%s\n' "$pane"
        echo "$name: standard error:"
        cat "$dir/err"
        tmux kill-window -t "$window" 2>/dev/null
        return 1
      fi
      sleep 0.1
    done
    sleep 0.3
    for key in $keys; do
      tmux send-keys -t "$window" "$key"
      sleep 0.1
    done
    previous=$marker
  done <"$cases/steps"
  until [[ -e "$dir/status" ]]; do
    if ((SECONDS >= deadline)); then
      echo "$name: still running after the last step"
      tmux capture-pane -p -t "$window"
      tmux kill-window -t "$window" 2>/dev/null
      return 1
    fi
    sleep 0.1
  done
  tmux kill-window -t "$window" 2>/dev/null
  if [[ "$(cat "$dir/status")" != 0 ]]; then
    echo "$name: the script ended with $(cat "$dir/status"):"
    cat "$dir/err"
    return 1
  fi
  # Name and Value of each question, in the file's own order.
  awk '/^Name: /{name=substr($0, 7)} /^Value: /{print name "=" substr($0, 8)}' \
    "$dir/db/config.dat" >"$dir.answers"
}

mkdir -p "$work/whiptail-bin" "$work/twdialog-bin"
ln -s "$theirs" "$work/whiptail-bin/whiptail"
ln -s "$ours" "$work/twdialog-bin/whiptail"
run_debconf whiptail "$work/whiptail-bin" || { echo "FAIL: whiptail's own run"; exit 1; }
echo "whiptail stored:"
sed 's/^/  /' "$work/whiptail.answers"
# The reference must hold an answer for every question asked.
for question in enable mirror secret colour parts; do
  grep -q "^twtest/$question=." "$work/whiptail.answers" ||
    { echo "FAIL: whiptail's run stored no answer to twtest/$question"; exit 1; }
done
run_debconf twdialog "$work/twdialog-bin" || { echo "FAIL: twdialog's run"; exit 1; }
if ! diff -u "$work/whiptail.answers" "$work/twdialog.answers"; then
  echo "FAIL: the stored answers differ"
  exit 1
fi
echo "PASS"
