// The 256 glyphs of code page 437 as the PC's text screen draws them, 8
// pixels wide and 16 scan lines high, one byte a scan line from the top,
// the leftmost pixel in the top bit. Box pieces and blocks reach the cell's
// edges, so neighbouring cells join without gaps. Byte 0 is a blank.
// The glyphs are those of docs/glyphs/cp437-8x16.txt; where they come from
// and their licence are in docs/glyphs/README.md.
#pragma once

#include <cstdint>

namespace textwin::glyphs {

constexpr int GlyphWidth = 8;
constexpr int GlyphHeight = 16;

extern const uint8_t Cp437_8x16[256][GlyphHeight];

}  // namespace textwin::glyphs
