#!/usr/bin/env bash
# TWDIALOG.COM in DOSBox through a batch file, as a batch author uses it:
# keys typed ahead by STUFF.COM ("#" is Enter, "$" is Esc, "~" is Tab), each case's
# ERRORLEVEL written to a file, text answers taken through --output-file and
# CALL, arguments from an @FILE, a gauge fed from a file; then the
# EXAMPLE.BAT, every box in turn, answered by keys typed ahead.
#   dos_test.sh <folder with STUFF.COM> <TWDIALOG.COM> <work folder>
set -euo pipefail

programs=$1 twdialog=$2 work=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../dos/dosbox.sh"
require_dosbox

new_drive
cp "$programs/stuff.com" "$work/c/STUFF.COM"
cp "$twdialog" "$work/c/TWDIALOG.COM"
printf '%s\r\n' --checklist Pick 0 0 0 a Apple on b Banana off c Cherry off > "$work/c/CHECK.ARG"
printf '%s\r\n' 10 50 XXX 70 'New text' XXX 100 > "$work/c/GAUGE.TXT"
printf '%s\r\n' --dialog --output-file DOVER.BAT --separate-widget , --gauge G 8 40 0 \
  --and-widget --rangebox A 10 40 0 100 40 --and-widget --gauge H 8 40 0 \
  --and-widget --rangebox B 10 40 0 100 50 > "$work/c/DOVER.ARG"
examples=$here/../../tools/twdialog
cp "$examples/EXAMPLE.BAT" "$examples/PARTS.ARG" "$examples/STEPS.TXT" "$work/c/"
printf 'line %s\r\n' 1 2 3 4 5 6 7 8 9 10 11 12 > "$work/c/LINES.TXT"
# A folder for the file selectors.
mkdir -p "$work/c/PICK/SUB"
touch "$work/c/PICK/A.TXT" "$work/c/PICK/B.TXT"
printf 'FILES=30\r\nDEVICE=C:\\DOS\\ANSI.SYS\t/X\r\n' > "$work/c/CONFIG.TXT"
# Menus as long as ERRORLEVEL tells apart (244 items), one item longer,
# and one longer still with its choice in a SET file: the last item chosen.
long_menu() {  # items, default item
  printf '%s\r\n' --default-item "$2" --menu Pick 0 0 0
  for ((i = 1; i <= $1; i++)); do printf 't%s\r\nItem %s\r\n' "$i" "$i"; done
}
long_menu 244 t244 > "$work/c/MENU244.ARG"
long_menu 245 t245 > "$work/c/MENU245.ARG"
long_menu 250 t250 > "$work/c/MENU250.ARG"

# The exact ERRORLEVEL of the last program into file $1: IF ERRORLEVEL n
# holds for n and above, so the candidates are tried from the top.
levels=(255 254 253 20 19 18 17 16 15 14 13 12 11 10 9 8 7 6 5 4 3 2 1 0)
errorlevel_to() {  # file, unique label
  local n
  for n in "${levels[@]}"; do echo "IF ERRORLEVEL $n GOTO L$2_$n"; done
  for n in "${levels[@]}"; do
    echo ":L$2_$n"
    echo "ECHO $n>$1"
    echo "GOTO E$2"
  done
  echo ":E$2"
}

# name | keys | arguments
cases=(
  "YESNO|#|--yesno \"Go on?\" 8 30"
  "NO|n#|--yesno \"Go on?\" 8 30"
  "ESC|\$|--msgbox Hello 8 30"
  "MENU|b#|--output-file MENU.BAT --menu Pick 0 0 0 a Apple b Banana c Cherry"
  "MENUC|c c#|--menu Pick 0 0 0 a Apple b Banana c Cherry"
  "MENUSAME|a#|--menu Pick 0 0 0 a First a Second"
  "RADIO|b #|--radiolist Pick 0 0 0 a A on b B off"
  "INPUT|Ada Lovelace#|--output-file INPUT.BAT --inputbox Name? 8 40"
  "INPUTESC|x\$|--output-file INESC.BAT --output-name GONE --inputbox Name? 8 40 old"
  "CHECK|b #|--output-file CHECK.BAT --output-name PICKED @CHECK.ARG"
  "PCT|#|--output-file PCT.BAT --inputbox Rate? 8 40 100%%"  # %% is one % in a batch file
  "TEXTBOX|#|--textbox LINES.TXT 10 40"
  "INFO||--infobox Working 8 30"
  "BADNUM||--msgbox hi 8x 30"
  "BADBOX||--title only"
  "MENU244|#|@MENU244.ARG"
  "MENU245||@MENU245.ARG"
  "MENU250|#|--output-file MENU250.BAT @MENU250.ARG"
  # Longer than DOS passes on: cut inside an item, refused (with a note
  # naming the cut and @FILE).
  "CUT||--menu Pick 0 0 0 tag1 \"Item 1\" tag2 \"Item 2\" tag3 \"Item 3\" tag4 \"Item 4\" tag5 \"Item 5\" tag6 \"Item 6\" tag7 \"Item 7\" tag8 \"Item 8\" tag9 \"Item 9\" tag10 \"Item 10\" tag11 \"Item 11\""
  # dialog's form: its answers, buttons, labels and chains.
  "DCHECK|b #|--dialog --output-file DCHECK.BAT --checklist Pick 0 0 0 a A on b B off \"c d\" C on"
  "DRADIO|#|--dialog --output-file DRADIO.BAT --radiolist Pick 0 0 0 a A on b B on"
  "DHELP|h|--dialog --help-button --yesno Go? 8 30"
  "DLABEL|n|--dialog --yes-label Sure --no-label Never --yesno Go? 8 30"
  "DCHAIN|x#y#|--dialog --output-file DCHAIN.BAT --separate-widget , --inputbox One 8 30 --and-widget --inputbox Two 8 30"
  # The range box, stepped up twice from its buttons.
  "DRANGE|++#|--dialog --output-file DRANGE.BAT --rangebox Volume 10 40 0 100 40"
  # Boxes whose code are overlays taking turns in one room: the gauge's
  # and the range box's, each loaded again after the other's.
  "DOVERLAY|++#+#|@DOVER.ARG <GAUGE.TXT"
  # Boxes that end on their own: a pause run out, one left with Esc typed
  # ahead (seen waiting by service 01h), a message box's --timeout.
  "DPAUSE||--dialog --pause Wait 10 40 1"
  "DPAUSESC|\$|--dialog --pause Wait 10 40 30"
  "DTIMEOUT||--dialog --timeout 1 --msgbox Hi 8 30"
  "DMIXED||--dialog --mixedgauge Installing 12 50 40 base 0 kernel -30"
  # Two days on in the calendar's days, a time typed, a file chosen from
  # the files' list, a folder completed.
  "DCAL|~~~~++#|--dialog --output-file DCAL.BAT --calendar Date 0 0 7 7 1981"
  "DTIME|~~7~30#|--dialog --output-file DTIME.BAT --timebox Time 0 0 0 0 0"
  "DFSEL|~~~~ #|--dialog --output-file DFSEL.BAT --fselect PICK\\ 14 48"
  "DDSEL|S #|--dialog --output-file DDSEL.BAT --dselect PICK\\ 14 48"
  # Streams: standard input from a file, read to its end; a file's tail.
  "DPROGRES||--dialog --progressbox Working 8 40 <LINES.TXT"
  "DPROGRAM|#|--dialog --programbox Output 10 40 <LINES.TXT"
  "DTAIL|#|--dialog --tailbox LINES.TXT 10 40"
  "DTAILESC|\$|--dialog --tailbox LINES.TXT 10 40"
  "DTAILNO||--dialog --tailbox NONE.TXT 10 40"
  # The editbox: a line typed between two, the file's CR LF and tab kept;
  # an answer of lines is refused as a SET line.
  "DEDIT|BUFFERS=20#~#|--dialog --stdout --editbox CONFIG.TXT 12 50 >EDITED.TXT"
  "DEDITSET|~#|--dialog --output-file DEDIT.BAT --editbox CONFIG.TXT 12 50"
  # A tree's item chosen by its label's letter; a build list's item moved.
  "DTREE|s #|--dialog --output-file DTREE.BAT --treeview Disk 0 0 0 hd Disk on 0 hd1 System off 1"
  "DBUILD| #|--dialog --output-file DBUILD.BAT --buildlist Pick 0 0 0 a Apple on b Banana off c Cherry off"
  # Forms answer a SET line a field; an input menu's Rename is ERRORLEVEL 3.
  "DFORM|x#|--dialog --output-file DFORM.BAT --form User 12 40 0 Name: 1 1 ada 1 8 10 0 Shell: 2 1 sh 2 8 10 0"
  "DMIXFORM|pw#|--dialog --output-file DMIXFORM.BAT --mixedform Key 10 40 0 Id: 1 1 me 1 6 8 0 2 Key: 2 1 k 2 6 8 0 1"
  "DINMENU|2~#x#|--dialog --output-file DINMENU.BAT --inputmenu Pick 12 40 4 a one b two"
  "DINOK|2#|--dialog --inputmenu Pick 12 40 4 a one b two"
)
{
  echo "@ECHO OFF"
  i=0
  for c in "${cases[@]}"; do
    IFS='|' read -r name keys args <<<"$c"
    [[ -n "$keys" ]] && echo "STUFF.COM $keys"
    echo "TWDIALOG.COM $args"
    errorlevel_to "$name.LVL" "$i"
    i=$((i + 1))
  done
  # With less memory than its two segments take, DOS refuses to start it
  # (LOADFIX holds 540 KiB, leaving about 90).
  echo "LOADFIX -540 TWDIALOG.COM --output-file SHORT.BAT --infobox Hi 8 30"
  echo "TWDIALOG.COM --gauge Working 8 40 0 <GAUGE.TXT"
  errorlevel_to GAUGE.LVL g
  # NUL ends the gauge's input at once, as an empty file does.
  echo "TWDIALOG.COM --gauge Working 8 40 0 <NUL"
  errorlevel_to GAUGENUL.LVL n
  echo "TWDIALOG.COM --help >HELP.TXT"
  errorlevel_to HELP.LVL h
  for f in PCT MENU INPUT INESC CHECK; do echo "CALL $f.BAT"; done
  echo "ECHO [%ANSWER%]>VALUES.TXT"
  echo "ECHO [%GONE%]>>VALUES.TXT"
  echo "ECHO [%PICKED%]>>VALUES.TXT"
  # Enter on the message, Yes, a name, a PIN, the first colour, the
  # checklist, the radiolist and the summary.
  echo "STUFF.COM ##A#1#####"
  echo "CALL EXAMPLE.BAT"
  echo "EXIT"
} | sed 's/$/\r/' > "$work/c/RUN.BAT"

run_batch 120

failed=0
check() {  # file, expected content
  local got
  got=$(tr -d '\r' < "$work/c/$1" 2> /dev/null || echo "no file")
  if [[ "$got" == "$2" ]]; then echo "ok   $1: $got"; else echo "FAIL $1: [$got], wanted [$2]"; failed=1; fi
}
check YESNO.LVL 0
check NO.LVL 1
check ESC.LVL 255
check MENU.LVL 12
check MENU.BAT "SET ANSWER=b"
check MENUC.LVL 13
check MENUSAME.LVL 12
check RADIO.LVL 12
check INPUT.LVL 0
check INPUT.BAT "SET ANSWER=Ada Lovelace"
check INPUTESC.LVL 255
check INESC.BAT "SET GONE="
check CHECK.LVL 0
check CHECK.BAT 'SET PICKED="a" "b"'
check PCT.LVL 0
check PCT.BAT "SET ANSWER=100%%"
check TEXTBOX.LVL 0
check INFO.LVL 0
check BADNUM.LVL 255
check BADBOX.LVL 255
check GAUGE.LVL 0
check GAUGENUL.LVL 0
check MENU244.LVL 254
check MENU245.LVL 255
check MENU250.LVL 254
check MENU250.BAT "SET ANSWER=t250"
check CUT.LVL 255
check HELP.LVL 0
check DCHECK.LVL 0
check DCHECK.BAT 'SET ANSWER=a b "c d"'
check DRADIO.LVL 11
check DRADIO.BAT "SET ANSWER=a"
check DHELP.LVL 2
check DLABEL.LVL 1
check DCHAIN.LVL 0
check DCHAIN.BAT "SET ANSWER=x,y"
check DRANGE.LVL 0
check DRANGE.BAT "SET ANSWER=42"
check DOVERLAY.LVL 0
check DOVER.BAT "SET ANSWER=42,51"
check DPAUSE.LVL 0
check DPAUSESC.LVL 255
check DTIMEOUT.LVL 255
check DMIXED.LVL 0
check DFSEL.LVL 0
check DCAL.BAT "SET ANSWER=09/07/1981"
check DTIME.BAT "SET ANSWER=07:30:00"
check DFSEL.BAT 'SET ANSWER=PICK\A.TXT'
check DDSEL.BAT 'SET ANSWER=PICK\SUB\'
check DPROGRES.LVL 0
check DPROGRAM.LVL 0
check DTAIL.LVL 0
check DTAILESC.LVL 255
check DTAILNO.LVL 255
check DEDIT.LVL 0
if cmp -s <(printf 'BUFFERS=20\nFILES=30\r\nDEVICE=C:\\DOS\\ANSI.SYS\t/X\r\n') "$work/c/EDITED.TXT"; then
  echo "ok   EDITED.TXT"
else
  echo "FAIL EDITED.TXT: $(od -c "$work/c/EDITED.TXT" 2>&1 | head -5)"
  failed=1
fi
check DEDITSET.LVL 255
check DTREE.LVL 12
check DTREE.BAT "SET ANSWER=hd1"
check DBUILD.LVL 0
check DBUILD.BAT "SET ANSWER=a b"
[[ ! -e "$work/c/DEDIT.BAT" ]] && echo "ok   DEDIT.BAT: none" || { echo "FAIL DEDIT.BAT: written"; failed=1; }
check DFORM.LVL 0
check DFORM.BAT "$(printf 'SET ANSWER1=xada\nSET ANSWER2=sh')"
check DMIXFORM.LVL 0
check DMIXFORM.BAT "$(printf 'SET ANSWER1=me\nSET ANSWER2=pwk')"
check DINMENU.LVL 3
check DINMENU.BAT "SET ANSWER=RENAMED b xtwo"
check DINOK.LVL 12
[[ ! -e "$work/c/SHORT.BAT" ]] && echo "ok   SHORT.BAT: none" || { echo "FAIL SHORT.BAT: it ran"; failed=1; }
grep -q "usage: twdialog" "$work/c/HELP.TXT" && echo "ok   HELP.TXT" || { echo "FAIL HELP.TXT"; failed=1; }
# The last CALL of SET ANSWER wins. (PCT.BAT's doubled % is one % to
# COMMAND.COM; DOSBox's own shell drops it, so it is checked as written.)
check VALUES.TXT "$(printf '[Ada Lovelace]\n[]\n["a" "b"]')"
check SUMMARY.TXT 'Name: A, colour: red, parts: "core" "demo", rows: 25'
exit $failed
