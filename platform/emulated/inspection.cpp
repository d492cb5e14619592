// What tests and headless hosts read of the emulated PC, and the cells they
// put: the screen, the BIOS cursor, the count of screen changes, the heap.
#include <string>
#include <vector>

#include "emulated_pc.h"
#include "glyph_table.h"
#include "machine_state.h"

namespace textwin::emulated {

// Column and row count from 1 and are not checked: the offset is cut to 16 bits, so a cell off the
// screen reads elsewhere in the 64 KiB buffer.
uint8_t CharAt(int column, int row) { return Screen().bytes[ScreenOffset(column, row)]; }
uint8_t AttrAt(int column, int row) {
  // The sum is cut back to 16 bits, so offset FFFFh is followed by 0, not by a byte past the
  // buffer.
  return Screen().bytes[static_cast<uint16_t>(ScreenOffset(column, row) + 1)];
}
void PutCell(int column, int row, uint8_t ch, uint8_t attr) {
  const uint16_t offset = ScreenOffset(column, row);
  // These stores go straight to the bytes, so the change must be counted here or ScreenChanges
  // would miss it.
  NoteWrite(Screen());
  Screen().bytes[offset] = ch;
  Screen().bytes[static_cast<uint16_t>(offset + 1)] = attr;
}

// Raw screen bytes, not glyphs; `to` is included, and `from` beyond it gives an empty string.
std::string RowText(int row, int from, int to) {
  std::string text;
  for (int column = from; column <= to; ++column)
    text += static_cast<char>(CharAt(column, row));
  return text;
}

std::string ScreenAsUtf8() {
  std::string out;
  for (int row = 1; row <= machine.rows; ++row) {
    for (int column = 1; column <= pc::ScreenColumns; ++column)
      AppendGlyph(out, CharAt(column, row));
    out += '\n';
  }
  return out;
}

// Two digits a cell, background first: 1Fh gives "1F", and column c starts at 2 * (c - 1) in its
// row.
std::string AttributesAsHex() {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (int row = 1; row <= machine.rows; ++row) {
    for (int column = 1; column <= pc::ScreenColumns; ++column) {
      const uint8_t attr = AttrAt(column, row);
      out += digits[attr >> 4];
      out += digits[attr & 15];
    }
    out += '\n';
  }
  return out;
}

// The cursor is kept from 0; adding 1 makes it fit CharAt and AttrAt.
int CursorScreenColumn() { return machine.cursor.Column + 1; }
int CursorScreenRow() { return machine.cursor.Row + 1; }
uint8_t CursorStartLine() { return machine.cursor.StartLine; }
uint8_t CursorEndLine() { return machine.cursor.EndLine; }
bool CursorVisible() { return (machine.cursor.StartLine & pc::CursorHiddenBit) == 0; }

// Power-on raises this count and does not reset it.
uint32_t ScreenChanges() { return machine.screenChanges; }

const uint8_t* ScreenBytes() { return Screen().bytes; }

size_t LiveBlocks() { return machine.heap.size(); }
// Sizes as asked for, not paragraphs held: a 20-byte block counts 20, not 32.
size_t LiveBytes() { return machine.liveBytes; }
// In segment order, not order of taking, since first fit may fill an earlier gap.
std::vector<uint16_t> LiveBlockSizes() {
  std::vector<uint16_t> sizes;
  for (const Block& block : machine.heap)
    sizes.push_back(static_cast<uint16_t>(block.region.size));
  return sizes;
}

}  // namespace textwin::emulated
