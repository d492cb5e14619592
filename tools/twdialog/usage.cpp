// The manual, for --help.
#include "command_line.h"

#include <textwin/version.h>

namespace twdialog {

namespace {

// "twdialog (textwin) 0.2.0" and a line end, made at compile time from the
// one version of textwin/version.h.
struct VersionLine {
  // Room for 47 characters and the terminating zero. The name before the version takes 19
  // characters and the line end one, which leaves 27 for the version. With 28 the line end lands
  // in Text[47], which still compiles but leaves no zero to end the string; with 29 it falls
  // outside the array, and the constant evaluation stops the build. The array sits in a struct
  // because a function can return a struct by value, but not a bare array.
  char Text[48];
};
// Joins the pieces with plain loops, since everything here has to run during constant evaluation,
// where strcpy and its like cannot be called. For the same reason textwin::Version has to be
// readable at compile time; a string filled in at run time would not build.
constexpr VersionLine MakeVersionLine() {
  // The braces set all 48 characters to zero, and the string's end relies on that: no zero is
  // written further down.
  VersionLine line{};
  // The next free place, carried from one loop into the other, so it is also the number of
  // characters written so far.
  int at = 0;
  // Stops at the literal's own zero without copying it, leaving at on 19. A zero copied here would
  // end the string before the version.
  for (const char* c = "twdialog (textwin) "; *c != '\0'; ++c)
    line.Text[at++] = *c;
  // Goes on directly behind the blank that ends the name: for 0.2.0 the digits and dots fill
  // Text[19] to Text[23] and at becomes 24.
  for (const char* c = textwin::Version; *c != '\0'; ++c)
    line.Text[at++] = *c;
  // Takes the first place still zero, Text[24] for 0.2.0, and Text[25] behind it stays zero as the
  // terminator. The line end has to be part of the text, because Stop writes the string as it is
  // and adds nothing.
  line.Text[at] = '\n';
  return line;
}
// Being constexpr, this forces the function to run in the compiler, so a version too long to write
// shows up as a build error and not as a damaged string. It also has static storage, so a pointer
// into it holds for the whole run.
constexpr VersionLine TheVersionLine = MakeVersionLine();

}  // namespace

// Points into TheVersionLine and copies nothing. The address is a constant, so the pointer is set
// before any code runs. Both it and what it points to are const, and a const at namespace scope is
// private to its source file unless an extern declaration comes first; the header has to stay
// included above for other files to link to it, and the same goes for Usage.
const char* const Version = TheVersionLine.Text;

// One string: the compiler joins the adjacent literals with nothing between them, so a line
// without its own \n runs into the next. Stop hands it to WriteAll as a std::string, which ends at
// the first zero, so none may stand inside. It goes to standard output before the screen is
// started, unwrapped and unconverted; hence the breaks set by hand and plain ASCII throughout.
// What it promises is kept by code elsewhere, such as timebox answering hh:mm:ss or errors ending
// in 255, and has to change along with it.
const char Usage[] =
    "usage: twdialog [OPTION]... BOX TEXT HEIGHT WIDTH [ARGUMENT]...\n"
    "Shows a dialog box for a shell script or a batch file, with whiptail's\n"
    "command line, and answers through the exit status and standard error.\n"
    "\n"
    "Boxes:\n"
    "  --msgbox TEXT HEIGHT WIDTH            a message and OK\n"
    "  --yesno TEXT HEIGHT WIDTH             a question, Yes and No\n"
    "  --infobox TEXT HEIGHT WIDTH           a message, no keys: it stays on a\n"
    "        DOS screen; a terminal gets its own screen back at once\n"
    "  --inputbox TEXT HEIGHT WIDTH [INIT]   a line of text, OK and Cancel\n"
    "  --passwordbox TEXT HEIGHT WIDTH [INIT]  the same, shown as *\n"
    "  --textbox FILE HEIGHT WIDTH           a file, scrolled, and OK\n"
    "  --menu TEXT HEIGHT WIDTH LISTHEIGHT [TAG ITEM]...\n"
    "                                        one of the items\n"
    "  --checklist TEXT HEIGHT WIDTH LISTHEIGHT [TAG ITEM STATUS]...\n"
    "                                        any of the items\n"
    "  --radiolist TEXT HEIGHT WIDTH LISTHEIGHT [TAG ITEM STATUS]...\n"
    "                                        one of the items, marked\n"
    "  --gauge TEXT HEIGHT WIDTH PERCENT     a bar that standard input moves:\n"
    "        a line with a number is the new percentage; XXX, a percentage,\n"
    "        lines of text and XXX again give a new text; ends at end of input\n"
    "  --rangebox TEXT HEIGHT WIDTH MIN MAX DEFAULT\n"
    "        a number from MIN to MAX: Up, Down, PgUp, PgDn, Home, End step it\n"
    "        anywhere; Left and Right reach its digits, which 0-9, + and - set\n"
    "  --mixedgauge TEXT HEIGHT WIDTH PERCENT [TAG STATUS]...\n"
    "        steps' states (-N is N%) and an overall bar, left shown\n"
    "  --pause TEXT HEIGHT WIDTH SECONDS   a bar counting SECONDS down; their\n"
    "        end answers as OK does\n"
    "  --calendar TEXT HEIGHT WIDTH [DAY MONTH YEAR]\n"
    "        a date, today's where left out, answered dd/mm/yyyy\n"
    "  --timebox TEXT HEIGHT WIDTH [HOUR MINUTE SECOND]\n"
    "        a time of day, now's where left out, answered hh:mm:ss\n"
    "  --fselect PATH HEIGHT WIDTH, --dselect PATH HEIGHT WIDTH\n"
    "        a file's or a folder's path, typed or taken from the folder's lists\n"
    "  --progressbox [TEXT] HEIGHT WIDTH   standard input's lines as they come,\n"
    "        to its end; --programbox the same, then waits for OK\n"
    "  --tailbox FILE HEIGHT WIDTH   FILE's last lines, followed as it grows\n"
    "  --editbox FILE HEIGHT WIDTH           a file's lines edited, Tab to OK\n"
    "  --treeview TEXT HEIGHT WIDTH LISTHEIGHT [TAG ITEM STATUS DEPTH]...\n"
    "                                        one of the items, drawn as a tree\n"
    "  --buildlist TEXT HEIGHT WIDTH LISTHEIGHT [TAG ITEM STATUS]...\n"
    "                                        items moved to a right-hand list\n"
    "  --form TEXT HEIGHT WIDTH FORMHEIGHT [LABEL Y X ITEM Y X FLEN ILEN]...\n"
    "        labels and fields at rows Y and columns X, answered one a line;\n"
    "        FLEN columns show, ILEN are held (0: FLEN); FLEN 0 or below is\n"
    "        read-only. Up and Down go along the fields\n"
    "  --mixedform ... [LABEL Y X ITEM Y X FLEN ILEN TYPE]...\n"
    "        the same, TYPE 1 hidden, 2 read-only, 3 both\n"
    "  --passwordform ...  the same as --form, every field shown as *\n"
    "  --inputmenu TEXT HEIGHT WIDTH MENUHEIGHT [TAG ITEM]...\n"
    "        a menu whose Rename button edits the item's text: answers\n"
    "        RENAMED TAG TEXT with status 3\n"
    "\n"
    "HEIGHT and WIDTH are the box's, frame included, whole numbers from 0 to\n"
    "999; 0 fits the box to what it holds, and a box larger than the screen\n"
    "is cut to it. LISTHEIGHT is the list's rows, 0 for all. STATUS is on\n"
    "(also yes or 1, in any case) or anything else for off. In TEXT a line\n"
    "break or the two characters \\n start a new line, and long lines wrap\n"
    "at words; a text longer than its room scrolls.\n"
    "\n"
    "As whiptail: options may come anywhere, between TEXT and the sizes too;\n"
    "words after a box's last argument are ignored (\"--yesno TEXT 20 60 2\").\n"
    "Refused with a message, as mistakes: a missing argument, a number that\n"
    "is not a whole number (8x), a list's last item cut short, an unknown\n"
    "option or one without its value, a second box.\n"
    "\n"
    "Options:\n"
    "  --title TEXT           the title on the box's frame ('' draws the bar)\n"
    "  --backtitle TEXT       a title on the screen's top row\n"
    "  --yes-button TEXT, --no-button TEXT, --ok-button TEXT,\n"
    "  --cancel-button TEXT   the buttons' labels\n"
    "  --defaultno            a yes/no box starts on No\n"
    "  --default-item TAG     a menu starts on this item\n"
    "  --nocancel             no Cancel button\n"
    "  --noitem               lists show tags only (items are still given)\n"
    "  --notags               lists show items only; the answer is the tag\n"
    "  --separate-output      a checklist answers one tag a line, unquoted\n"
    "  --output-fd FD         the answer on descriptor FD, not 2\n"
    "  --scrolltext           keep a column for the scroll marks\n"
    "  --fullbuttons, --fb    buttons in frames of their own\n"
    "  --topleft              the box at the screen's top left\n"
    "  --clear                leave the screen cleared, not as it was\n"
    "  --capitalise MODE      an input box capitalises each word (words),\n"
    "                         every letter (all) or nothing (none, the default)\n"
    "  -h, --help             this text;  -v, --version  the version\n"
    "\n"
    "Keys: Tab goes round the field or list and the buttons, Shift+Tab the\n"
    "other way; Left and Right move between buttons; Enter presses the lit\n"
    "button (OK from a field or list); Space presses a button, ticks a\n"
    "checklist item or chooses a radiolist item; Up, Down, PgUp, PgDn, Home,\n"
    "End move in lists and scroll texts; a letter goes to the next item\n"
    "whose tag starts with it, or to the button it starts; Esc leaves. In a\n"
    "field: Left, Right, Home, End, Ctrl+Left, Ctrl+Right, Backspace, Del,\n"
    "Ctrl+Y (clears); typing inserts, and a full field beeps.\n"
    "\n"
    "Answer: the field's text as typed, blanks and all (the field scrolls and\n"
    "holds 4096 characters, beeping and saying so past them); the\n"
    "menu's or radiolist's tag; the checklist's tags as \"a\" \"b\". Nothing on\n"
    "Cancel or Esc. No line end follows, except with --separate-output.\n"
    "\n"
    "Text: UTF-8, any character one column wide: beyond code page 437 the\n"
    "PC's spare bytes are loaded with the characters a run needs, so texts\n"
    "show and answers come back exactly. Past the spare bytes a text shown\n"
    "takes stand-ins (\" for a curly quote, ? for a letter), and an answer\n"
    "(a tag, INIT, --default-item) that cannot be kept exactly is refused, as\n"
    "are characters of two columns or none and control characters other than\n"
    "line breaks and tabs in TEXT; nothing is dropped.\n"
    "\n"
    "Run as dialog or twdialog-dialog, or with --dialog first, it takes\n"
    "dialog's command line, options and keys, answers a checklist as\n"
    "a b \"c d\", and adds --help-button (status 2), --extra-button (3) and\n"
    "--and-widget.\n"
    "\n"
    "Exit status: 0 OK or Yes, 1 Cancel or No, 255 Esc or an error (a\n"
    "message on standard error names it).\n";

}  // namespace twdialog
