/*
 * Edits a counted byte string in place and formats integers into one. Edits shift bytes within
 * chars_ and then adjust length_, which is checked against Capacity before it grows.
 */
#include <textwin/text.h>

namespace textwin {

Text::Text(const char* chars) {
  if (chars == nullptr) return;
  while (length_ < Capacity && chars[length_] != '\0') {
    chars_[length_] = static_cast<uint8_t>(chars[length_]);
    ++length_;
  }
}

uint8_t Text::operator[](uint8_t position) const {
  if (position < 1 || position > length_) return 0;
  return chars_[position - 1];
}

void Text::Set(uint8_t position, uint8_t ch) {
  if (position < 1 || position > length_) return;
  chars_[position - 1] = ch;
}

void Text::Truncate(uint8_t length) {
  if (length < length_) length_ = length;
}

bool Text::Append(uint8_t ch) {
  if (length_ == Capacity) return false;
  chars_[length_++] = ch;
  return true;
}

bool Text::Insert(uint8_t position, uint8_t ch) {
  if (length_ == Capacity || position < 1 || position > length_ + 1) return false;
  // Works from the end down so that no byte is overwritten before it has moved; inserting at
  // length_ + 1 moves nothing.
  for (uint8_t i = length_; i >= position; --i)
    chars_[i] = chars_[i - 1];
  chars_[position - 1] = ch;
  ++length_;
  return true;
}

void Text::Delete(uint8_t position, uint8_t count) {
  if (position < 1 || position > length_) return;
  const uint8_t available = length_ - position + 1;
  // With length 5, position 4 and count 9, available is 2, so count drops to 2 and the length ends
  // at 3.
  if (count > available) count = available;
  for (uint8_t i = position - 1; i + count < length_; ++i)
    chars_[i] = chars_[i + count];
  length_ -= count;
}

bool Text::operator==(const Text& other) const {
  if (length_ != other.length_) return false;
  for (uint8_t i = 0; i < length_; ++i) {
    if (chars_[i] != other.chars_[i]) return false;
  }
  return true;
}

// The temporary Text is cut at 255 bytes, so a longer C string can equal a full text.
bool Text::operator==(const char* chars) const { return *this == Text(chars); }

Text Decimal(int32_t value) {
  // Unsigned so that the most negative value has a magnitude too.
  uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : value;
  // Ten digits are enough for the largest magnitude, 2147483648.
  char digits[10];
  uint8_t count = 0;
  // Runs at least once so that 0 gives one digit. Digits come out lowest first, 120 as 0, 2, 1,
  // hence the backward append.
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  Text text;
  if (value < 0) text.Append('-');
  while (count > 0)
    text.Append(digits[--count]);
  return text;
}

}  // namespace textwin
