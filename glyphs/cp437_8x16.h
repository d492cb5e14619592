// The 256 glyphs of code page 437 as the PC's text screen draws them, 8
// pixels wide and 16 scan lines high, one byte a scan line from the top,
// the leftmost pixel in the top bit. Box pieces and blocks reach the cell's
// edges, so neighbouring cells join without gaps. Byte 0 is a blank.
// Drawn from Terminus Font (SIL Open Font License 1.1, glyphs/OFL.txt);
// glyphs/make_cp437_8x16.py makes the table again from the font.
#pragma once

#include <cstdint>

namespace textwin::glyphs {

constexpr int GlyphWidth = 8;
constexpr int GlyphHeight = 16;

extern const uint8_t Cp437_8x16[256][GlyphHeight];

}  // namespace textwin::glyphs
