/*
 * Turns text cells of character and attribute into pixels, redrawing just the cells whose look has
 * changed. Paint works out each cell's look with LookOf, adds the cursor lines from CursorLinesOf,
 * and compares the result with what looks_ remembers from the last paint; Draw then writes a
 * differing cell into pixels_. Looks and pixels must therefore change together, or a stale cell
 * would pass for current. The returned span of scan lines tells the caller what to show again.
 */
#include "screen_painter.h"

namespace textwin::browser {

namespace {

constexpr uint8_t BlinkBit = 0x80;
constexpr uint8_t IntenseBit = 0x08;
// The monochrome adapter reads the colour bits (blink and intensity aside):
// 00h shows nothing, 70h is reverse video, 01h underlines.
constexpr uint8_t MonoColourBits = 0x77;
constexpr uint8_t MonoInvisible = 0x00;
constexpr uint8_t MonoReverse = 0x70;
constexpr uint8_t MonoUnderline = 0x01;
constexpr int UnderlineScanLine = CellHeight - 1;  // the same line as the PNG pictures
// Cursor shapes are given in the scan lines of the adapter the BIOS call
// was made for: 8 a cell on the colour adapter, 14 on the monochrome one.
constexpr int ColourShapeLines = 8;
constexpr int MonoShapeLines = 14;
constexpr uint8_t ShapeLineBits = 0x1F;

constexpr uint32_t Palette[16] = {
    Pixel(0x00, 0x00, 0x00), Pixel(0x00, 0x00, 0xAA), Pixel(0x00, 0xAA, 0x00),
    Pixel(0x00, 0xAA, 0xAA), Pixel(0xAA, 0x00, 0x00), Pixel(0xAA, 0x00, 0xAA),
    Pixel(0xAA, 0x55, 0x00), Pixel(0xAA, 0xAA, 0xAA), Pixel(0x55, 0x55, 0x55),
    Pixel(0x55, 0x55, 0xFF), Pixel(0x55, 0xFF, 0x55), Pixel(0x55, 0xFF, 0xFF),
    Pixel(0xFF, 0x55, 0x55), Pixel(0xFF, 0x55, 0xFF), Pixel(0xFF, 0xFF, 0x55),
    Pixel(0xFF, 0xFF, 0xFF),
};

constexpr uint8_t Blank = 0;

}  // namespace

// Indexes wrap at 16, so 17 gives colour 1 and no index reads outside the table.
uint32_t PcColour(int index) { return Palette[index & 0x0F]; }

CellLook LookOf(uint8_t character, uint8_t attribute, bool mono, bool blinkOn) {
  CellLook look{character, 0, 0, false};
  if (!mono) {
    look.Foreground = Palette[attribute & 0x0F];
    // Three bits only, since the top one is blink: 9Eh is blinking colour 14 on background 1.
    look.Background = Palette[attribute >> 4 & 0x07];
  } else {
    const uint8_t colours = attribute & MonoColourBits;
    // Foreground and background are both black, so a cursor on this cell, drawn in the foreground,
    // does not show either.
    if (colours == MonoInvisible) return {Blank, MonoBlack, MonoBlack, false};
    if (colours == MonoReverse) {
      look.Foreground = MonoBlack;
      look.Background = MonoNormal;
    } else {
      look.Foreground = attribute & IntenseBit ? MonoIntense : MonoNormal;
      look.Background = MonoBlack;
      look.Underline = colours == MonoUnderline;
    }
  }
  // Out of its phase, a blinking character and its underline are not drawn.
  if (attribute & BlinkBit && !blinkOn) {
    look.Glyph = Blank;
    look.Underline = false;
  }
  return look;
}

CursorLines CursorLinesOf(uint8_t start, uint8_t end, bool mono) {
  const int shapeLines = mono ? MonoShapeLines : ColourShapeLines;
  auto top = [&](int line) { return line * CellHeight / shapeLines; };
  const int first = top(start & ShapeLineBits);
  int last = top((end & ShapeLineBits) + 1) - 1;
  const auto clamp = [](int line) {
    return line < 0 ? 0 : line >= CellHeight ? CellHeight - 1 : line;
  };
  // A start below the end wraps round: the cursor covers the cell's top down to the end line and
  // its bottom from the start line.
  if ((start & ShapeLineBits) > (end & ShapeLineBits)) return {clamp(first), clamp(last), true};
  return {clamp(first), clamp(last), false};
}

void ScreenPainter::Draw(int row, int column, const Drawn& drawn) {
  const uint8_t* glyph = glyphs::Cp437_8x16[drawn.Look.Glyph];
  uint32_t* out =
      &pixels_[(static_cast<size_t>(row) * CellHeight * ScreenColumns + column) * CellWidth];
  const size_t stride = static_cast<size_t>(ScreenColumns) * CellWidth;
  for (int line = 0; line < CellHeight; ++line, out += stride) {
    // A negative first line means no cursor in this cell.
    const bool cursor = drawn.CursorFirst >= 0 &&
                        (drawn.CursorSplit ? line <= drawn.CursorLast || line >= drawn.CursorFirst
                                           : line >= drawn.CursorFirst && line <= drawn.CursorLast);
    uint8_t bits = glyph[line];
    if (cursor || (drawn.Look.Underline && line == UnderlineScanLine)) bits = 0xFF;
    for (int x = 0; x < CellWidth; ++x)
      out[x] = bits & (0x80 >> x) ? drawn.Look.Foreground : drawn.Look.Background;
  }
}

ScreenPainter::Touched ScreenPainter::Paint(const ScreenState& screen, BlinkPhases phases) {
  const size_t cells = static_cast<size_t>(screen.Rows) * ScreenColumns;
  // Cells are compared by position, so another row count needs both buffers rebuilt.
  if (screen.Rows != rows_ || looks_.size() != cells) {
    rows_ = screen.Rows;
    pixels_.assign(cells * CellWidth * CellHeight, 0);
    looks_.assign(cells, Drawn{{Blank, 0, 0, false}, -1, -1, false});
    // Every cell differs from this look in its alpha, so all are drawn.
  }
  const bool cursorShown = screen.CursorVisible && phases.CursorOn && screen.CursorRow >= 0 &&
                           screen.CursorRow < rows_ && screen.CursorColumn >= 0 &&
                           screen.CursorColumn < ScreenColumns;
  const CursorLines lines = CursorLinesOf(screen.CursorStart, screen.CursorEnd, screen.Mono);
  Touched touched;
  // Counted from the cursor and the blink bits, not from what is drawn now; otherwise things in
  // their dark phase would stop asking for the next one.
  bool blinking = screen.CursorVisible;
  for (int row = 0; row < rows_; ++row) {
    for (int column = 0; column < ScreenColumns; ++column) {
      const uint16_t cell = screen.Cells[static_cast<size_t>(row) * ScreenColumns + column];
      const uint8_t attribute = cell >> 8;
      blinking |= (attribute & BlinkBit) != 0;
      Drawn drawn{LookOf(cell & 0xFF, attribute, screen.Mono, phases.CharactersOn), -1, -1, false};
      if (cursorShown && row == screen.CursorRow && column == screen.CursorColumn) {
        drawn.CursorFirst = static_cast<int8_t>(lines.First);
        drawn.CursorLast = static_cast<int8_t>(lines.Last);
        drawn.CursorSplit = lines.Split;
      }
      Drawn& was = looks_[static_cast<size_t>(row) * ScreenColumns + column];
      if (was == drawn) continue;
      was = drawn;
      Draw(row, column, drawn);
      if (touched.Last < touched.First) touched.First = row * CellHeight;
      touched.Last = (row + 1) * CellHeight - 1;
    }
  }
  blinking_ = blinking;
  return touched;
}

}  // namespace textwin::browser
