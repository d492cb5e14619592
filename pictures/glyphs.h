// The code page 437 glyph set of docs/glyphs/cp437-8x16.txt (glyphs/), for the
// pictures: 16 rows for each byte, top first, bit 7 the leftmost pixel.
#pragma once

#include <cstdint>

namespace pictures {

constexpr int GlyphRows = 16;

const uint8_t* Glyph(uint8_t ch);

}  // namespace pictures
