#include "screen_image.h"

#include <algorithm>

#include "glyphs.h"

namespace pictures {

const uint32_t Palette[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

namespace {

constexpr uint8_t Black = 0;
constexpr uint8_t LightGrey = 7;
constexpr uint8_t White = 15;
constexpr uint8_t IntenseBit = 0x08;
// The monochrome adapter reads the colour bits (blink and intensity aside).
constexpr uint8_t MonoColourBits = 0x77;
constexpr uint8_t MonoInvisible = 0x00;
constexpr uint8_t MonoReverse = 0x70;
constexpr uint8_t MonoUnderline = 0x01;
constexpr int UnderlineRow = CellHeight - 1;
// The characters whose ninth pixel column repeats the eighth.
constexpr uint8_t FirstLineDrawing = 0xC0;
constexpr uint8_t LastLineDrawing = 0xDF;
// Scan lines in a cell as the adapters count them for the cursor's shape.
constexpr int ColourCursorLines = 8;
constexpr int MonoCursorLines = 14;
constexpr uint8_t CursorLineBits = 0x1F;

// How one attribute shows.
struct Look {
  uint8_t Fg;
  uint8_t Bg;
  bool Hidden;     // the glyph is not drawn
  bool Underline;  // the last pixel row in the foreground colour
};

Look LookOf(uint8_t attr, bool mono) {
  if (!mono)
    return {static_cast<uint8_t>(attr & 0x0F), static_cast<uint8_t>(attr >> 4 & 7), false, false};
  const uint8_t colours = attr & MonoColourBits;
  if (colours == MonoInvisible) return {Black, Black, true, false};
  if (colours == MonoReverse) return {Black, LightGrey, false, false};
  return {attr & IntenseBit ? White : LightGrey, Black, false, colours == MonoUnderline};
}

void DrawCell(Image& image, int row, int column, uint8_t ch, const Look& look) {
  const uint8_t* glyph = Glyph(look.Hidden ? ' ' : ch);
  const bool lineDrawing = ch >= FirstLineDrawing && ch <= LastLineDrawing;
  for (int y = 0; y < CellHeight; ++y) {
    const uint8_t bits = glyph[y];
    uint8_t* out =
        &image.Pixels[static_cast<size_t>(row * CellHeight + y) * image.Width + column * CellWidth];
    for (int x = 0; x < 8; ++x)
      out[x] = bits & (0x80 >> x) ? look.Fg : look.Bg;
    out[8] = lineDrawing && (bits & 1) ? look.Fg : look.Bg;
    if (look.Underline && y == UnderlineRow) std::fill(out, out + CellWidth, look.Fg);
  }
}

void DrawCursor(Image& image, const TextScreen& screen) {
  const int lines = screen.Mono ? MonoCursorLines : ColourCursorLines;
  const int start = screen.CursorStart & CursorLineBits;
  const int end = screen.CursorEnd & CursorLineBits;
  if (start > end || start >= lines) return;
  const int top = start * CellHeight / lines;
  const int bottom = std::min(CellHeight, (std::min(end, lines - 1) + 1) * CellHeight / lines);
  const uint16_t cell =
      screen.Cells[static_cast<size_t>(screen.CursorRow) * Columns + screen.CursorColumn];
  const uint8_t colour = LookOf(cell >> 8, screen.Mono).Fg;
  for (int y = top; y < bottom; ++y) {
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
  image.Pixels.assign(static_cast<size_t>(image.Width) * image.Height, Black);
  for (int row = 0; row < screen.Rows; ++row) {
    for (int column = 0; column < Columns; ++column) {
      const uint16_t cell = screen.Cells[static_cast<size_t>(row) * Columns + column];
      DrawCell(image, row, column, cell & 0xFF, LookOf(cell >> 8, screen.Mono));
    }
  }
  const bool cursorOnScreen = screen.CursorRow >= 0 && screen.CursorRow < screen.Rows &&
                              screen.CursorColumn >= 0 && screen.CursorColumn < Columns;
  if (withCursor && screen.CursorVisible && cursorOnScreen) DrawCursor(image, screen);
  return image;
}

}  // namespace pictures
