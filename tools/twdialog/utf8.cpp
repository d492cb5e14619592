#include "utf8.h"

#include <platform/emulated/cp437.h>

namespace twdialog {

bool DecodeUtf8(const char* bytes, size_t length, size_t& at, char32_t& code) {
  const auto* b = reinterpret_cast<const unsigned char*>(bytes);
  const unsigned char lead = b[at++];
  if (lead < 0x80) {
    code = lead;
    return true;
  }
  int more = 0;
  char32_t least = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    more = 1, least = 0x80, code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    more = 2, least = 0x800, code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    more = 3, least = 0x10000, code = lead & 0x07;
  } else {
    return false;
  }
  size_t next = at;
  for (int i = 0; i < more; ++i, ++next) {
    if (next >= length || (b[next] & 0xC0) != 0x80) return false;
    code = code << 6 | (b[next] & 0x3F);
  }
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
  at = next;
  return true;
}

std::string ToUtf8(const Bytes& text, bool lineBreaks) {
  std::string out;
  for (uint32_t i = 0; i < text.Length; ++i) {
    if (lineBreaks && text.Data[i] == LineBreak) {
      out.push_back('\n');
    } else {
      textwin::emulated::AppendUtf8(out, text.Data[i]);
    }
  }
  return out;
}

}  // namespace twdialog
