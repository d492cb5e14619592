/*
 * Sets up the screen through the console and keeps what was found there. InitScreen must read the
 * attribute and cursor shape before its own calls change them.
 */
#include <textwin/screen/screen.h>

#include <textwin/pc/pc.h>
#include <textwin/screen/colour_scheme.h>
#include <textwin/screen/console.h>

namespace textwin {

uint16_t ScreenRows;
uint8_t OrigAttr;
uint16_t CursorStart;
uint16_t CursorEnd;

void StartScreen() {
  ScreenRows = 0;
  OrigAttr = 0;
  CursorStart = 0;
  CursorEnd = 0;
}

void InitScreen() {
  OrigAttr = CurrentAttr;
  // The high byte is the zero-based bottom row, so 24 gives 25 rows; the window must still span
  // the whole screen here.
  ScreenRows = (ConsoleWindow.LowerRight >> 8) + 1;
  SaveCursorShape();
  SetTextColour(ColourScheme[ScreenTextSlot]);
  SetBackground(ColourScheme[ScreenBackgroundSlot]);
  HideCursor();
  // Clears last, since the fill uses the CurrentAttr just set.
  ClearWindow();
}

void SaveCursorShape() {
  const pc::CursorState cursor = pc::ReadCursor();
  CursorStart = cursor.StartLine;
  CursorEnd = cursor.EndLine;
}

void HideCursor() { pc::SetCursorShape(pc::CursorHiddenBit, CursorEnd & 0xFF); }

void ShowCursor() { pc::SetCursorShape(CursorStart & 0xFF, CursorEnd & 0xFF); }

void WriteAt(uint8_t column, uint8_t row, const Text& text) {
  MoveCursor(column, row);
  WriteText(text);
}

Text IntToStr(int16_t value) { return Decimal(value); }

}  // namespace textwin
