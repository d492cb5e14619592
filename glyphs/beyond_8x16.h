// The glyphs a program may load in place of code page 437's, as the VGA's
// loadable character generator allowed: 8 x 16, in the look and layout of
// Cp437_8x16, for the Latin, Greek and Cyrillic letters and the punctuation
// and symbols of docs/glyphs/beyond-8x16.txt (origin and licence in
// docs/glyphs/README.md). GlyphOf finds any character's glyph, code page
// 437's own included; a character neither set has gives nullptr, and the
// renderer draws it as it can (the page with the browser's font). Only a
// program that calls these carries the set.
#pragma once

#include <cstdint>

#include "cp437_8x16.h"

namespace textwin::glyphs {

// The 16 rows of `code`'s glyph, or nullptr when no set has it.
const uint8_t* GlyphOf(char32_t code);
// The same for what byte `byte` shows: its own code page 437 glyph at once
// when `shows` is that glyph's character.
const uint8_t* GlyphShown(uint8_t byte, char32_t shows);

}  // namespace textwin::glyphs
