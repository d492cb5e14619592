// The pieces a box is made of, drawn on the open window: its title on the
// frame, a text that may scroll, a list of items, a field, a gauge's bar and
// the buttons. Each piece keeps what it shows (the scroll position, the
// current item, the focused button) and draws itself whole; the boxes
// (boxes.cpp) move that state with keys and redraw. Drawing is done with the
// whole screen as the console window and screen coordinates, so nothing
// written at a window's edge scrolls it; callers put the text area back
// before closing the window.
#pragma once

#include <cstdint>

#include "field.h"
#include "request.h"
#include "wrap.h"

namespace twdialog {

// Colours beyond the window's own, as colour scheme slots (mono values
// come with them): the focused button, the current item, the gauge's fill.
constexpr uint8_t HighlightTextSlot = 14;       // white
constexpr uint8_t HighlightBackgroundSlot = 3;  // blue

// Marks that show on either adapter without the highlight: the gauge's track,
// a list's current item while a button has the focus. The one attribute
// reads white on black in colour and bright on the monochrome adapter.
constexpr uint8_t QuietAttr = 0x0F;

// How a piece is written: in the window's colours, lit, or quietly marked.
enum class Look : uint8_t { Window, Highlight, Quiet };

// Code page 437 pieces.
constexpr uint8_t ArrowUp = 0x18;
constexpr uint8_t ArrowDown = 0x19;
constexpr uint8_t PasswordMark = '*';
constexpr uint8_t TitleLeft = 0xB5;   // ╡ on the double frame
constexpr uint8_t TitleRight = 0xC6;  // ╞
constexpr uint8_t FieldOpen = '[';
constexpr uint8_t FieldClose = ']';
constexpr uint8_t MoreLeft = 0x11;   // ◄ in place of [ where the line goes on to the left
constexpr uint8_t MoreRight = 0x10;  // ► in place of ]
constexpr uint8_t FrameLine = 0xCD;  // ═ along the double frame

// The box on the screen: its frame and the rectangle inside it where its
// pieces go (the window's text area: one blank column from the frame).
struct Area {
  uint8_t Left, Top, Right, Bottom;                                  // the frame
  uint8_t Column() const { return static_cast<uint8_t>(Left + 2); }  // the first inside
  uint8_t Row() const { return static_cast<uint8_t>(Top + 1); }
  uint8_t Width() const { return static_cast<uint8_t>(Right - Left - 3); }
  uint8_t Rows() const { return static_cast<uint8_t>(Bottom - Top - 1); }
};

// Whole-screen drawing around a piece, and back to the window's text area.
void BeginDrawing();
void EndDrawing(const Area& area);

// Writes `count` bytes at a screen position in the look asked for.
void Put(uint8_t column, uint8_t row, const uint8_t* bytes, uint32_t count, Look look);
void PutBlanks(uint8_t column, uint8_t row, uint32_t count, Look look);

// The title centred on the frame's top, between ╡ and ╞; cut to the frame.
// An empty title given draws the bar alone; none draws nothing.
void DrawTitle(const Area& area, const Bytes& title, bool given);
// The backtitle on the screen's top row, in the screen's colours.
void DrawBacktitle(const Bytes& backtitle);

// --- A text of many lines, scrolled by whole lines ---
struct TextView {
  Bytes Text;
  Line* Lines = nullptr;
  uint32_t LineCount = 0;
  uint32_t First = 0;  // the top line shown
  uint8_t Column = 0, Row = 0, Width = 0, Rows = 0;
  bool Arrows = false;  // the last column marks more above and below

  bool Scrolls() const { return LineCount > Rows; }
  void Draw() const;
  // Up, Down, PgUp, PgDn, Home, End; false for any other scan code.
  bool Scroll(uint8_t scan);
};

// A tree's items and the columns each level indents its labels.
constexpr uint8_t TreeItemWords = 4;
constexpr uint8_t TreeIndent = 3;
constexpr uint8_t TreeLine = 0xB3;  // │

// --- A list of items: a menu, a checklist, a radiolist or a tree ---
struct ListView {
  const Request* Ask = nullptr;
  uint16_t Current = 0;  // the item the cursor is on
  uint16_t First = 0;    // the top item shown
  uint8_t Column = 0, Row = 0, Rows = 0;
  uint8_t TagWidth = 0, LabelWidth = 0;  // as shown
  bool ShowTags = true, ShowLabels = true;
  uint8_t MarkWidth = 0;  // "[*] " or "(*) ", 0 for a menu
  uint8_t MarkOpen = '[', MarkClose = ']';
  bool HasFocus = true;  // false: a button has it
  bool Tree = false;     // labels indented by their items' depths, a line a level

  uint8_t Width() const;
  void Draw() const;
  // Up, Down, PgUp, PgDn, Home, End; false for any other scan code.
  bool Move(uint8_t scan);
  // To the next item after the current one whose shown first letter is
  // the letter `ch` (either case), round from the top; false when none
  // has it or `ch` is no letter.
  bool Jump(uint8_t ch);
  void Show(uint16_t item);  // scrolls so that the item is in view
};

// --- The buttons along the bottom ---
struct ButtonRow {
  static constexpr uint8_t Most = 4;  // dialog's OK, Extra, Cancel, Help
  Bytes Labels[Most];
  int Statuses[Most] = {StatusOk, StatusCancel};
  uint8_t Count = 0;
  uint8_t Focused = 0;
  bool HasFocus = false;
  bool Full = false;  // framed buttons, three rows high
  uint8_t Column = 0, Row = 0, Width = 0;

  uint8_t Height() const { return Full ? 3 : 1; }
  uint8_t WidthNeeded() const;
  void Draw() const;
  // The button whose label starts with `ch` (either case); false when none.
  bool Jump(uint8_t ch);
};

// --- A one-line field, drawn as the line editor draws: [text   ] ---
// The part of the line in view between the brackets; a bracket becomes an
// arrow where more of the line lies beyond it (◄text►). The cursor is left
// on its cell.
struct FieldView {
  uint8_t Column = 0, Row = 0;
  int16_t Width = 0;    // characters inside the brackets
  bool Hidden = false;  // a password: one mark a character
  void Draw(const ScrollingField& field) const;
};
// While the field is full, the frame's bottom says so (╡ Full: 4096
// characters ╞); otherwise it is a plain frame line.
void DrawFullNote(const Area& area, bool full, uint16_t capacity);

// --- The gauge's bar, filled to a percentage over its track, the number in
// its middle ---
void DrawGauge(uint8_t column, uint8_t row, uint8_t width, uint8_t percent);

}  // namespace twdialog
