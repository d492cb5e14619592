// UTF-8, the one codec of the machines and hosts that meet Unicode text (the
// terminal front end, the screen dumps of the emulated PC, the hosts' command
// lines): code points to bytes and back. Encoding takes any code point below
// 110000h. Decoding takes well-formed UTF-8 only: an overlong form, a
// surrogate, a stray continuation byte or a byte that leads nothing is
// invalid, and says how many bytes to pass over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace textwin::utf8 {

constexpr size_t MaxLength = 4;

// How many bytes the UTF-8 form of `code` takes.
inline size_t Length(char32_t code) {
  return code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
}

// Writes the UTF-8 form of `code` to `bytes`, MaxLength at most; returns how many.
inline size_t Encode(char32_t code, char* bytes) {
  if (code < 0x80) {
    bytes[0] = static_cast<char>(code);
    return 1;
  }
  if (code < 0x800) {
    bytes[0] = static_cast<char>(0xC0 | code >> 6);
    bytes[1] = static_cast<char>(0x80 | (code & 0x3F));
    return 2;
  }
  if (code < 0x10000) {
    bytes[0] = static_cast<char>(0xE0 | code >> 12);
    bytes[1] = static_cast<char>(0x80 | (code >> 6 & 0x3F));
    bytes[2] = static_cast<char>(0x80 | (code & 0x3F));
    return 3;
  }
  bytes[0] = static_cast<char>(0xF0 | code >> 18);
  bytes[1] = static_cast<char>(0x80 | (code >> 12 & 0x3F));
  bytes[2] = static_cast<char>(0x80 | (code >> 6 & 0x3F));
  bytes[3] = static_cast<char>(0x80 | (code & 0x3F));
  return 4;
}

// Appends the UTF-8 form of code point `code`.
inline void Append(std::string& out, char32_t code) {
  char bytes[MaxLength];
  out.append(bytes, Encode(code, bytes));
}

enum class Status { Complete, Incomplete, Invalid };
struct Decoded {
  Status Result;
  size_t Length;  // the bytes taken: the character's, or those to pass over
  char32_t Code;  // where Complete
};

// The character at the start of `bytes`, `size` of them (at least one).
// Incomplete where they end inside a character that may still be whole.
inline Decoded Decode(const char* bytes, size_t size) {
  const uint8_t lead = static_cast<uint8_t>(bytes[0]);
  if (lead < 0x80) return {Status::Complete, 1, lead};
  size_t length = 0;
  char32_t code = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
  } else {
    return {Status::Invalid, 1, 0};  // a stray continuation byte, or no lead at all
  }
  for (size_t i = 1; i < length; ++i) {
    if (i >= size) return {Status::Incomplete, i, 0};
    const uint8_t next = static_cast<uint8_t>(bytes[i]);
    if ((next & 0xC0) != 0x80) return {Status::Invalid, i, 0};
    code = code << 6 | (next & 0x3F);
  }
  // Overlong forms and surrogates are malformed.
  static constexpr char32_t Least[MaxLength + 1] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < Least[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
    return {Status::Invalid, length, 0};
  return {Status::Complete, length, code};
}

}  // namespace textwin::utf8
