#!/usr/bin/env bash
# twdialog's bash completion as the bash-completion package loads it: found
# by its name in <share>/bash-completion/completions when twdialog is first
# completed, then asked for the words that may follow what is typed.
#   completion_test.sh <share folder, or the completion file itself> <twdialog>
# Given the file, it is laid out in a scratch share folder as it installs.
set -euo pipefail

share=$1 program=$2
loader=/usr/share/bash-completion/bash_completion
if [ ! -f "$loader" ]; then
  echo "the bash-completion package is not installed ($loader)"
  exit 1
fi
if [ -f "$share" ]; then
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  mkdir -p "$scratch/bash-completion/completions"
  cp "$share" "$scratch/bash-completion/completions/twdialog"
  share=$scratch
fi
bin=$(mktemp -d)
trap 'rm -rf "$bin" ${scratch:+"$scratch"}' EXIT
ln -s "$(cd "$(dirname "$program")" && pwd)/$(basename "$program")" "$bin/twdialog"

# The candidates for the last of the words, one a line, in order.
candidates() {
  env PATH="$bin:$PATH" XDG_DATA_DIRS="$share" bash --norc --noprofile -c '
    source "$0"
    __load_completion twdialog || { echo "no completion found for twdialog"; exit 3; }
    function=$(complete -p twdialog | sed -n "s/.*-F \([^ ]*\) .*/\1/p")
    COMP_WORDS=("$@")
    COMP_CWORD=$(($# - 1))
    COMP_LINE="$*"
    COMP_POINT=${#COMP_LINE}
    "$function" twdialog "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf "%s\n" "${COMPREPLY[@]}" | sort' "$loader" "$@"
}

failed=0
expect() {  # expected candidates (space-separated), then the words typed
  local want=$1
  shift
  local got
  got=$(candidates "$@" | tr '\n' ' ' | sed 's/ $//')
  if [ "$got" = "$want" ]; then
    echo "ok: twdialog ${*:2} -> $got"
  else
    echo "FAIL: twdialog ${*:2}: got '$got', expected '$want'"
    failed=1
  fi
}

expect "--msgbox" twdialog --ms
expect "--checklist" twdialog --title Hi --check
expect "--inputbox --inputmenu" twdialog --inp
expect "--no-button --nocancel --noitem --notags" twdialog --no
expect "--output-fd" twdialog --out
expect "all" twdialog --capitalise a
expect "" twdialog --title --
# A file after --textbox.
expect "$share/bash-completion" twdialog --textbox "$share/bash-c"
[ "$failed" = 0 ] && echo PASS
exit "$failed"
