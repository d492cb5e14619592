// twdialog's boxes, one row each: the option that asks for the box, the
// arguments it takes after TEXT HEIGHT WIDTH, the pieces it is made of
// (buttons, a list, a field, a gauge), the form of its answer and the
// runner that takes keys until the user answers. The command line, the
// layout, the runners and the machines' answers all read the row, so a new
// box is a row here and, if no runner fits, a runner (runners.h). Rows are
// in the order of Box; RowOf is only for a Box other than None.
#pragma once

#include <cstdint>

#include "message.h"
#include "request.h"

namespace twdialog {

struct Session;
// Runs a laid-out box on its open window; the exit status, with `answer`
// taken from the store, or StatusEsc with `why` set.
using Runner = int (*)(Session& session, Store& store, Bytes& answer, Message& why);

// The buttons along the bottom.
enum class Buttons : uint8_t {
  None,            // an infobox, a gauge
  Ok,              // one button
  OkCancel,        // Cancel left out with --nocancel
  YesNo,           // always both; --defaultno starts on No
  OkRenameCancel,  // an inputmenu's: its Extra button, labelled Rename
};

// The piece between the text and the buttons.
enum class Body : uint8_t {
  None,
  Field,
  List,
  Gauge,
  Range,
  Mixed,
  Calendar,  // month and year fields over a month's days
  Clock,     // hour, minute and second fields
  Files,     // folder and file lists over a path field
  Stream,    // the last lines of standard input or of a file
  Edit,      // a file's lines, edited
  Lists,     // two lists side by side, the items not chosen and those chosen
  Form,      // labels and fields at the script's rows and columns
};

// How a list's items are chosen, and the mark each item shows.
enum class Marks : uint8_t {
  None,   // the item under the cursor, no mark
  Ticks,  // "[*]": Space ticks any number
  Dots,   // "(*)": Space chooses one
};

// What a box answers with OK.
enum class Answer : uint8_t {
  Nothing,
  Field,       // the field's text as typed
  Current,     // the tag of the item under the cursor
  Chosen,      // the tag of the item chosen
  TickedTags,  // the ticked items' tags, quoted, or one a line
  Value,       // a number chosen in a range
  Made,        // a text the runner writes: a date, a time, a path
  Edited,      // the text as edited, each line ended by a line break
  Fields,      // a form's fields, one a line
};

// The arguments after TEXT HEIGHT WIDTH.
enum class Tail : uint8_t {
  None,
  Init,     // [INIT]
  Percent,  // PERCENT
  Items,    // LISTHEIGHT and ItemWords words an item
  Range,    // MIN MAX DEFAULT
  Steps,    // PERCENT and TAG STATUS for each step, none or more
  Seconds,  // SECONDS
  Date,     // [DAY MONTH YEAR]
  Time,     // [HOUR MINUTE SECOND]
  Path,     // none; the first word is a path in place of TEXT
  NoText,   // none, and TEXT may be left out: [TEXT] HEIGHT WIDTH
  File,     // none, TEXT being a file's name (FILE HEIGHT WIDTH)
  Form,     // FORMHEIGHT and ItemWords words a field
};

struct BoxRow {
  Box Kind;
  const char* Option;     // "--msgbox"
  const char* Arguments;  // for the usage and for messages
  Buttons ButtonSet;
  Body Piece;
  Marks ListMarks;
  Answer Answers;
  Tail Extra;
  uint8_t ItemWords;   // 2: TAG ITEM; 3: TAG ITEM STATUS; 4: TAG ITEM STATUS DEPTH;
                       // 8 or 9 a form's field
  bool TextFromFile;   // TEXT names a file whose contents are shown as they are
  bool Hidden;         // the field shows a mark for each character
  bool StaysOpen;      // its window is left open on the screen
  bool BlankFirstRow;  // a blank row under the frame, above the text
  Runner Run;
};

const BoxRow& RowOf(Box kind);
// The row whose option is `option`, or nullptr.
const BoxRow* FindBox(const char* option);
// Every row, for lists of the boxes.
const BoxRow* FirstRow();
const BoxRow* EndRow();

}  // namespace twdialog
