#!/usr/bin/env bash
# A tool's manual page as man shows it: no complaint from man or groff, the
# sections a reader looks for, and every option the program's --help names.
#   manual_test.sh <page.1.gz> <program>
set -euo pipefail

page=$1 program=$2
warnings=$(mktemp)
trap 'rm -f "$warnings"' EXIT
shown=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>"$warnings")
if [ -s "$warnings" ]; then
  echo "man warns of $page:"
  cat "$warnings"
  exit 1
fi
failed=0
for section in NAME DESCRIPTION OPTIONS EXAMPLES COPYRIGHT "SEE ALSO"; do
  grep -q "^$section\$" <<<"$shown" || { echo "no $section section"; failed=1; }
done
for words in "Exit +status:" "Keys:" "MIT +licence"; do
  grep -qE "$words" <<<"$shown" || { echo "the page never says '$words'"; failed=1; }
done
for option in $("$program" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
  grep -qF -- "$option" <<<"$shown" || { echo "the page lacks $option"; failed=1; }
done
[ "$failed" = 0 ] && echo "PASS: $(basename "$page") shows every option of $(basename "$program") --help"
exit "$failed"
