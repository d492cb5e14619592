#!/bin/sh
# Every box of twdialog in one script, as a set-up assistant might use them.
#   tools/twdialog/example.sh [path of twdialog]
d=${1:-./build/tools/twdialog/twdialog}
back="--backtitle Set-up"

$d $back --title Welcome --msgbox "This script shows every box.\nEsc leaves any of them." 9 50 || exit

$d $back --yesno "Go on with the set-up?" 8 40 || exit

name=$($d $back --inputbox "Your name:" 8 40 "$USER" 3>&1 1>&2 2>&3) || exit
pin=$($d $back --passwordbox "A PIN for $name:" 8 40 3>&1 1>&2 2>&3) || exit

colour=$($d $back --menu "Pick a colour:" 14 40 4 \
  red "Red" green "Green" blue "Blue" grey "Grey" 3>&1 1>&2 2>&3) || exit

parts=$($d $back --checklist "Install these:" 14 40 3 \
  core "The toolkit" on docs "The manual" off demo "The tour" on 3>&1 1>&2 2>&3) || exit

size=$($d $back --radiolist "Screen rows:" 12 40 3 \
  25 "Standard" on 43 "EGA" off 50 "VGA" off 3>&1 1>&2 2>&3) || exit

for percent in 0 25 50 75 100; do echo "$percent"; sleep 0.2; done |
  $d $back --gauge "Installing $parts..." 8 50 0

summary=$(mktemp)
printf 'Name: %s\nPIN: %s digits\nColour: %s\nParts: %s\nRows: %s\n' \
  "$name" "${#pin}" "$colour" "$parts" "$size" >"$summary"
$d $back --title Summary --textbox "$summary" 12 50
rm -f "$summary"

$d $back --infobox "Done." 7 30
