// Key fuzzer of the line editor: arbitrary keys (characters, and 0 with any
// scan code) into EditLine with arbitrary MaxLen, mode, position and text,
// Enter last. The edit must end on Enter or Esc, hand back at most
// min(MaxLen, 255) characters with no blank at either end, and leave the
// screen outside the console window alone; a field that fits the window must
// keep its "]" in place, leave every cell outside the field as it was, and
// show the text it returned.
//
//   mkdir -p build-fuzz/corpus/line_editor
//   ./build-fuzz/fuzz/fuzz_line_editor build-fuzz/corpus/line_editor fuzz/corpus/line_editor
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <platform/emulated/emulated_pc.h>
#include <textwin/textwin.h>

namespace {

using namespace textwin;

constexpr int Rows = 25;

// The window the field is edited in; its text area is the console window.
constexpr uint8_t BoxLeft = 5, BoxTop = 3, BoxRight = 70, BoxBottom = 20;
constexpr int AreaLeft = BoxLeft + 2, AreaTop = BoxTop + 1;
constexpr int AreaWidth = BoxRight - BoxLeft - 3, AreaHeight = BoxBottom - BoxTop - 1;

void Expect(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "line editor fuzzer: %s\n", what);
    std::abort();
  }
}

uint16_t Cell(int column, int row) {
  return static_cast<uint16_t>(emulated::AttrAt(column, row) << 8 | emulated::CharAt(column, row));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 6) return 0;
  const int16_t maxLen = static_cast<int16_t>(data[1] << 8 | data[0]);
  const uint8_t mode = data[2], column = data[3], row = data[4];
  size_t at = 5;
  Text text;
  for (uint8_t length = data[at++]; length > 0 && at < size; --length)
    text.Append(data[at++]);

  emulated::PowerOn(3, Rows);
  InitScreen();
  // Every cell different, so that a stray write shows.
  for (int r = 1; r <= Rows; ++r) {
    for (int c = 1; c <= ScreenColumns; ++c)
      emulated::PutCell(c, r, static_cast<uint8_t>('!' + (r * 7 + c) % 90), (r * 80 + c) & 0x7F);
  }
  OpenWindow(BoxLeft, BoxTop, BoxRight, BoxBottom, Black, Cyan);
  std::vector<uint16_t> before;
  for (int r = 1; r <= Rows; ++r) {
    for (int c = 1; c <= ScreenColumns; ++c)
      before.push_back(Cell(c, r));
  }

  while (at < size) {
    const uint8_t ch = data[at++];
    const uint8_t scan = ch == ExtendedKey && at < size ? data[at++] : 0;
    emulated::PushKey(ch, scan);
  }
  emulated::PushKey(EnterKey);

  uint8_t key = 0;
  EditLine(column, row, text, maxLen, mode, key);

  Expect(key == EnterKey || key == EscKey, "the edit ended on neither Enter nor Esc");
  const int most = std::min<int>(std::max<int>(maxLen, 0), Text::Capacity);
  Expect(text.Length() <= most, "the text is longer than the field or than 255");
  Expect(text.Empty() || (text[1] != Blank && text[text.Length()] != Blank),
         "the text has a blank at an end");

  // Where the field lies, if it fits the console window.
  const bool fits = maxLen >= 0 && column >= 1 && column + maxLen + 1 <= AreaWidth && row >= 1 &&
                    row <= AreaHeight;
  const int fieldLeft = AreaLeft + column - 1, fieldRow = AreaTop + row - 1;
  const int fieldRight = fieldLeft + maxLen + 1;
  for (int r = 1; r <= Rows; ++r) {
    for (int c = 1; c <= ScreenColumns; ++c) {
      const bool inWindow =
          c >= AreaLeft && c < AreaLeft + AreaWidth && r >= AreaTop && r < AreaTop + AreaHeight;
      const bool inField = fits && r == fieldRow && c >= fieldLeft && c <= fieldRight;
      if (fits ? !inField : !inWindow) {
        Expect(Cell(c, r) == before[(r - 1) * ScreenColumns + c - 1],
               fits ? "a cell outside the field changed" : "a cell outside the window changed");
      }
    }
  }
  if (fits) {
    Expect(emulated::CharAt(fieldLeft, fieldRow) == '[', "the field's \"[\" moved");
    Expect(emulated::CharAt(fieldRight, fieldRow) == ']', "the field's \"]\" moved");
    // The field shows the text before trimming, then blanks: trimmed, it is
    // the text handed back.
    Text shown;
    for (int c = fieldLeft + 1; c < fieldRight; ++c)
      shown.Append(emulated::CharAt(c, fieldRow));
    TrimSpaces(shown);
    Expect(shown == text, "the field does not show the text handed back");
  }

  CloseWindow();
  Expect(emulated::LiveBlocks() == 0, "a heap block is still held");
  return 0;
}
