/*
 * Paints a text-filled background, then opens and closes a stack of overlapping windows on it
 * through the toolkit. PaintScreen comes first; CloseAll expects as many open windows as OpenAll
 * leaves.
 */
#include "nine_windows.h"

#include <textwin/textwin.h>

namespace nine_windows {

using namespace textwin;

namespace {

// Text for the screen beneath: long enough that each row starts elsewhere.
constexpr char Filler[] =
    "Pack my box with five dozen liquor jugs. How vexingly quick daft zebras jump! "
    "The five boxing wizards jump quickly; sphinx of black quartz, judge my vow. ";
// Leaves out the terminating null, so the modulo in PaintScreen never picks it.
constexpr int FillerLength = sizeof Filler - 1;

}  // namespace

void PaintScreen() {
  SetTextColour(LightGrey);
  SetBackground(Blue);
  ClearWindow();
  const int rows = WindowBottom() - WindowTop() + 1;
  const int columns = WindowRight() - WindowLeft() + 1;
  for (int row = 1; row <= rows; ++row) {
    Text line;
    const int length = row == rows ? columns - 1 : columns;
    // Row 1 starts at index 7 of Filler and row 2 at 14; the modulo wraps the text round.
    for (int i = 0; i < length; ++i)
      line.Append(static_cast<uint8_t>(Filler[(row * 7 + i) % FillerLength]));
    WriteAt(1, static_cast<uint8_t>(row), line);
  }
}

void OpenOne(int k) {
  // The lines are the host's, made once.
  static const Text* const lines = [] {
    static Text made[Windows];
    for (int i = 0; i < Windows; ++i) {
      made[i] = "Window ";
      // A single digit, so this numbering holds for at most nine windows.
      made[i].Append(static_cast<uint8_t>('1' + i));
      for (const char* more = ": a line of text in it."; *more != '\0'; ++more)
        made[i].Append(static_cast<uint8_t>(*more));
    }
    return made;
  }();
  // The last window, k = 8, spans columns 26 to 65 and rows 10 to 21.
  const uint8_t left = LeftOf(k), top = TopOf(k);
  OpenWindow(left, top, left + Width - 1, top + Height - 1, Black, Cyan);
  WriteAt(1, 1, lines[k]);
}

void OpenAll() {
  for (int k = 0; k < Windows; ++k)
    OpenOne(k);
}

void CloseAll() {
  for (int k = 0; k < Windows; ++k)
    CloseWindow();
}

}  // namespace nine_windows
