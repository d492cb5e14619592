// Text: a string of 0 to 255 bytes of code page 437 that carries its own
// length, with character positions counted from 1. It lives in place (no heap),
// so it can be a static, a local or a member on any machine the toolkit runs on.
// Positions outside 1..Length() are the caller's mistake: reads give 0 and
// edits are ignored, so a bad position never touches memory outside the text.
#pragma once

#include <cstdint>

namespace textwin {

class Text {
 public:
  static constexpr uint8_t Capacity = 255;

  constexpr Text() = default;
  // A C string, cut at Capacity bytes. Implicit so that literals pass as texts.
  Text(const char* chars);

  uint8_t Length() const { return length_; }
  bool Empty() const { return length_ == 0; }

  // 1-based; position 0 or past the end reads as 0.
  uint8_t operator[](uint8_t position) const;
  // 1-based; a position outside 1..Length() is ignored.
  void Set(uint8_t position, uint8_t ch);

  // Keeps the first `length` characters; a longer length changes nothing.
  void Truncate(uint8_t length);
  // Appends one character; false when the text is full.
  bool Append(uint8_t ch);
  // Inserts before `position` (1..Length()+1); false when full or out of range.
  bool Insert(uint8_t position, uint8_t ch);
  // Removes `count` characters from `position`, as many as there are.
  void Delete(uint8_t position, uint8_t count = 1);
  void Clear() { length_ = 0; }

  // The characters, Length() of them, without a terminator.
  const uint8_t* Bytes() const { return chars_; }

  bool operator==(const Text& other) const;
  bool operator==(const char* chars) const;

 private:
  uint8_t length_ = 0;
  uint8_t chars_[Capacity];  // only the first length_ bytes mean anything
};

// `value` in decimal, a leading '-' for negatives, no leading blanks or zeros.
Text Decimal(int32_t value);

}  // namespace textwin
