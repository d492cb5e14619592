// The emulated PC's video BIOS, page 0: the cursor's shape and position,
// the cell under the cursor, cells written from it, the mode and its rows.
#include "machine_state.h"

namespace textwin::emulated {

Region& Screen() { return machine.videoMode == pc::MonoVideoMode ? machine.mono : machine.colour; }
pc::Segment ScreenSegment() {
  return machine.videoMode == pc::MonoVideoMode ? pc::MonoVideoSegment : pc::ColourVideoSegment;
}
namespace {

uint16_t CursorOffset() {
  return static_cast<uint16_t>(machine.cursor.Row * pc::RowBytes +
                               machine.cursor.Column * pc::CellBytes);
}

}  // namespace

}  // namespace textwin::emulated

namespace textwin::pc {

void SetCursorShape(uint8_t startLine, uint8_t endLine) {
  ++emulated::machine.screenChanges;
  emulated::machine.cursor.StartLine = startLine;
  emulated::machine.cursor.EndLine = endLine;
}

void SetCursorPosition(uint8_t row, uint8_t column) {
  ++emulated::machine.screenChanges;
  emulated::machine.cursor.Row = row;
  emulated::machine.cursor.Column = column;
}

CursorState ReadCursor() { return emulated::machine.cursor; }

uint16_t ReadCell() { return PeekWord(emulated::ScreenSegment(), emulated::CursorOffset()); }

void WriteCells(uint8_t ch, uint8_t attr, uint16_t count) {
  // Consecutive cells from the cursor, running on into the next rows as the
  // BIOS does; the cursor stays and nothing scrolls.
  FillWords(emulated::ScreenSegment(), emulated::CursorOffset(),
            static_cast<uint16_t>(attr << 8 | ch), count);
}

uint8_t ReadVideoMode() { return emulated::machine.videoMode; }
uint8_t TextRows() { return emulated::machine.rows; }

}  // namespace textwin::pc
