// The screen's bytes as UTF-8, each as the machine's glyph table shows it,
// for the hosted machine layers (decoding is <platform/hosted/utf8.h>'s).
#pragma once

#include <string>

#include "request.h"

namespace twdialog {

// `lineBreaks` gives LineBreak as "\n", and `controls` 09h and 0Dh as a tab
// and a carriage return too (an edited text's); every other byte is its glyph.
std::string ToUtf8(const Bytes& text, bool lineBreaks, bool controls = false);

}  // namespace twdialog
