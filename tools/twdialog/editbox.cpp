// The editbox: a file's lines edited in an area of the box (edit_text.h),
// with dialog's keys. The focus starts in the area, where Enter splits the
// line and Ctrl+V takes the next key as it is (a tab); Tab and Shift+Tab go
// round the area and the buttons. Only the cursor's line scrolls sideways,
// as far as it takes to keep the cursor in sight; tabs show to every eighth
// column and stay tabs in the answer. OK answers the whole text, each line
// ended by a line break; in dialog's form Extra and Help answer nothing.
#include <textwin/textwin.h>

#include "edit_text.h"
#include "runners.h"

namespace twdialog {

using namespace textwin;

namespace {

constexpr uint8_t TabStop = 8;
constexpr uint8_t TabByte = 0x09;
// More room than the file for what is typed, at most half of what the
// store has left, the rest kept for the boxes after; a key past it is
// refused.
constexpr uint32_t GrowthRoom = 64u * 1024;

struct EditArea {
  uint8_t Column = 0, Row = 0, Width = 1, Rows = 1;
  uint32_t Top = 0;        // the line on the area's first row
  uint32_t Shift = 0;      // the columns of the cursor's line scrolled off to the left
  bool NoteShown = false;  // the frame says the line is full
};

uint32_t Advance(uint32_t column, uint8_t ch) {
  return ch == TabByte ? column + TabStop - column % TabStop : column + 1;
}

// The column the cursor's line puts the insertion point at.
uint32_t CursorColumn(const EditText& text) {
  uint32_t column = 0;
  for (int16_t i = 1; i < text.Pos; ++i)
    column = Advance(column, text.Line[static_cast<uint8_t>(i)]);
  return column;
}

// One row of the area: the line's columns from `shift` on, tabs as blanks.
void DrawLine(const EditArea& area, uint8_t row, const uint8_t* chars, uint32_t length,
              uint32_t shift) {
  uint8_t cells[ScreenColumns];
  for (uint8_t i = 0; i < area.Width; ++i)
    cells[i] = Blank;
  uint32_t column = 0;
  for (uint32_t i = 0; i < length && column < shift + area.Width; ++i) {
    const uint32_t next = Advance(column, chars[i]);
    if (chars[i] != TabByte && column >= shift) cells[column - shift] = chars[i];
    column = next;
  }
  Put(area.Column, row, cells, area.Width, Look::Quiet);
}

// Scrolls so that the cursor is in the area, then draws it.
void DrawArea(EditArea& area, const EditText& text) {
  if (text.Index < area.Top) area.Top = text.Index;
  if (text.Index >= area.Top + area.Rows) area.Top = text.Index - area.Rows + 1;
  const uint32_t cursor = CursorColumn(text);
  if (cursor < area.Shift) area.Shift = cursor;
  if (cursor >= area.Shift + area.Width) area.Shift = cursor - area.Width + 1;
  for (uint8_t r = 0; r < area.Rows; ++r) {
    const uint32_t index = area.Top + r;
    const uint8_t row = static_cast<uint8_t>(area.Row + r);
    if (index == text.Index) {
      DrawLine(area, row, text.Line.Bytes(), text.Line.Length(), area.Shift);
    } else {
      const Bytes line = text.LineAt(index);
      DrawLine(area, row, line.Data, line.Length, 0);
    }
  }
}

void Draw(Session& s, EditArea& area, const EditText& text) {
  ButtonRow& buttons = s.Pieces.Buttons;
  BeginDrawing();
  buttons.HasFocus = !s.BodyFocus;
  buttons.Draw();
  const bool full = text.Full && text.Line.Length() == EditLineMost;
  if (full != area.NoteShown) DrawFullNote(s.Pieces.Frame, full, EditLineMost);
  area.NoteShown = full;
  DrawArea(area, text);
  if (!s.BodyFocus) {
    HideCursor();
    return;
  }
  const uint32_t column = CursorColumn(text) - area.Shift;
  MoveCursor(static_cast<uint8_t>(area.Column + column),
             static_cast<uint8_t>(area.Row + text.Index - area.Top));
  ShowCursor();
}

// Tab and Shift+Tab: the area, then each button, round.
void MoveFocus(Session& s, bool forward) {
  ButtonRow& buttons = s.Pieces.Buttons;
  const uint8_t stops = static_cast<uint8_t>(buttons.Count + 1);
  uint8_t at = s.BodyFocus ? 0 : static_cast<uint8_t>(buttons.Focused + 1);
  at = static_cast<uint8_t>(forward ? (at + 1) % stops : (at + stops - 1) % stops);
  s.BodyFocus = at == 0;
  if (!s.BodyFocus) buttons.Focused = static_cast<uint8_t>(at - 1);
}

}  // namespace

int RunEditbox(Session& s, Store& store, Bytes& answer, Message& why) {
  const Request& ask = s.Ask;
  const uint32_t spare = store.Left() > ask.Text.Length ? store.Left() - ask.Text.Length : 0;
  const uint32_t capacity = ask.Text.Length + (spare / 2 < GrowthRoom ? spare / 2 : GrowthRoom);
  EditText text;
  if (!text.Start(store.Take(capacity), capacity, ask.Text, why)) return StatusEsc;
  const TextView& view = s.Pieces.Text;
  EditArea area;
  area.Column = static_cast<uint8_t>(view.Column + 1);
  area.Row = view.Row;
  area.Width = static_cast<uint8_t>(view.Width > 2 ? view.Width - 2 : 1);
  area.Rows = view.Rows > 0 ? view.Rows : 1;
  ButtonRow& buttons = s.Pieces.Buttons;
  s.BodyFocus = true;
  bool literal = false;
  for (;;) {
    Draw(s, area, text);
    const uint8_t ch = ReadKey();
    const uint8_t scan = ch == ExtendedKey ? ReadKey() : 0;
    int status = -1;
    if (s.BodyFocus && literal) {
      literal = false;
      if (ch == TabKey) {
        text.Key(ch, scan, area.Rows, true);
      } else {
        text.Key(ch, scan, area.Rows);
      }
    } else if (ch == EscKey) {
      status = StatusEsc;
    } else if (ch == TabKey || scan == ShiftTabScan) {
      MoveFocus(s, ch == TabKey);
    } else if (s.BodyFocus && ch == CtrlVKey) {
      literal = true;
    } else if (s.BodyFocus) {
      text.Key(ch, scan, area.Rows);
    } else if (ch == EnterKey || ch == SpaceKey) {
      status = buttons.Statuses[buttons.Focused];
    } else if (scan == LeftScan && buttons.Focused > 0) {
      --buttons.Focused;
    } else if (scan == RightScan && buttons.Focused + 1 < buttons.Count) {
      ++buttons.Focused;
    } else if (ch != ExtendedKey && buttons.Jump(ch) && ask.DialogForm) {
      status = buttons.Statuses[buttons.Focused];
    }
    if (status < 0) continue;
    HideCursor();
    if (status == StatusOk) answer = text.Close();
    return status;
  }
}

}  // namespace twdialog
