// UTF-8 for the hosted machine layers: strict decoding (no overlong forms,
// no surrogates, nothing past U+10FFFF) and encoding of code page 437 text.
#pragma once

#include <cstddef>
#include <string>

#include "request.h"

namespace twdialog {

// Decodes the character at `at`, moving `at` past it; false (with `at` past
// the first byte) for a byte that does not start a valid character.
bool DecodeUtf8(const char* bytes, size_t length, size_t& at, char32_t& code);

// Code page 437 as UTF-8; `lineBreaks` gives LineBreak as "\n".
std::string ToUtf8(const Bytes& text, bool lineBreaks);

}  // namespace twdialog
