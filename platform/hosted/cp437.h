// Code page 437 as Unicode: every byte's glyph as the PC shows it, the
// symbols at 01h-1Fh and 7Fh included, so no screen byte is a control
// character. Byte 0 shows as a blank, as on the screen. It is the emulated
// machine's glyph table at power-on (platform/emulated/glyph_table.h), which
// a program may load with other characters: what shows the screen reads
// that table, and this one only for the code page itself.
#pragma once

#include <cstdint>
#include <string>

namespace textwin::hosted {

extern const char32_t CodePage437[256];

char32_t Cp437ToUnicode(uint8_t ch);
// The glyph of byte `ch` as UTF-8 (utf8.h has the codec for code points).
void AppendCp437AsUtf8(std::string& out, uint8_t ch);
// The code page 437 byte for a Unicode character, or -1 when it has none.
int UnicodeToCp437(char32_t code);

}  // namespace textwin::hosted
