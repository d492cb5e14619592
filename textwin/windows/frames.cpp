#include <textwin/windows/frames.h>

#include <textwin/pc/pc.h>
#include <textwin/screen/console.h>
#include <textwin/screen/screen.h>
#include <textwin/text.h>

namespace textwin {

namespace {

void WritePieceAt(uint8_t column, uint8_t row, uint8_t piece) {
  Text text;
  text.Append(piece);
  WriteAt(column, row, text);
}

// The box's pieces straight into the screen buffer, a line at a time, with
// the cursor left where the console writes below leave it. Only for a box
// inside the console window: there no piece wraps onto another row or
// scrolls, so both ways give the same screen.
void PutBox(const BoxPieces& box, uint8_t left, uint8_t top, uint8_t right, uint8_t bottom) {
  const pc::Segment screen = VideoSegment();
  const uint16_t attr = static_cast<uint16_t>(CurrentAttr << 8);
  // Screen columns and rows.
  const uint8_t x1 = WindowLeft() + left - 1, x2 = WindowLeft() + right - 1;
  const uint8_t y1 = WindowTop() + top - 1, y2 = WindowTop() + bottom - 1;
  const uint16_t run = right - left - 1, across = run * 2 + 2;
  uint16_t at = CellOffset(x1, y1);
  pc::PokeWord(screen, at, attr | box.TopLeft);
  pc::FillWords(screen, at + 2, attr | box.Horizontal, run);
  pc::PokeWord(screen, at + across, attr | box.TopRight);
  // The sides, a column of cells each.
  const uint16_t sideRows = y2 - y1 - 1;
  pc::FillWordsApart(screen, at + RowBytes + across, attr | box.Vertical, sideRows, RowBytes);
  pc::FillWordsApart(screen, at + RowBytes, attr | box.Vertical, sideRows, RowBytes);
  at = CellOffset(x1, y2);
  pc::PokeWord(screen, at, attr | box.BottomLeft);
  pc::FillWords(screen, at + 2, attr | box.Horizontal, run);
  pc::PokeWord(screen, at + across, attr | box.BottomRight);
  pc::SetCursorPosition(y2 - 1, x2 - 1);
}

void DrawBox(const BoxPieces& box, uint8_t left, uint8_t top, uint8_t right, uint8_t bottom) {
  if (left >= 1 && left < right && right <= WindowRight() - WindowLeft() + 1 && top >= 1 &&
      top < bottom && bottom <= WindowBottom() - WindowTop() + 1) {
    PutBox(box, left, top, right, bottom);
    return;
  }
  // Anywhere else the console has its say: positions outside the window are
  // ignored and writes wrap and scroll.
  WritePieceAt(left, top, box.TopLeft);
  for (unsigned column = left + 1u; column < right; ++column)
    WriteChar(box.Horizontal);
  WriteChar(box.TopRight);
  for (unsigned row = top + 1u; row < bottom; ++row) {
    WritePieceAt(right, static_cast<uint8_t>(row), box.Vertical);
  }
  for (unsigned row = top + 1u; row < bottom; ++row) {
    WritePieceAt(left, static_cast<uint8_t>(row), box.Vertical);
  }
  WritePieceAt(left, bottom, box.BottomLeft);
  for (unsigned column = left + 1u; column < right; ++column)
    WriteChar(box.Horizontal);
  // The cursor is on (right, bottom). A console write there could scroll the
  // screen; the BIOS write neither scrolls nor moves the cursor.
  pc::WriteCells(box.BottomRight, CurrentAttr, 1);
}

void RedrawBox(const BoxPieces& box, uint8_t left, uint8_t top, uint8_t right, uint8_t bottom) {
  const uint8_t attr = CurrentAttr;
  const WindowWords window = ConsoleWindow;
  // The cursor is put where it is needed next.
  SetScreenWindow(static_cast<uint8_t>(ScreenRows));
  pc::SetCursorPosition(top - 1, left - 1);
  CurrentAttr = pc::ReadCell() >> 8;
  DrawBox(box, left, top, right, bottom);
  // Straight back, not through SetWindow, which would move the cursor.
  CurrentAttr = attr;
  ConsoleWindow = window;
}

// The attribute byte of the cell at a screen column and row.
uint16_t AttrOffset(unsigned column, unsigned row) {
  return CellOffset(static_cast<uint8_t>(column), static_cast<uint8_t>(row)) + 1;
}

}  // namespace

void DrawDoubleFrame(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom) {
  DrawBox(DoubleBox, left, top, right, bottom);
}

void DrawSingleFrame(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom) {
  DrawBox(SingleBox, left, top, right, bottom);
}

void RedrawFrameSingle(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom) {
  RedrawBox(SingleBox, left, top, right, bottom);
}

void RedrawFrameDouble(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom) {
  RedrawBox(DoubleBox, left, top, right, bottom);
}

void DrawShadow(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom, uint8_t areaRight,
                uint8_t areaBottom) {
  const pc::Segment screen = VideoSegment();
  const bool shortScreen = ScreenRows < TallScreenRows;

  // Attribute bytes lie a row apart down a column, a cell apart along a row.
  if (areaRight > right) {
    const unsigned width = areaRight > right + 1 && shortScreen ? 2 : 1;
    const uint16_t rows = areaBottom > top ? areaBottom - top : 0;  // top + 1 to areaBottom
    for (unsigned column = right + 1u; column <= right + width; ++column)
      pc::FillBytesApart(screen, AttrOffset(column, top + 1u), ShadowAttr, rows, RowBytes);
  }

  if (areaBottom > bottom) {
    const int first = shortScreen ? left + 2 : left + 1;
    const int count = areaRight > right || shortScreen ? areaRight - left - 1 : areaRight - left;
    if (count > 0) {
      pc::FillBytesApart(screen, AttrOffset(first, areaBottom), ShadowAttr,
                         static_cast<uint16_t>(count), CellBytes);
    }
  }
}

}  // namespace textwin
