#include "message.h"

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
  char digits[10];
  uint8_t count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  char ordered[10];
  for (uint8_t i = 0; i < count; ++i)
    ordered[i] = digits[count - 1 - i];
  return Add(ordered, count);
}

Message& Message::AddHex(uint32_t value, uint8_t digits) {
  static const char Hex[] = "0123456789ABCDEF";
  char out[8];
  for (uint8_t i = 0; i < digits && i < 8; ++i)
    out[digits - 1 - i] = Hex[(value >> (4 * i)) & 0xF];
  return Add(out, digits < 8 ? digits : 8);
}

Message& Message::AddQuoted(const char* text) { return Add("'").Add(text).Add("'"); }

}  // namespace twdialog
