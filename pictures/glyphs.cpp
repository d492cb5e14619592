#include "glyphs.h"

namespace pictures {

namespace {

// Made by the build from the table, one byte's 16 rows a line.
constexpr uint8_t Glyphs[256][GlyphRows] = {
#include "glyphs.inc"
};

}  // namespace

const uint8_t* Glyph(uint8_t ch) { return Glyphs[ch]; }

}  // namespace pictures
