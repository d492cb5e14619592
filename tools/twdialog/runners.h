// The runners of the box table (box_table.h) and what a box holds while it
// runs. RunBox (boxes.h) lays the box out, opens its window and hands the
// session to its row's runner; the runner draws the pieces, takes keys or
// input until the box is answered and leaves the window open for RunBox to
// close.
#pragma once

#include <textwin/textwin.h>

#include "box_table.h"
#include "countdown.h"
#include "field.h"
#include "layout.h"

namespace twdialog {

struct Session {
  const Request& Ask;
  const BoxRow& Row;
  Parts Pieces;
  bool BodyFocus = false;  // the field or list has the focus, not a button
  ScrollingField Field;
  int32_t Value = 0;       // a range's number
  bool NoteShown = false;  // the frame says the field is full
  Countdown Timeout{};     // from when the box shows: unanswered, it ends as Esc does
};

// Keys for the buttons, and for the field or the list where the box has one
// (interact.cpp).
int Interact(Session& session, Store& store, Bytes& answer, Message& why);

// The text alone, shown and left, for a box that waits for nothing
// (boxes.cpp).
int ShowText(Session& session, Store& store, Bytes& answer, Message& why);

// The gauge's standard input, read to its end (gauge.cpp).
int RunGauge(Session& session, Store& store, Bytes& answer, Message& why);

// A number in a range, set digit by digit or stepped (range.cpp).
int RunRange(Session& session, Store& store, Bytes& answer, Message& why);

// A mixed gauge's steps with their states and the overall bar, shown and
// left as an infobox is (mixed_gauge.cpp).
int ShowSteps(Session& session, Store& store, Bytes& answer, Message& why);

// A bar counting seconds down; their end answers as OK does (pause.cpp).
int RunPause(Session& session, Store& store, Bytes& answer, Message& why);
// Items moved between two lists (buildlist.cpp).
int RunBuildlist(Session& session, Store& store, Bytes& answer, Message& why);

// A file's lines edited (editbox.cpp).
int RunEditbox(Session& session, Store& store, Bytes& answer, Message& why);

// A date in a month's calendar (calendar.cpp), a time of day (timebox.cpp),
// a path chosen from a folder's lists or typed (file_select.cpp).
int RunCalendar(Session& session, Store& store, Bytes& answer, Message& why);
int RunTimebox(Session& session, Store& store, Bytes& answer, Message& why);
int RunFileSelect(Session& session, Store& store, Bytes& answer, Message& why);
// Standard input's lines shown as they come, to its end; with a button,
// then OK is waited for (stream.cpp).
int RunStream(Session& session, Store& store, Bytes& answer, Message& why);

// A stream box's text, rule, empty rows and buttons drawn, its view on the
// rows laid out for it; false with `why` when the store has no room.
class StreamView;
bool StartStream(Session& session, Store& store, StreamView& view, Message& why);

// A file's last lines, followed as it grows, until EXIT or Esc (tail.cpp).
int RunTail(Session& session, Store& store, Bytes& answer, Message& why);

// A form's labels and fields, edited one at a time (form.cpp).
int RunForm(Session& session, Store& store, Bytes& answer, Message& why);

// A menu whose current item's text can be edited with its Rename button
// (input_menu.cpp).
int RunInputMenu(Session& session, Store& store, Bytes& answer, Message& why);

// A range's number in decimal, in the store (interact.cpp).
Bytes ValueAnswer(int32_t value, Store& store);

}  // namespace twdialog
