// The emulated PC's video BIOS, page 0: the cursor's shape and position,
// the cell under the cursor, cells written from it, the mode and its rows.
#include "machine_state.h"

namespace textwin::emulated {

Region& Screen() { return M().videoMode == pc::MonoVideoMode ? M().mono : M().colour; }
pc::Segment ScreenSegment() {
  return M().videoMode == pc::MonoVideoMode ? pc::MonoVideoSegment : pc::ColourVideoSegment;
}
namespace {

uint16_t CursorOffset() {
  return static_cast<uint16_t>(M().cursor.Row * pc::RowBytes + M().cursor.Column * pc::CellBytes);
}

}  // namespace

}  // namespace textwin::emulated

namespace textwin::pc {

void SetCursorShape(uint8_t startLine, uint8_t endLine) {
  ++emulated::M().screenChanges;
  emulated::M().cursor.StartLine = startLine;
  emulated::M().cursor.EndLine = endLine;
}

void SetCursorPosition(uint8_t row, uint8_t column) {
  ++emulated::M().screenChanges;
  emulated::M().cursor.Row = row;
  emulated::M().cursor.Column = column;
}

CursorState ReadCursor() { return emulated::M().cursor; }

uint16_t ReadCell() { return PeekWord(emulated::ScreenSegment(), emulated::CursorOffset()); }

void WriteCells(uint8_t ch, uint8_t attr, uint16_t count) {
  // Consecutive cells from the cursor, running on into the next rows as the
  // BIOS does; the cursor stays and nothing scrolls.
  FillWords(emulated::ScreenSegment(), emulated::CursorOffset(),
            static_cast<uint16_t>(attr << 8 | ch), count);
}

uint8_t ReadVideoMode() { return emulated::M().videoMode; }
uint8_t TextRows() { return emulated::M().rows; }

}  // namespace textwin::pc
