// Code page 437 as Unicode: every byte's glyph as the PC shows it, the
// symbols at 01h-1Fh and 7Fh included, so no screen byte is a control character.
// Byte 0 shows as a blank, as on the screen.
#pragma once

#include <cstdint>
#include <string>

namespace textwin::emulated {

char32_t Cp437ToUnicode(uint8_t ch);
// The glyph of byte `ch` as UTF-8 (utf8.h has the codec for code points).
void AppendCp437AsUtf8(std::string& out, uint8_t ch);
// The code page 437 byte for a Unicode character, or -1 when it has none.
int UnicodeToCp437(char32_t code);

}  // namespace textwin::emulated
