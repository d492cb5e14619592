@ECHO OFF
REM Every box of TWDIALOG.COM in one batch file. A menu's choice is also
REM ERRORLEVEL 10 + its number; text answers come back through a SET file.
TWDIALOG --backtitle Set-up --msgbox "Every box, one after the other." 8 50
IF ERRORLEVEL 255 GOTO END
TWDIALOG --yesno "Go on with the set-up?" 8 40
IF ERRORLEVEL 1 GOTO END
TWDIALOG --output-file NAME.BAT --output-name NAME --inputbox "Your name:" 8 40
IF ERRORLEVEL 1 GOTO END
TWDIALOG --output-file PIN.BAT --output-name PIN --passwordbox "A PIN:" 8 40
IF ERRORLEVEL 1 GOTO END
TWDIALOG --menu "Pick a colour:" 0 0 0 red Red green Green blue Blue
IF ERRORLEVEL 255 GOTO END
IF ERRORLEVEL 13 SET COLOUR=blue
IF NOT ERRORLEVEL 13 IF ERRORLEVEL 12 SET COLOUR=green
IF NOT ERRORLEVEL 12 IF ERRORLEVEL 11 SET COLOUR=red
IF NOT ERRORLEVEL 11 GOTO END
TWDIALOG --output-file PARTS.BAT --output-name PARTS @PARTS.ARG
IF ERRORLEVEL 1 GOTO END
TWDIALOG --output-file ROWS.BAT --output-name ROWS --radiolist Rows 0 0 0 25 Std on 50 VGA off
IF ERRORLEVEL 255 GOTO END
IF ERRORLEVEL 1 IF NOT ERRORLEVEL 10 GOTO END
TWDIALOG --gauge Installing 8 50 0 <STEPS.TXT
CALL NAME.BAT
CALL PARTS.BAT
CALL ROWS.BAT
ECHO Name: %NAME%, colour: %COLOUR%, parts: %PARTS%, rows: %ROWS%>SUMMARY.TXT
TWDIALOG --title Summary --textbox SUMMARY.TXT 10 60
TWDIALOG --infobox Done. 7 30
:END
