/*
 * Paints a text screen into an image of palette numbers, one byte a pixel. DrawScreen sends each
 * cell through DrawCell and lays the cursor on last, because a cell writes all of its 9 x 16
 * pixels and would paint over it. Colours and cursor lines are worked out by glyphs/pc_look.h, so
 * the code here only places pixels.
 */
#include "screen_image.h"

#include <algorithm>

#include <glyphs/beyond_8x16.h>
#include <glyphs/pc_look.h>

#include "glyphs.h"

namespace pictures {

static_assert(CellHeight == textwin::glyphs::GlyphHeight);

namespace {

using textwin::glyphs::AttributeLook;
using textwin::glyphs::CursorLines;

// The characters whose ninth pixel column repeats the eighth.
constexpr uint8_t FirstLineDrawing = 0xC0;
constexpr uint8_t LastLineDrawing = 0xDF;

// Pictures show the blinking characters' visible phase.
AttributeLook LookOf(uint8_t attr, bool mono) { return textwin::glyphs::LookOf(attr, mono, true); }

void DrawCell(Image& image, int row, int column, uint8_t ch, const AttributeLook& look,
              const std::vector<char32_t>& glyphs) {
  const uint8_t* glyph = Glyph(look.Hidden ? ' ' : ch);
  // A non-empty list is indexed by the byte itself, so it needs an entry for each of the 256
  // values.
  if (!look.Hidden && !glyphs.empty()) {
    // A loaded character no glyph set has shows as '?', as a terminal
    // without it would.
    glyph = textwin::glyphs::GlyphShown(ch, glyphs[ch]);
    if (glyph == nullptr) glyph = Glyph('?');
  }
  const bool lineDrawing = ch >= FirstLineDrawing && ch <= LastLineDrawing;
  for (int y = 0; y < CellHeight; ++y) {
    const uint8_t bits = glyph[y];
    // Row 1, column 2, y 3 starts at (16 + 3) * 720 + 18 = 13698.
    uint8_t* out =
        &image.Pixels[static_cast<size_t>(row * CellHeight + y) * image.Width + column * CellWidth];
    for (int x = 0; x < 8; ++x)
      out[x] = bits & (0x80 >> x) ? look.Foreground : look.Background;
    // Bit 0 is the eighth pixel, so a horizontal line meets the next cell. The byte decides this,
    // even when a loaded character is drawn for it.
    out[8] = lineDrawing && (bits & 1) ? look.Foreground : look.Background;
    if (look.Underline && y == textwin::glyphs::UnderlineLine)
      std::fill(out, out + CellWidth, look.Foreground);
  }
}

void DrawCursor(Image& image, const TextScreen& screen) {
  const CursorLines lines =
      textwin::glyphs::CursorLinesOf(screen.CursorStart, screen.CursorEnd, screen.Mono);
  // A shape that starts below its end or past the adapter's cell shows none.
  if (lines.Split || lines.StartsPastCell) return;
  const uint16_t cell =
      screen.Cells[static_cast<size_t>(screen.CursorRow) * Columns + screen.CursorColumn];
  const uint8_t colour = LookOf(cell >> 8, screen.Mono).Foreground;
  for (int y = lines.First; y <= lines.Last; ++y) {
    uint8_t* out =
        &image.Pixels[static_cast<size_t>(screen.CursorRow * CellHeight + y) * image.Width +
                      screen.CursorColumn * CellWidth];
    std::fill(out, out + CellWidth, colour);
  }
}

}  // namespace

Image DrawScreen(const TextScreen& screen, bool withCursor) {
  Image image;
  image.Width = Columns * CellWidth;
  image.Height = screen.Rows * CellHeight;
  image.Pixels.assign(static_cast<size_t>(image.Width) * image.Height, textwin::glyphs::Black);
  for (int row = 0; row < screen.Rows; ++row) {
    for (int column = 0; column < Columns; ++column) {
      const uint16_t cell = screen.Cells[static_cast<size_t>(row) * Columns + column];
      DrawCell(image, row, column, cell & 0xFF, LookOf(cell >> 8, screen.Mono), screen.Glyphs);
    }
  }
  // DrawCursor indexes Cells and Pixels unchecked, and a dump can hold any row and column, so a
  // cursor off the screen has to be stopped here.
  const bool cursorOnScreen = screen.CursorRow >= 0 && screen.CursorRow < screen.Rows &&
                              screen.CursorColumn >= 0 && screen.CursorColumn < Columns;
  if (withCursor && screen.CursorVisible && cursorOnScreen) DrawCursor(image, screen);
  return image;
}

}  // namespace pictures
