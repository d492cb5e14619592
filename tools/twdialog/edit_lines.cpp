// What a file must be for the editbox: lines its editor holds. Apart from
// edit_text.cpp because the machines' loaders check it when the command
// line is read, before the box's code runs (in TWDIALOG.COM an overlay's).
#include "edit_text.h"

namespace twdialog {

namespace {

// The number (from 1) of the first line longer than a line holds, with
// its length in `length`; 0 when every line fits.
uint32_t LongLine(const Bytes& text, uint32_t& length) {
  uint32_t line = 1, start = 0;
  for (uint32_t i = 0; i <= text.Length; ++i) {
    if (i < text.Length && text.Data[i] != LineBreak) continue;
    length = i - start;
    if (length > EditLineMost) return line;
    ++line;
    start = i + 1;
  }
  return 0;
}

}  // namespace

bool LinesFit(const char* path, const Bytes& text, Message& why) {
  uint32_t length = 0;
  const uint32_t line = LongLine(text, length);
  if (line == 0) return true;
  why.AddQuoted(path).Add(", line ").AddNumber(line).Add(": ").AddNumber(length);
  why.Add(" characters, more than the ").AddNumber(EditLineMost).Add(" an editbox line holds");
  return false;
}

}  // namespace twdialog
