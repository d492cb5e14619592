#include <textwin/input/line_editor.h>

#include <textwin/input/keys.h>
#include <textwin/pc/pc.h>
#include <textwin/screen/console.h>
#include <textwin/screen/screen.h>
#include <textwin/timing/clock_delay.h>

namespace textwin {

namespace {

constexpr uint8_t FieldOpen = '[';
constexpr uint8_t FieldClose = ']';
// Neither Enter nor Esc: the edit goes on.
constexpr uint8_t NoKey = 0;

// A 1-based editing position as the text takes it. Pos and Len are 16-bit
// while the text counts in 8 bits; anything outside 1..255 becomes 0, which
// the text ignores, so a position never wraps onto a real character.
uint8_t TextPosition(int16_t pos) {
  return pos >= 1 && pos <= Text::Capacity ? static_cast<uint8_t>(pos) : 0;
}

// The character at pos, 0 outside the text: neither a blank nor a word character.
uint8_t CharAt(const Text& text, int16_t pos) { return text[TextPosition(pos)]; }

bool IsBlank(uint8_t ch) { return ch == Blank; }
bool IsWordChar(uint8_t ch) { return ch > Blank; }

uint8_t Capitalised(uint8_t ch) {
  return ch >= 'a' && ch <= 'z' ? static_cast<uint8_t>(ch - ('a' - 'A')) : ch;
}

// The key as it goes into the text: in word mode a letter typed at the start
// or after a blank, in all-capitals mode every letter.
uint8_t ApplyMode(uint8_t key, uint8_t mode, int16_t pos, const Text& text) {
  if (mode == CapitaliseWords) {
    if (pos == 1 || (pos > 1 && IsBlank(CharAt(text, pos - 1)))) key = Capitalised(key);
  } else if (mode == CapitaliseAll) {
    key = Capitalised(key);
  }
  return key;
}

void Beep() {
  StartTone(BeepHertz);
  ClockDelay(BeepMs);
  StopTone();
}

// Column + offset as the console takes it. Past 255 it would wrap onto a
// column inside the window; 0 lies outside every window and is ignored.
uint8_t ColumnPlus(uint8_t column, int16_t offset) {
  const int16_t sum = column + offset;
  return sum >= 1 && sum <= 255 ? static_cast<uint8_t>(sum) : 0;
}

// Blanks from the cursor to the end of the field, the cursor staying put.
// Service 09h runs on along the screen regardless of windows, so it stops at
// the window's right edge: inside a field that fits (the caller's promise)
// that never cuts anything, and a field wider than the window cannot make it
// write beyond the window or, with a count in the thousands, past the screen.
void BlankAfterCursor(int16_t count) {
  const int16_t room = WindowRight() - WindowLeft() + 1 - CursorColumn() + 1;
  if (count > room) count = room;
  if (count > 0) pc::WriteCells(Blank, CurrentAttr, static_cast<uint16_t>(count));
}

// --- Drawing a field that fits its row ---
// A field inside one row of the console window (the caller's promise) is
// composed here, a cell for each column, and written straight into the
// screen buffer a run at a time: nothing in it can wrap or scroll, so it
// comes out as the console's writes and the BIOS blanks would draw it. A
// field wider than the window is drawn through them, and wraps as they do.

bool FitsWindowRow(uint8_t column, uint8_t row, int16_t width) {
  const int columns = WindowRight() - WindowLeft() + 1;
  const int rows = WindowBottom() - WindowTop() + 1;
  return column >= 1 && row >= 1 && row <= rows && column + width + 1 <= columns &&
         width + 2 <= ScreenColumns;
}

// Where such a field lies on the screen: text position 1, just after "[".
struct FieldCells {
  pc::Segment screen;
  uint16_t textOffset;  // its cell in the screen buffer
  uint8_t textColumn0;  // its zero-based screen column and row
  uint8_t row0;
};

FieldCells FieldAt(uint8_t column, uint8_t row) {
  const uint8_t textColumn = WindowLeft() + column, screenRow = WindowTop() + row - 1;
  return {VideoSegment(), CellOffset(textColumn, screenRow), static_cast<uint8_t>(textColumn - 1),
          static_cast<uint8_t>(screenRow - 1)};
}

// The cursor on text position pos, which lies in the field and so in the window.
void PutCursor(const FieldCells& field, int16_t pos) {
  pc::SetCursorPosition(field.row0, static_cast<uint8_t>(field.textColumn0 + pos - 1));
}

// The cells being composed: a field in one row has fewer than a screen row.
uint16_t cells[ScreenColumns];

// Text positions first to last (1-based) as cells from `out` on: the text's
// characters, then blanks past its end.
void ComposeSpan(uint16_t* out, const Text& text, int16_t first, int16_t last) {
  const uint16_t attr = static_cast<uint16_t>(CurrentAttr << 8);
  const int16_t charsEnd = text.Length() < last ? text.Length() : last;
  const uint8_t* chars = text.Bytes() + first - 1;
  int16_t position = first;
  for (; position <= charsEnd; ++position)
    *out++ = attr | *chars++;
  for (; position <= last; ++position)
    *out++ = attr | Blank;
}

// "[", the text, blanks up to the width, "]".
void DrawWholeField(const FieldCells& field, const Text& text, int16_t width) {
  const uint16_t attr = static_cast<uint16_t>(CurrentAttr << 8);
  cells[0] = attr | FieldOpen;
  ComposeSpan(cells + 1, text, 1, width);
  cells[width + 1] = attr | FieldClose;
  pc::PokeWords(field.screen, field.textOffset - CellBytes, cells,
                static_cast<uint16_t>(width + 2));
}

// Text positions first to last afresh; none when first is past last.
void RedrawSpan(const FieldCells& field, const Text& text, int16_t first, int16_t last) {
  if (first > last) return;
  ComposeSpan(cells, text, first, last);
  pc::PokeWords(field.screen, static_cast<uint16_t>(field.textOffset + (first - 1) * CellBytes),
                cells, static_cast<uint16_t>(last - first + 1));
}

}  // namespace

void EditLine(uint8_t column, uint8_t row, Text& text, int16_t maxLen, uint8_t mode, uint8_t& key) {
  // A negative width is an empty field; nothing below sees a negative count.
  const int16_t width = maxLen < 1 ? 0 : maxLen;

  // The text fits the field, and the cursor starts after it.
  int16_t len = text.Length();
  if (len > width) {
    text.Truncate(static_cast<uint8_t>(width));
    len = width;
  }
  int16_t pos = len + 1;
  const bool inOneRow = FitsWindowRow(column, row, width);
  const FieldCells field = FieldAt(column, row);
  if (inOneRow) {
    DrawWholeField(field, text, width);
    PutCursor(field, pos);
  } else {
    MoveCursor(column, row);
    WriteChar(FieldOpen);
    for (int16_t i = 0; i < width; ++i)
      WriteChar(Blank);
    // "]" by the BIOS, which neither moves the cursor nor scrolls: written
    // through the console, a field that ends in the window's bottom-right
    // cell would scroll the window, and the field with it.
    pc::WriteCells(FieldClose, CurrentAttr, 1);
    WriteAt(ColumnPlus(column, 1), row, text);
  }
  key = NoKey;
  ShowCursor();
  // Only Enter and Esc end the edit; an extended key never does, whatever its scan code.
  while (key != EnterKey && key != EscKey) {
    const int16_t posBefore = pos, lenBefore = len;
    key = ReadKey();
    if (key == ExtendedKey) {
      EditExtendedKey(ReadKey(), maxLen, pos, len, text);
      key = NoKey;
    } else {
      key = ApplyMode(key, mode, pos, text);
      EditCharKey(key, maxLen, pos, len, text);
    }
    // The text, and blanks over what a deletion left behind, up to but not
    // including "]"; then the cursor at the insertion point. Keys change the
    // text only by inserting or deleting at the insertion point as it stands
    // before or after them, whichever comes first: a field in one row is
    // redrawn from there to the end of the longer text, and only when the
    // length changed.
    if (inOneRow) {
      if (len != lenBefore) {
        RedrawSpan(field, text, posBefore < pos ? posBefore : pos,
                   lenBefore > len ? lenBefore : len);
      }
      PutCursor(field, pos);
    } else {
      WriteAt(ColumnPlus(column, 1), row, text);
      BlankAfterCursor(width - len);
      MoveCursor(ColumnPlus(column, pos), row);
    }
  }
  HideCursor();
  TrimSpaces(text);
}

void EditCharKey(uint8_t ch, int16_t maxLen, int16_t& pos, int16_t& len, Text& text) {
  if (ch >= SpaceKey) {
    // The text's capacity bounds it as well as the field: a field wider than
    // 255 is drawn full width but holds no more.
    if (len < maxLen && len < Text::Capacity && text.Insert(TextPosition(pos), ch)) {
      ++len;
      ++pos;
    } else {
      Beep();
    }
  } else if (ch == BackspaceKey) {
    if (pos > 1) {
      text.Delete(TextPosition(pos - 1));
      --pos;
      --len;
    }
  } else if (ch == CtrlYKey) {
    text.Clear();
    pos = 1;
    len = 0;
  }
}

void EditExtendedKey(uint8_t scan, int16_t /*maxLen*/, int16_t& pos, int16_t& len, Text& text) {
  switch (scan) {
    case HomeScan:
      pos = 1;
      break;
    case EndScan:
      pos = len + 1;
      break;
    case LeftScan:
      if (pos > 1) --pos;
      break;
    case RightScan:
      if (pos <= len) ++pos;
      break;
    case DeleteScan:
      if (pos > 0 && pos <= len) {
        text.Delete(TextPosition(pos));
        --len;
      }
      break;
    case CtrlLeftScan:
      // Off the word start we may stand on, back over blanks and over the
      // word before them, then forward over any blanks that left us on: the
      // cursor lands on that word's first character.
      if (pos > 1) --pos;
      while (pos > 1 && IsBlank(CharAt(text, pos)))
        --pos;
      while (pos > 1 && IsWordChar(CharAt(text, pos)))
        --pos;
      while (pos <= len && IsBlank(CharAt(text, pos)))
        ++pos;
      break;
    case CtrlRightScan:
      while (pos <= len && IsWordChar(CharAt(text, pos)))
        ++pos;
      while (pos <= len && IsBlank(CharAt(text, pos)))
        ++pos;
      break;
    default:
      break;
  }
}

void TrimSpaces(Text& text) {
  while (!text.Empty() && IsBlank(text[text.Length()]))
    text.Truncate(text.Length() - 1);
  // One deletion for all the leading blanks: a byte move per blank would be
  // quadratic on a long text.
  uint8_t leading = 0;
  while (text.Length() - leading > 1 && IsBlank(text[leading + 1]))
    ++leading;
  text.Delete(1, leading);
}

}  // namespace textwin
