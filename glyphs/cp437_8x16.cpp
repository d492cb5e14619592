#include "cp437_8x16.h"

namespace textwin::glyphs {

namespace {

// Code page 437's characters by byte, as the table gives them.
constexpr char32_t Cp437Codes[256] = {
#include "cp437_codes.inc"
};

}  // namespace

// Made by the build from the table, one byte's 16 rows a line.
const uint8_t Cp437_8x16[256][GlyphHeight] = {
#include "glyphs.inc"
};

char32_t Cp437Character(uint8_t byte) { return Cp437Codes[byte]; }

const uint8_t* Cp437GlyphOf(char32_t code) {
  for (int byte = 0; byte < 256; ++byte) {
    if (Cp437Codes[byte] == code) return Cp437_8x16[byte];
  }
  return nullptr;
}

}  // namespace textwin::glyphs
