#include "message.h"

#include <textwin/text.h>

namespace twdialog {

namespace {
constexpr char Ellipsis[] = "...";
constexpr uint16_t EllipsisLength = sizeof Ellipsis - 1;
}  // namespace

uint32_t CharCount(const char* text) {
  uint32_t count = 0;
  while (text[count] != 0)
    ++count;
  return count;
}

bool SameChars(const char* a, const char* b) {
  for (; *a != 0 && *a == *b; ++a, ++b) {
  }
  return *a == *b;
}

Message& Message::Add(const char* text, uint32_t length) {
  for (uint32_t i = 0; i < length; ++i) {
    if (length_ == Room) {
      for (uint16_t k = 0; k < EllipsisLength; ++k)
        chars_[Room - EllipsisLength + k] = Ellipsis[k];
      break;
    }
    chars_[length_++] = text[i];
  }
  chars_[length_] = 0;
  return *this;
}

Message& Message::Add(const char* text) { return Add(text, CharCount(text)); }

Message& Message::AddNumber(uint32_t value) {
  // The counts and limits told here are small: the toolkit's digits serve.
  const textwin::Text digits = textwin::Decimal(static_cast<int32_t>(value));
  return Add(reinterpret_cast<const char*>(digits.Bytes()), digits.Length());
}

Message& Message::AddHex(uint32_t value, uint8_t digits) {
  static const char Hex[] = "0123456789ABCDEF";
  char out[8];
  for (uint8_t i = 0; i < digits && i < 8; ++i)
    out[digits - 1 - i] = Hex[(value >> (4 * i)) & 0xF];
  return Add(out, digits < 8 ? digits : 8);
}

// Control characters (C0, DEL and C1, the last as UTF-8 writes them) are
// written as \xHH, so a message never sends the terminal a sequence.
Message& Message::AddQuoted(const char* text) {
  Add("'");
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  for (uint32_t i = 0; bytes[i] != 0; ++i) {
    const unsigned char b = bytes[i];
    const bool c1 = b == 0xC2 && bytes[i + 1] >= 0x80 && bytes[i + 1] <= 0x9F;
    if (b >= 0x20 && b != 0x7F && !c1) {
      Add(reinterpret_cast<const char*>(bytes + i), 1);
      continue;
    }
    Add("\\x").AddHex(b, 2);
    if (c1) Add("\\x").AddHex(bytes[++i], 2);
  }
  return Add("'");
}

}  // namespace twdialog
