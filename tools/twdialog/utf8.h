// The screen's bytes as UTF-8, each as the machine's glyph table shows it,
// for the hosted machine layers (decoding is <platform/hosted/utf8.h>'s).
#pragma once

#include <string>

#include "request.h"

namespace twdialog {

// `lineBreaks` gives LineBreak as "\n"; every other byte is its glyph.
std::string ToUtf8(const Bytes& text, bool lineBreaks);

}  // namespace twdialog
