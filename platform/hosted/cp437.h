// The glyph each screen byte shows as, in Unicode: code page 437 as the PC
// shows it, the symbols at 01h-1Fh and 7Fh included, so that no screen byte
// is a control character; byte 0 shows as a blank, as on the screen. Code
// page 437 is the table in use until a program sets another of its own
// (UseGlyphTable); every conversion below reads the table in use.
#pragma once

#include <cstdint>
#include <string>

namespace textwin::hosted {

// A glyph for each of the 256 bytes; entry 0 is never read (a blank).
using GlyphTable = char32_t[256];
extern const GlyphTable CodePage437;

// The table from now on: `table` must outlast its use; nullptr is code
// page 437 again.
void UseGlyphTable(const GlyphTable* table);
const GlyphTable& GlyphTableInUse();

char32_t Cp437ToUnicode(uint8_t ch);
// The glyph of byte `ch` as UTF-8 (utf8.h has the codec for code points).
void AppendCp437AsUtf8(std::string& out, uint8_t ch);
// The byte whose glyph is the Unicode character `code`, or -1 when none
// has it; where two bytes share a glyph, the lower.
int UnicodeToCp437(char32_t code);

}  // namespace textwin::hosted
