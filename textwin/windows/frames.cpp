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

void DrawBox(const BoxPieces& box, uint8_t left, uint8_t top, uint8_t right, uint8_t bottom) {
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
  SetWindow(1, 1, ScreenColumns, static_cast<uint8_t>(ScreenRows));
  pc::SetCursorPosition(top - 1, left - 1);
  CurrentAttr = pc::ReadCell() >> 8;
  DrawBox(box, left, top, right, bottom);
  // Straight back, not through SetWindow, which would move the cursor.
  CurrentAttr = attr;
  ConsoleWindow = window;
}

void Shade(pc::Segment screen, unsigned column, unsigned row) {
  pc::PokeByte(screen, CellOffset(static_cast<uint8_t>(column), static_cast<uint8_t>(row)) + 1,
               ShadowAttr);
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

  if (areaRight > right) {
    const unsigned width = areaRight > right + 1 && shortScreen ? 2 : 1;
    for (unsigned row = top + 1u; row <= areaBottom; ++row) {
      Shade(screen, right + 1u, row);
      if (width == 2) Shade(screen, right + 2u, row);
    }
  }

  if (areaBottom > bottom) {
    const int first = shortScreen ? left + 2 : left + 1;
    const int count = areaRight > right || shortScreen ? areaRight - left - 1 : areaRight - left;
    for (int i = 0; i < count; ++i)
      Shade(screen, first + i, areaBottom);
  }
}

}  // namespace textwin
