// Where a box and its pieces go. Sizes are whiptail's: HEIGHT and WIDTH are
// the box's own, frame included; 0 sizes it to what it holds, as dialog
// does; a box larger than the screen is cut to the screen (its list shrinks
// before its question scrolls) and one too small for its pieces is grown to
// hold them. The box is centred on the PC screen
// (below the backtitle's row), or at its top left with --topleft. A text
// with more lines than its room scrolls, with marks in its last column.
#pragma once

#include "message.h"
#include "request.h"
#include "views.h"

namespace twdialog {

// A mixed gauge's step: its tag, a blank and its state as "[ Succeeded  ]".
constexpr uint8_t StepStateWidth = 15;

struct Parts {
  Area Frame;
  TextView Text;
  ListView List;
  FieldView Field;
  ButtonRow Buttons;
  bool HasList = false, HasField = false, HasGauge = false, HasSteps = false, HasStream = false;
  uint8_t GaugeRow = 0;   // the piece's first row, whatever the piece
  bool HasEdit = false;   // the text's area is the editbox's
  bool TwoLists = false;  // the list's rows hold two lists side by side
  bool HasForm = false;
  // A piece the runner draws itself (a calendar, a clock, file lists): the
  // columns it needs and the rows it needs at least; PieceRows is what it
  // got, the whole room left for file lists.
  uint8_t BlockWidth = 0, BlockRows = 0, PieceRows = 0;
};

// The rows and columns a form's labels and fields reach, and the columns a
// field shows before the area cuts it (form_extent.cpp).
uint32_t FormRows(const Request& request);
uint32_t FormColumns(const Request& request);
uint16_t FieldColumns(const FormField& field);

// Fills `parts` for the request on the screen as InitScreen left it; the
// wrapped lines are taken from `store`. False with `why` when the store is
// too small or the request cannot be laid out (an INIT longer than a field holds).
bool LayOut(const Request& request, Store& store, Parts& parts, Message& why);

// Wraps `text` afresh into `lines` (room for `most`) for a view already
// laid out, as the gauge does with a new text.
void Rewrap(TextView& view, const Bytes& text, bool escapes, Line* lines, uint32_t most);

// A text literal as Bytes.
Bytes Literal(const char* text);

}  // namespace twdialog
