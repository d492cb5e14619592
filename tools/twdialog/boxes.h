// Running one box: it opens a window over the screen InitScreen set up,
// takes keys until the user answers, closes the window and gives back the
// exit status and the answer as whiptail does: 0 for OK or Yes, 1 for
// Cancel or No, 255 for Esc; the answer (code page 437) is the field's text
// as typed, the menu's or radiolist's tag, or the checklist's tags, quoted
// and separated by blanks ("a" "b") or one a line with --separate-output.
// Cancel and Esc answer nothing. An infobox is left open on the screen
// (its caller decides whether it stays).
//
// Keys: Tab goes round the field or list and the buttons, Shift+Tab the
// other way; Left and Right move between buttons; Enter presses the focused
// button (OK from a field or a list); Space presses a button, ticks a
// checklist item or chooses a radiolist item; Up, Down, PgUp, PgDn, Home and End move in lists and
// scroll texts; a letter goes to the next item whose tag starts with it,
// or to the button that starts with it; Esc leaves. A field is edited by
// the line editor's key handlers, in the request's capitalisation mode.
#pragma once

#include "message.h"
#include "request.h"

namespace twdialog {

// StatusEsc with `why` set when the box cannot be laid out or a gauge's
// text cannot be shown.
int RunBox(const Request& request, Store& store, Bytes& answer, Message& why);

// Builds the answer for a checklist's ticked items, whiptail's way.
Bytes CheckedTags(const Request& request, Store& store);

}  // namespace twdialog
