#include "cp437_8x16.h"

namespace textwin::glyphs {

// Made by the build from the table, one byte's 16 rows a line.
const uint8_t Cp437_8x16[256][GlyphHeight] = {
#include "glyphs.inc"
};

}  // namespace textwin::glyphs
