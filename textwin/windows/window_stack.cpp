#include <textwin/windows/window_stack.h>

#include <textwin/screen/colour_scheme.h>
#include <textwin/screen/screen.h>

namespace textwin {

uint8_t OpenWindowInd;

namespace {

// Positions 1 to WindowStackDepth; index 0 is unused.
WindowEntry windows[WindowStackDepth + 1];

struct Box {
  uint8_t left, top, right, bottom;
};

// The box of the window whose text area is the console window in force.
Box BoxAroundConsoleWindow() {
  return {static_cast<uint8_t>(WindowLeft() - 2), static_cast<uint8_t>(WindowTop() - 1),
          static_cast<uint8_t>(WindowRight() + 2), static_cast<uint8_t>(WindowBottom() + 1)};
}

void SetWholeScreen() { SetWindow(1, 1, ScreenColumns, static_cast<uint8_t>(ScreenRows)); }

// The same, the cursor left where it is, for OpenWindow: its interior's
// clearing puts the cursor whatever else happens.
void UseWholeScreen() { SetScreenWindow(static_cast<uint8_t>(ScreenRows)); }

bool RedOrBrown(uint8_t colour) { return colour == Red || colour == Brown; }

[[noreturn]] void ReportWindowMisuse(const Text& message) {
  SetWholeScreen();
  ReportStackMisuse(static_cast<uint8_t>(ScreenRows - 1), message, OpenWindowInd);
}

}  // namespace

void StartWindowStack() {
  OpenWindowInd = 0;
  for (WindowEntry& entry : windows)
    entry = {};
}

void OpenWindow(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom, uint8_t fg, uint8_t bg) {
  // One more window, within the stack.
  ++OpenWindowInd;
  if (OpenWindowInd > WindowStackDepth) ReportWindowMisuse("OpenWindow virhe. OpenWindowInd = ");

  // What to give back at close.
  WindowEntry& entry = windows[OpenWindowInd];
  entry.SavedWindow = ConsoleWindow;
  // The cursor read once, relative to the window as CursorColumn and
  // CursorRow give it.
  const pc::CursorState cursor = pc::ReadCursor();
  entry.CursorX = static_cast<uint8_t>(cursor.Column - WindowLeft() + 2);
  entry.CursorY = static_cast<uint8_t>(cursor.Row - WindowTop() + 2);
  entry.Fg = CurrentAttr & 0x0F;
  entry.Bg = CurrentAttr >> 4;

  // The window below is no longer on top.
  if (OpenWindowInd > 1) {
    const Box below = BoxAroundConsoleWindow();
    RedrawFrameSingle(below.left, below.top, below.right, below.bottom);
  }

  // Save the area the box and its shadow will cover; the shadow never
  // goes on the last row. The frame below puts the cursor.
  UseWholeScreen();
  const uint8_t areaRight = right + 2 > ScreenColumns ? ScreenColumns : right + 2;
  const uint8_t areaBottom = bottom + 1 > ScreenRows - 1 ? bottom : bottom + 1;
  SaveArea(left, top, areaRight, areaBottom);

  // Shadow, colours, box. Red or brown text on red or brown would hardly
  // show: it comes out white.
  DrawShadow(left, top, right, bottom, areaRight, areaBottom);
  SetTextColour(RedOrBrown(bg & 7) && RedOrBrown(fg) ? uint8_t{White} : fg);
  SetBackground(bg);
  DrawDoubleFrame(left, top, right, bottom);

  // A blank interior in the window's colours; clearing puts the cursor.
  SetWindowKeepingCursor(left + 1, top + 1, right - 1, bottom - 1);
  ClearWindow();

  // The text area, one blank column in from the box on each side.
  SetWindow(left + 2, top + 1, right - 2, bottom - 1);
}

void CloseWindow() {
  if (OpenWindowInd < 1) ReportWindowMisuse("CloseWindow virhe. OpenWindowInd = ");

  SetWholeScreen();
  RestoreArea();

  // Straight back, so the cursor stays until it is put back below.
  const WindowEntry& entry = windows[OpenWindowInd];
  ConsoleWindow = entry.SavedWindow;

  // The window below is on top again.
  if (OpenWindowInd > 1) {
    const Box below = BoxAroundConsoleWindow();
    RedrawFrameDouble(below.left, below.top, below.right, below.bottom);
  }

  SetTextColour(entry.Fg);
  SetBackground(entry.Bg);
  MoveCursor(entry.CursorX, entry.CursorY);
  --OpenWindowInd;
}

uint8_t OpenWindowCount() { return OpenWindowInd; }

void RestoreScreen() {
  while (OpenWindowCount() > 0)
    CloseWindow();
  CurrentAttr = OrigAttr;
  ClearWindow();
  ShowCursor();
}

}  // namespace textwin
