/*
 * Turns screen bytes into a UTF-8 string one at a time: line breaks and controls pass through only
 * when asked for, and the glyph table supplies the text for the rest.
 */
#include "utf8.h"

#include <platform/emulated/glyph_table.h>

namespace twdialog {

std::string ToUtf8(const Bytes& text, bool lineBreaks, bool controls) {
  constexpr uint8_t Tab = 0x09, Return = 0x0D;
  std::string out;
  for (uint32_t i = 0; i < text.Length; ++i) {
    const uint8_t byte = text.Data[i];
    if (lineBreaks && byte == LineBreak) {
      out.push_back('\n');
    } else if (controls && (byte == Tab || byte == Return)) {
      out.push_back(byte == Tab ? '\t' : '\r');
    } else {
      textwin::emulated::AppendGlyph(out, text.Data[i]);
    }
  }
  return out;
}

}  // namespace twdialog
