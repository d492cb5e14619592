/*
 * Looks a glyph up by using the character byte as table index.
 */
#include "glyphs.h"

#include <glyphs/cp437_8x16.h>

namespace pictures {

static_assert(GlyphRows == textwin::glyphs::GlyphHeight);

const uint8_t* Glyph(uint8_t ch) { return textwin::glyphs::Cp437_8x16[ch]; }

}  // namespace pictures
