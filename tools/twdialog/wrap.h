// Breaking a text into the lines a box shows: at every line break, at the
// two characters "\n" when asked (whiptail's TEXT), and at blanks where the
// next word would pass the width; a word wider than the box is split. Blanks
// that end up at a wrapped line's start or end are not shown; blanks of the
// text's own lines are kept.
#pragma once

#include <cstdint>

#include "request.h"

namespace twdialog {

struct Line {
  uint32_t Start;  // offset into the text
  uint8_t Length;
};

// Writes at most `most` lines (none when `lines` is null) and returns how
// many the text takes, so one call with null sizes the next.
uint32_t WrapText(const Bytes& text, uint8_t width, bool escapes, Line* lines, uint32_t most);

// The widest line the text has before any wrapping, in characters.
uint32_t WidestLine(const Bytes& text, bool escapes);

}  // namespace twdialog
