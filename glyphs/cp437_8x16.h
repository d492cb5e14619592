// The 256 glyphs of code page 437 as the PC's text screen draws them, 8
// pixels wide and 16 scan lines high, one byte a scan line from the top,
// the leftmost pixel in the top bit. Box pieces and blocks reach the cell's
// edges, so neighbouring cells join without gaps. Byte 0 is a blank.
// The glyphs are those of docs/glyphs/cp437-8x16.txt; where they come from
// and their licence are in docs/glyphs/README.md. The glyphs beyond the
// code page are glyphs/beyond_8x16.h's, apart, so that what draws code page
// 437 alone does not carry them.
#pragma once

#include <cstdint>

namespace textwin::glyphs {

constexpr int GlyphWidth = 8;
constexpr int GlyphHeight = 16;

extern const uint8_t Cp437_8x16[256][GlyphHeight];

// The character code page 437's byte shows (byte 0 a blank).
char32_t Cp437Character(uint8_t byte);
// The 16 rows of `code`'s glyph in code page 437, whichever byte has it, or
// nullptr when the code page has none.
const uint8_t* Cp437GlyphOf(char32_t code);

}  // namespace textwin::glyphs
