/*
 * Paints the text screen into a kept pixel buffer, redrawing only what differs from the last
 * paint. Paint reduces each cell to a Drawn record of its character, colours, underline and cursor
 * lines, compares that with the one stored in looks_, and calls Draw where they differ. Blink
 * phases are part of the record, so a phase change redraws just the cells it affects.
 */
#include "screen_painter.h"

#include <glyphs/pc_look.h>

namespace textwin::hosted {

namespace {

constexpr uint8_t Blank = 0;

// A palette's 0xRRGGBB as the canvas's pixel.
constexpr uint32_t PixelOf(uint32_t rgb) {
  return Pixel(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF);
}

constexpr uint32_t PcPixel(uint8_t colour) { return PixelOf(glyphs::Palette[colour]); }

// The rows of what byte `byte` shows: its own glyph at once when it shows
// its code page 437 character.
const uint8_t* GlyphShown(const ScreenState& screen, uint8_t byte, char32_t shows) {
  // The comparison saves a search for ordinary characters; only a byte that shows something else
  // goes through FindGlyph, which may return nullptr.
  return glyphs::Cp437Character(byte) == shows ? glyphs::Cp437_8x16[byte] : screen.FindGlyph(shows);
}

}  // namespace

void ScreenPainter::Draw(int row, int column, const Drawn& drawn, const uint8_t* glyph) {
  static constexpr uint8_t None[CellHeight] = {};
  if (glyph == nullptr) glyph = None;  // the page's font writes it
  // The cell's top left pixel: for row 1, column 2 it is (1280 + 2) * 8 = 10256, which is 16 lines
  // of 640 pixels and 16 more.
  uint32_t* out =
      &pixels_[(static_cast<size_t>(row) * CellHeight * ScreenColumns + column) * CellWidth];
  const size_t stride = static_cast<size_t>(ScreenColumns) * CellWidth;
  for (int line = 0; line < CellHeight; ++line, out += stride) {
    const bool cursor =
        drawn.CursorFirst >= 0 && line >= drawn.CursorFirst && line <= drawn.CursorLast;
    uint8_t bits = glyph[line];
    // Cursor and underline lines are solid foreground, whatever the glyph has there.
    if (cursor || (drawn.Look.Underline && line == glyphs::UnderlineLine)) bits = 0xFF;
    // The glyph's high bit is its leftmost pixel.
    for (int x = 0; x < CellWidth; ++x)
      out[x] = bits & (0x80 >> x) ? drawn.Look.Foreground : drawn.Look.Background;
  }
}

ScreenPainter::Touched ScreenPainter::Paint(const ScreenState& screen, BlinkPhases phases) {
  const size_t cells = static_cast<size_t>(screen.Rows) * ScreenColumns;
  // Invalidate empties looks_, so its size no longer matches and the buffers are rebuilt here.
  if (screen.Rows != rows_ || looks_.size() != cells) {
    rows_ = screen.Rows;
    pixels_.assign(cells * CellWidth * CellHeight, 0);
    looks_.assign(cells, Drawn{{Blank, U' ', 0, 0, false}, -1, -1});
    // Every cell differs from this look in its alpha, so all are drawn.
  }
  const glyphs::CursorLines lines =
      glyphs::CursorLinesOf(screen.CursorStart, screen.CursorEnd, screen.Mono);
  // As the VGA shows it (and the pictures): a shape that starts below its
  // end, or past the adapter's cell, shows no cursor.
  const bool cursorShown = screen.CursorVisible && phases.CursorOn && !lines.Split &&
                           !lines.StartsPastCell && screen.CursorRow >= 0 &&
                           screen.CursorRow < rows_ && screen.CursorColumn >= 0 &&
                           screen.CursorColumn < ScreenColumns;
  Touched touched;
  // This takes the cursor's visibility and not its phase; otherwise Blinking would turn false in
  // the off phase and a caller relying on it could stop repainting.
  bool blinking = screen.CursorVisible;
  fontCells_.clear();
  for (int row = 0; row < rows_; ++row) {
    for (int column = 0; column < ScreenColumns; ++column) {
      const uint16_t cell = screen.Cells[static_cast<size_t>(row) * ScreenColumns + column];
      const uint8_t attribute = cell >> 8;
      blinking |= (attribute & glyphs::BlinkBit) != 0;
      const glyphs::AttributeLook look =
          glyphs::LookOf(attribute, screen.Mono, phases.CharactersOn);
      const uint8_t byte = look.Hidden ? Blank : static_cast<uint8_t>(cell & 0xFF);
      const char32_t shows =
          screen.Glyphs != nullptr ? screen.Glyphs[byte] : glyphs::Cp437Character(byte);
      Drawn drawn{{byte, shows, PcPixel(look.Foreground), PcPixel(look.Background), look.Underline},
                  -1,
                  -1};
      const uint8_t* glyph = GlyphShown(screen, byte, shows);
      // Listed before the unchanged cells are skipped, so the list covers the whole screen on each
      // paint.
      if (glyph == nullptr) fontCells_.push_back({row, column, shows, drawn.Look.Foreground});
      if (cursorShown && row == screen.CursorRow && column == screen.CursorColumn) {
        drawn.CursorFirst = static_cast<int8_t>(lines.First);
        drawn.CursorLast = static_cast<int8_t>(lines.Last);
      }
      Drawn& was = looks_[static_cast<size_t>(row) * ScreenColumns + column];
      if (was == drawn) continue;
      was = drawn;
      Draw(row, column, drawn, glyph);
      // Rows are visited from the top, so First is set once and Last moves down. Changes in rows 2
      // and 5 give pixel rows 32 to 95, the unchanged rows between them included.
      if (touched.Last < touched.First) touched.First = row * CellHeight;
      touched.Last = (row + 1) * CellHeight - 1;
    }
  }
  blinking_ = blinking;
  return touched;
}

}  // namespace textwin::hosted
