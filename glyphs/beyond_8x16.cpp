/*
 * Finds a character's 8 x 16 rows, in code page 437's set first and then by binary search, which
 * relies on BeyondGlyphs ascending by Code. The pointers lead into constant tables.
 */
#include "beyond_8x16.h"

namespace textwin::glyphs {

namespace {

struct Beyond {
  char32_t Code;
  uint8_t Rows[GlyphHeight];
};

// Made by the build from the table, sorted by character.
constexpr Beyond BeyondGlyphs[] = {
#include "beyond.inc"
};

}  // namespace

const uint8_t* GlyphOf(char32_t code) {
  if (const uint8_t* own = Cp437GlyphOf(code)) return own;
  // Signed, since high reaches -1 when the code is below the first entry.
  int low = 0, high = static_cast<int>(sizeof BeyondGlyphs / sizeof BeyondGlyphs[0]) - 1;
  while (low <= high) {
    const int middle = (low + high) / 2;
    if (BeyondGlyphs[middle].Code == code) return BeyondGlyphs[middle].Rows;
    if (BeyondGlyphs[middle].Code < code) {
      low = middle + 1;
    } else {
      high = middle - 1;
    }
  }
  return nullptr;
}

const uint8_t* GlyphShown(uint8_t byte, char32_t shows) {
  return Cp437Character(byte) == shows ? Cp437_8x16[byte] : GlyphOf(shows);
}

}  // namespace textwin::glyphs
