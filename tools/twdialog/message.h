// A message for standard error, built in place (no heap): the command
// line's complaints and the machine's. Text past its room is cut, and the
// message ends in "..." then, so a cut never passes for the whole.
#pragma once

#include <cstdint>

namespace twdialog {

class Message {
 public:
  static constexpr uint16_t Room = 400;

  Message& Add(const char* text);
  Message& Add(const char* text, uint32_t length);
  Message& AddNumber(uint32_t value);
  Message& AddHex(uint32_t value, uint8_t digits);
  // Quoted as 'text', so blanks and empty texts show; control characters
  // as \xHH.
  Message& AddQuoted(const char* text);

  const char* Chars() const { return chars_; }
  uint16_t Length() const { return length_; }
  bool Empty() const { return length_ == 0; }

 private:
  char chars_[Room + 1] = {};
  uint16_t length_ = 0;
};

// Length of a C string.
uint32_t CharCount(const char* text);
bool SameChars(const char* a, const char* b);

}  // namespace twdialog
