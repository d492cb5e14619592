#include "wrap.h"

#include <textwin/screen/console.h>

namespace twdialog {

namespace {

using textwin::Blank;

// The length of the hard line from `start`, and where the next one begins.
uint32_t HardLine(const Bytes& text, uint32_t start, bool escapes, uint32_t& next) {
  uint32_t end = start;
  while (end < text.Length) {
    if (text.Data[end] == LineBreak) {
      next = end + 1;
      return end - start;
    }
    if (escapes && text.Data[end] == '\\' && end + 1 < text.Length && text.Data[end + 1] == 'n') {
      next = end + 2;
      return end - start;
    }
    ++end;
  }
  next = end;
  return end - start;
}

struct Writer {
  Line* lines;
  uint32_t most;
  uint32_t count = 0;
  void Add(uint32_t start, uint32_t length) {
    if (lines != nullptr && count < most) lines[count] = {start, static_cast<uint8_t>(length)};
    ++count;
  }
};

// Wraps one hard line [start, start + length) into `out`.
void WrapHardLine(const uint8_t* data, uint32_t start, uint32_t length, uint8_t width,
                  Writer& out) {
  const uint32_t end = start + length;
  uint32_t pos = start;
  bool first = true;
  // Trailing blanks are never shown.
  uint32_t last = end;
  while (last > start && data[last - 1] == Blank)
    --last;
  if (last == start) {
    out.Add(start, 0);
    return;
  }
  while (pos < last) {
    // A wrapped line starts at its first word; the text's own first line
    // keeps its indent.
    if (!first) {
      while (pos < last && data[pos] == Blank)
        ++pos;
      if (pos == last) break;
    }
    first = false;
    if (last - pos <= width) {
      out.Add(pos, last - pos);
      return;
    }
    // The last blank that lets the words before it fit.
    uint32_t cut = pos + width;
    while (cut > pos && data[cut] != Blank)
      --cut;
    if (cut == pos) {
      out.Add(pos, width);  // one word wider than the box
      pos += width;
      continue;
    }
    uint32_t shown = cut;
    while (shown > pos && data[shown - 1] == Blank)
      --shown;
    out.Add(pos, shown - pos);
    pos = cut;
  }
}

}  // namespace

uint32_t WrapText(const Bytes& text, uint8_t width, bool escapes, Line* lines, uint32_t most) {
  Writer out{lines, most};
  if (width == 0) return 0;
  uint32_t start = 0;
  while (start < text.Length) {
    uint32_t next = 0;
    const uint32_t length = HardLine(text, start, escapes, next);
    WrapHardLine(text.Data, start, length, width, out);
    start = next;
  }
  return out.count;
}

uint32_t WidestLine(const Bytes& text, bool escapes) {
  uint32_t widest = 0;
  uint32_t start = 0;
  while (start < text.Length) {
    uint32_t next = 0;
    uint32_t length = HardLine(text, start, escapes, next);
    while (length > 0 && text.Data[start + length - 1] == Blank)
      --length;
    if (length > widest) widest = length;
    start = next;
  }
  return widest;
}

}  // namespace twdialog
