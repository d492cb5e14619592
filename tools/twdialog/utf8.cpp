#include "utf8.h"

#include <platform/emulated/glyph_table.h>

namespace twdialog {

std::string ToUtf8(const Bytes& text, bool lineBreaks) {
  std::string out;
  for (uint32_t i = 0; i < text.Length; ++i) {
    if (lineBreaks && text.Data[i] == LineBreak) {
      out.push_back('\n');
    } else {
      textwin::emulated::AppendGlyph(out, text.Data[i]);
    }
  }
  return out;
}

}  // namespace twdialog
