// Pictures of the PC's text screen as a VGA card shows it: 80 columns of
// 9 x 16 pixel cells, each glyph of docs/glyphs/ in the cell's colours, a
// ninth pixel column that continues the line-drawing characters (C0h-DFh)
// and is blank for the rest. Attributes show as on the adapters
// (glyphs/pc_look.h): the 16 PC colours in video mode 3, the monochrome
// renditions in grey in mode 7. Blinking cells are drawn in their visible
// phase. Every row count is drawn with the 8 x 16 glyphs, so a screen of 50
// rows is a picture twice as tall as one of 25.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pictures {

constexpr int Columns = 80;
constexpr int CellWidth = 9;
constexpr int CellHeight = 16;

// A screen as the machine holds it, with the BIOS cursor.
struct TextScreen {
  int Rows = 25;
  bool Mono = false;            // video mode 7
  std::vector<uint16_t> Cells;  // Columns a row, character low byte, attribute high
  bool CursorVisible = false;
  int CursorRow = 0;  // zero-based
  int CursorColumn = 0;
  uint8_t CursorStart = 6;  // scan lines, as the BIOS keeps them
  uint8_t CursorEnd = 7;
  // The character each byte shows, where a program loaded glyphs; empty for
  // code page 437's.
  std::vector<char32_t> Glyphs;
};

// Pixels as numbers of the PC colours (glyphs/pc_look.h), rows top first.
struct Image {
  int Width = 0;
  int Height = 0;
  std::vector<uint8_t> Pixels;
  uint8_t At(int x, int y) const { return Pixels[static_cast<size_t>(y) * Width + x]; }
};

// The screen's picture; with `withCursor`, the cursor where the BIOS has it
// (when visible), in the foreground colour of its cell, over the scan lines
// of its shape: those of an 8-line cell in colour and of a 14-line one in
// monochrome, as the adapters count them, stretched to the 16-line cell.
Image DrawScreen(const TextScreen& screen, bool withCursor);

}  // namespace pictures
