#include <textwin/screen/console.h>

namespace textwin {

WindowWords ConsoleWindow;
uint8_t CurrentAttr;

namespace {

// What the console learnt at start, and the scan code of an extended key
// whose character (0) has already been handed out.
struct ConsoleState {
  uint8_t videoMode;
  uint8_t screenHeight;
  uint8_t pendingScan;
  bool scanPending;
};
ConsoleState console;

// A run of cells composed here and written to the screen in one move: one
// call to the machine for a run instead of one for each cell.
uint16_t runCells[ScreenColumns];

constexpr uint16_t Corner(uint8_t column0, uint8_t row0) {
  return static_cast<uint16_t>(row0 << 8 | column0);
}
constexpr uint16_t Cell(uint8_t ch, uint8_t attr) { return static_cast<uint16_t>(attr << 8 | ch); }

// The console window's edges as the BIOS counts them, from 0.
uint8_t BiosLeft() { return ConsoleWindow.UpperLeft & 0xFF; }
uint8_t BiosTop() { return ConsoleWindow.UpperLeft >> 8; }
uint8_t BiosRight() { return ConsoleWindow.LowerRight & 0xFF; }
uint8_t BiosBottom() { return ConsoleWindow.LowerRight >> 8; }

uint16_t BiosOffset(uint8_t column0, uint8_t row0) {
  return static_cast<uint16_t>(row0 * RowBytes + column0 * CellBytes);
}

void FillRow(uint8_t row0, uint8_t fromColumn0, uint8_t toColumn0) {
  if (fromColumn0 > toColumn0) return;
  pc::FillWords(VideoSegment(), BiosOffset(fromColumn0, row0), Cell(Blank, CurrentAttr),
                toColumn0 - fromColumn0 + 1);
}

void ScrollUp() {
  // A window with its left edge past its right (set by hand) has no width:
  // computed regardless, it would come to nearly 64 KiB a row.
  if (BiosLeft() > BiosRight()) return;
  const pc::Segment screen = VideoSegment();
  const uint16_t width = (BiosRight() - BiosLeft() + 1) * 2;
  // Each row onto the one above, top first.
  const uint16_t rows = BiosBottom() > BiosTop() ? BiosBottom() - BiosTop() : 0;
  pc::CopyFarRows(screen, BiosOffset(BiosLeft(), BiosTop()), RowBytes, screen,
                  BiosOffset(BiosLeft(), BiosTop() + 1), RowBytes, width, rows);
  FillRow(BiosBottom(), BiosLeft(), BiosRight());
}

// Advances a screen position past one written cell: wrap at the right edge,
// scroll at the bottom-right.
void Advance(pc::CursorState& at) {
  if (++at.Column <= BiosRight()) return;
  at.Column = BiosLeft();
  if (at.Row >= BiosBottom()) {
    ScrollUp();
  } else {
    ++at.Row;
  }
}

void Put(pc::CursorState& at, uint8_t ch) {
  pc::PokeWord(VideoSegment(), BiosOffset(at.Column, at.Row), Cell(ch, CurrentAttr));
  Advance(at);
}

}  // namespace

void StartConsole() {
  console = {};
  console.videoMode = pc::ReadVideoMode();
  console.screenHeight = pc::TextRows();
  ConsoleWindow = {Corner(0, 0), Corner(ScreenColumns - 1, console.screenHeight - 1)};
  CurrentAttr = pc::ReadCell() >> 8;
}

uint8_t VideoMode() { return console.videoMode; }

pc::Segment VideoSegment() {
  return console.videoMode == pc::MonoVideoMode ? pc::MonoVideoSegment : pc::ColourVideoSegment;
}

uint8_t ScreenHeight() { return console.screenHeight; }

namespace {

bool Place(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom) {
  if (left < 1 || left > right || right > ScreenColumns) return false;
  if (top < 1 || top > bottom || bottom > console.screenHeight) return false;
  ConsoleWindow = {Corner(left - 1, top - 1), Corner(right - 1, bottom - 1)};
  return true;
}

}  // namespace

void SetWindow(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom) {
  if (Place(left, top, right, bottom)) pc::SetCursorPosition(top - 1, left - 1);
}

void SetWindowKeepingCursor(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom) {
  Place(left, top, right, bottom);
}

void MoveCursor(uint8_t column, uint8_t row) {
  if (column < 1 || column > BiosRight() - BiosLeft() + 1) return;
  if (row < 1 || row > BiosBottom() - BiosTop() + 1) return;
  pc::SetCursorPosition(BiosTop() + row - 1, BiosLeft() + column - 1);
}

uint8_t CursorColumn() { return pc::ReadCursor().Column - BiosLeft() + 1; }
uint8_t CursorRow() { return pc::ReadCursor().Row - BiosTop() + 1; }

void ClearWindow() {
  // Each row as FillRow fills it, all in one go. A window with its top below
  // its bottom (set by hand) has no rows.
  if (BiosLeft() <= BiosRight() && BiosTop() <= BiosBottom()) {
    const uint16_t width = BiosRight() - BiosLeft() + 1;
    const uint16_t rows = BiosBottom() - BiosTop() + 1;
    pc::FillWordRows(VideoSegment(), BiosOffset(BiosLeft(), BiosTop()), Cell(Blank, CurrentAttr),
                     width, rows, RowBytes);
  }
  pc::SetCursorPosition(BiosTop(), BiosLeft());
}

void ClearToLineEnd() {
  const pc::CursorState at = pc::ReadCursor();
  FillRow(at.Row, at.Column, BiosRight());
}

void WriteChar(uint8_t ch) {
  pc::CursorState at = pc::ReadCursor();
  Put(at, ch);
  pc::SetCursorPosition(at.Row, at.Column);
}

void WriteText(const Text& text) {
  pc::CursorState at = pc::ReadCursor();
  const uint8_t* chars = text.Bytes();
  uint16_t left = text.Length();
  const pc::Segment screen = VideoSegment();
  const uint16_t attr = static_cast<uint16_t>(CurrentAttr << 8);
  while (left > 0) {
    if (at.Column < BiosLeft() || at.Column > BiosRight()) {
      // A cursor outside the window (not put there by this console): a cell
      // at a time.
      Put(at, *chars++);
      --left;
      continue;
    }
    // As many as fit before the window's right edge, then one cell on from
    // the last, wrapping or scrolling as Put does. A window set by hand may
    // be wider than the screen: its rows go in runs of a screen row.
    const uint16_t room = BiosRight() - at.Column + 1;
    uint16_t count = left < room ? left : room;
    if (count > ScreenColumns) count = ScreenColumns;
    for (uint16_t i = 0; i < count; ++i)
      runCells[i] = attr | chars[i];
    pc::PokeWords(screen, BiosOffset(at.Column, at.Row), runCells, count);
    chars += count;
    left -= count;
    at.Column += count - 1;
    Advance(at);
  }
  pc::SetCursorPosition(at.Row, at.Column);
}

void WriteNumber(int32_t value) { WriteText(Decimal(value)); }

void NewLine() {
  pc::CursorState at = pc::ReadCursor();
  at.Column = BiosRight();
  Advance(at);
  pc::SetCursorPosition(at.Row, at.Column);
}

void SetTextColour(uint8_t colour) {
  if (colour & 0xF0) colour = (colour & 0x0F) | 0x80;
  CurrentAttr = (CurrentAttr & 0x70) | colour;
}

void SetBackground(uint8_t colour) { CurrentAttr = (CurrentAttr & 0x8F) | ((colour & 7) << 4); }

uint8_t ReadKey() {
  if (console.scanPending) {
    console.scanPending = false;
    return console.pendingScan;
  }
  const uint16_t keystroke = pc::ReadKeystroke();
  const uint8_t ch = keystroke & 0xFF;
  if (ch == 0) {
    console.pendingScan = keystroke >> 8;
    console.scanPending = true;
  }
  return ch;
}

bool KeyPressed() { return console.scanPending || pc::KeystrokeWaiting(); }

void StartTone(uint16_t hertz) { pc::ToneOn(hertz); }
void StopTone() { pc::ToneOff(); }

}  // namespace textwin
