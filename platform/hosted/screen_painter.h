// The PC text screen in pixels, as the VGA draws it (in video mode 7, as the
// monochrome adapter does; glyphs/pc_look.h): each cell's glyph, 8 x 16, in
// its attribute's colours (the character its byte shows: code page 437's,
// or one a program loaded, found by the screen's FindGlyph; a character it
// does not find is left to the page's own font, the cell drawn in its
// background and listed in FontCells), a blinking character shown or
// left out by the blink phase, and the cursor as the scan lines the BIOS
// holds, in the colour of the character under it; a shape whose start is
// below its end covers the cell's top and bottom, as the VGA shows it. The
// picture is kept from one paint to the next and only cells whose look
// changed are drawn again; a paint says which rows of pixels it touched, so
// that the page copies only those.
// Pixels are 32 bits, red, green, blue and opaque alpha in memory order, as
// a canvas's image data holds them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glyphs/cp437_8x16.h>

namespace textwin::hosted {

constexpr int ScreenColumns = 80;
constexpr int CellWidth = glyphs::GlyphWidth;
constexpr int CellHeight = glyphs::GlyphHeight;

// The 16 rows of the glyph of `character`, nullptr when there is none.
using GlyphFinder = const uint8_t* (*)(char32_t character);

// What the screen holds, as the machine has it.
struct ScreenState {
  const uint16_t* Cells = nullptr;  // 80 a row, character low byte, attribute high
  int Rows = 25;
  bool Mono = false;  // video mode 7
  bool CursorVisible = false;
  int CursorRow = 0;  // zero-based
  int CursorColumn = 0;
  uint8_t CursorStart = 6;  // the BIOS's scan lines, in the adapter's own units
  uint8_t CursorEnd = 7;
  // The character each byte shows (256), nullptr for code page 437's.
  const char32_t* Glyphs = nullptr;
  // Where loaded characters' glyphs are found: code page 437 alone, unless
  // the host passes glyphs::GlyphOf (glyphs/beyond_8x16.h), which brings
  // the sets beyond it, and their size, into the program.
  GlyphFinder FindGlyph = glyphs::Cp437GlyphOf;
};

// A cell whose character no glyph set has, for the page to write in its font.
struct FontCell {
  int Row = 0;  // zero-based
  int Column = 0;
  char32_t Character = 0;
  uint32_t Foreground = 0;  // as a pixel
};

// Where the blinking is: characters with the blink bit, and the cursor,
// each shown in its on phase and left out in its off phase.
struct BlinkPhases {
  bool CharactersOn = true;
  bool CursorOn = true;
};

// A pixel of the canvas in the colour of these parts.
constexpr uint32_t Pixel(uint8_t red, uint8_t green, uint8_t blue) {
  return 0xFF000000u | static_cast<uint32_t>(blue) << 16 | static_cast<uint32_t>(green) << 8 | red;
}

class ScreenPainter {
 public:
  // Rows of pixels touched by a paint, none when Last < First.
  struct Touched {
    int First = 0;
    int Last = -1;
  };

  Touched Paint(const ScreenState& screen, BlinkPhases phases);
  // The next paint draws every cell.
  void Invalidate() { looks_.clear(); }

  const uint32_t* Pixels() const { return pixels_.data(); }
  int Width() const { return ScreenColumns * CellWidth; }
  int Height() const { return rows_ * CellHeight; }
  // The last paint showed something whose look the blink phases change.
  bool Blinking() const { return blinking_; }
  // The cells the last paint left to the page's font, by row: the page
  // writes those in the rows it copies.
  const std::vector<FontCell>& FontCells() const { return fontCells_; }

 private:
  // One cell as it shows: the glyph, its colours as pixels, and a line
  // under it (the monochrome adapter's underline attribute).
  struct CellLook {
    uint8_t Glyph;
    char32_t Shows;  // the character the byte shows
    uint32_t Foreground;
    uint32_t Background;
    bool Underline;
    bool operator==(const CellLook&) const = default;
  };
  // A cell as drawn: its look and the cursor lines over it, if any.
  struct Drawn {
    CellLook Look;
    int8_t CursorFirst;  // -1: no cursor in the cell
    int8_t CursorLast;
    bool operator==(const Drawn&) const = default;
  };
  void Draw(int row, int column, const Drawn& drawn, const uint8_t* glyph);

  int rows_ = 0;
  std::vector<uint32_t> pixels_;  // Width() a row
  std::vector<Drawn> looks_;      // by cell; empty: nothing drawn yet
  std::vector<FontCell> fontCells_;
  bool blinking_ = false;
};

}  // namespace textwin::hosted
