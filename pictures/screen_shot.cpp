/*
 * Fills a TextScreen from the emulated PC or from a dump file. Both ways go through TakeCells and
 * TakeCursor, so the two sources are decoded alike. Rows must be set before TakeCells, which sizes
 * the cells and its reading by it.
 */
#include "screen_shot.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include <platform/emulated/emulated_pc.h>
#include <platform/emulated/glyph_table.h>
#include <textwin/pc/pc.h>

namespace pictures {

namespace {

constexpr uint8_t CursorHiddenBit = 0x20;
constexpr size_t RowBytes = Columns * 2;

void TakeCells(const uint8_t* bytes, TextScreen& screen) {
  screen.Cells.resize(static_cast<size_t>(screen.Rows) * Columns);
  // The low byte comes first: 41h 07h becomes 0741h, the character 41h in attribute 07h.
  for (size_t i = 0; i < screen.Cells.size(); ++i)
    screen.Cells[i] = static_cast<uint16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
}

void TakeCursor(uint8_t row, uint8_t column, uint8_t start, uint8_t end, TextScreen& screen) {
  screen.CursorRow = row;
  screen.CursorColumn = column;
  screen.CursorStart = start;
  screen.CursorEnd = end;
  // A start of 26h has the bit set and hides the cursor; CursorStart keeps the bit.
  screen.CursorVisible = (start & CursorHiddenBit) == 0;
}

}  // namespace

TextScreen EmulatedScreen() {
  TextScreen screen;
  screen.Rows = textwin::pc::TextRows();
  screen.Mono = textwin::pc::ReadVideoMode() == textwin::pc::MonoVideoMode;
  TakeCells(textwin::emulated::ScreenBytes(), screen);
  const textwin::pc::CursorState cursor = textwin::pc::ReadCursor();
  TakeCursor(cursor.Row, cursor.Column, cursor.StartLine, cursor.EndLine, screen);
  // Otherwise Glyphs stays empty, which makes the drawing use code page 437.
  if (textwin::emulated::GlyphsLoaded()) {
    const char32_t* glyphs = textwin::emulated::GlyphCharacters();
    screen.Glyphs.assign(glyphs, glyphs + 256);
  }
  return screen;
}

bool ReadDump(const std::string& path, TextScreen& screen) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto* raw = reinterpret_cast<const uint8_t*>(bytes.data());
  // The length is tested first because raw[1] is read next. The size must match exactly: 25 rows
  // take 6 + 25 * 160 = 4006 bytes.
  if (bytes.size() < DumpHeaderBytes || raw[1] == 0 ||
      bytes.size() != DumpHeaderBytes + raw[1] * RowBytes) {
    std::fprintf(stderr, "%s: not a screen dump\n", path.c_str());
    return false;
  }
  screen.Mono = raw[0] == textwin::pc::MonoVideoMode;
  screen.Rows = raw[1];
  TakeCursor(raw[2], raw[3], raw[4], raw[5], screen);
  TakeCells(raw + DumpHeaderBytes, screen);
  return true;
}

}  // namespace pictures
