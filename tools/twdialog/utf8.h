// Code page 437 text as UTF-8, for the hosted machine layers (decoding
// is <platform/hosted/utf8.h>'s).
#pragma once

#include <string>

#include "request.h"

namespace twdialog {

// `lineBreaks` gives LineBreak as "\n"; every other byte is its glyph.
std::string ToUtf8(const Bytes& text, bool lineBreaks);

}  // namespace twdialog
