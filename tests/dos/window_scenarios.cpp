// Scenarios of the window manager: the save stack, frames and shadows, the
// window stack with overlapping and nested windows, and the runs that end
// in a fatal report. Each checks what it can of its own result (a screen
// that must come back exactly, a colour the rules give); the dumps then
// show that both machines drew the same.
#include <textwin/pc/pc.h>
#include <textwin/textwin.h>

#include "checks.h"
#include "harness.h"
#include "report.h"
#include "scenario_list.h"

namespace textwin::conformance {

namespace {

uint8_t Bottom() { return static_cast<uint8_t>(ScreenRows); }

uint8_t WindowFg() { return ColourScheme[WindowTextSlot]; }
uint8_t WindowBg() { return ColourScheme[WindowBackgroundSlot]; }

uint16_t CellAt(uint8_t column, uint8_t row) {
  return pc::PeekWord(VideoSegment(), CellOffset(column, row));
}

void NoteStacks(const char* label) { Note(label, OpenWindowCount() << 8 | IkkunaInd); }

// A fresh screen in the screen colours, as InitScreen leaves it. InitScreen
// itself runs once: a second call would take the hidden cursor for the
// start-up shape.
void ClearScreen() {
  WholeScreen();
  SetTextColour(ColourScheme[ScreenTextSlot]);
  SetBackground(ColourScheme[ScreenBackgroundSlot]);
  ClearWindow();
}

// A cascade of windows, each a little right of and below the last.
void OpenCascade(uint8_t count) {
  for (uint8_t k = 0; k < count; ++k) {
    OpenWindow(2 + 3 * k, 2 + k, 41 + 3 * k, 13 + k, WindowFg(), WindowBg());
    WriteText("window ");
    WriteNumber(k + 1);
  }
}

}  // namespace

// Saving and restoring straight through the save stack: the whole screen,
// two nested areas, and a single cell.
void SaveAndRestore() {
  PaintPattern();
  TakeSnapshot(0);
  SaveArea(1, 1, ScreenColumns, Bottom());
  Note("one save", LiveHeapBlocks());
  WholeScreen();
  ClearWindow();
  RestoreArea();
  NoteCheck("whole screen back", MatchesSnapshot(0));

  SaveArea(5, 3, 30, 10);
  WriteAt(6, 5, "inside the first area");
  TakeSnapshot(1);
  SaveArea(20, 4, 60, 15);
  SetBackground(Green);
  SetWindow(20, 4, 60, 15);
  ClearWindow();
  WholeScreen();
  NoteStacks("nested");
  RestoreArea();
  NoteCheck("second area back", MatchesSnapshot(1));
  RestoreArea();
  NoteCheck("first area back", MatchesSnapshot(0));

  SaveArea(ScreenColumns, Bottom(), ScreenColumns, Bottom());
  pc::PokeWord(VideoSegment(), CellOffset(ScreenColumns, Bottom()), 0x4E2A);
  RestoreArea();
  NoteCheck("one cell back", MatchesSnapshot(0));
  SetBackground(ColourScheme[ScreenBackgroundSlot]);
  NoteStacks("after");
}

// Both kinds of box, a box of two columns, a box in the screen's bottom-right
// corner (which must not scroll), re-lining in the box's own colours, and
// shadows in the screen height's style.
void FramesAndShadows() {
  ClearScreen();
  SetTextColour(White);
  SetBackground(Blue);
  DrawDoubleFrame(3, 3, 20, 8);
  SetTextColour(Yellow);
  SetBackground(Red);
  DrawSingleFrame(25, 3, 26, 6);
  SetBackground(Magenta);
  DrawDoubleFrame(70, Bottom() - 3, ScreenColumns, Bottom());
  // A scroll would have moved the boxes above up a row.
  NoteCheck("corner box without a scroll",
            (CellAt(3, 3) & 0xFF) == DoubleBox.TopLeft &&
                (CellAt(3, 8) & 0xFF) == DoubleBox.BottomLeft &&
                (CellAt(70, Bottom() - 3) & 0xFF) == DoubleBox.TopLeft &&
                (CellAt(ScreenColumns, Bottom()) & 0xFF) == DoubleBox.BottomRight);

  SetTextColour(LightGreen);
  SetBackground(Black);
  const uint8_t attr = CurrentAttr;
  SetWindow(30, 10, 50, 12);
  const WindowWords window = ConsoleWindow;
  RedrawFrameSingle(3, 3, 20, 8);
  NoteCheck("re-lined in its own colours", CellAt(3, 3) == (0x1F00 | SingleBox.TopLeft) &&
                                               CellAt(20, 8) == (0x1F00 | SingleBox.BottomRight));
  NoteCheck("attribute and window kept", CurrentAttr == attr &&
                                             ConsoleWindow.UpperLeft == window.UpperLeft &&
                                             ConsoleWindow.LowerRight == window.LowerRight);
  RedrawFrameDouble(3, 3, 20, 8);
  WholeScreen();

  // The window (10, 12)-(40, 16) with its area widened by the shadow, and
  // windows against the right edge.
  WriteAt(10, 12, "shadows fall on this text, which shows through dimmed");
  DrawShadow(10, 12, 40, 16, 42, 17);
  DrawShadow(60, 12, 80, 15, 80, 16);
  DrawShadow(45, 18, 79, 20, 80, 21);
}

// One window over a patterned screen: open, written in, and closed.
void OpenOne() {
  ClearScreen();
  PaintPattern();
  MoveCursor(7, 3);
  SetTextColour(Yellow);
  TakeSnapshot(0);
  OpenWindow(10, 5, 40, 12, WindowFg(), WindowBg());
  WriteText("Hello, window: this line wraps at the text area's edge.");
  WriteAt(1, 6, "last row");
  NoteStacks("open");
  NoteConsoleWindow("text area");
}

void CloseOne() {
  CloseWindow();
  NoteCheck("screen back", MatchesSnapshot(0));
  NoteCheck("cursor back", CursorColumn() == 7 && CursorRow() == 3);
  NoteCheck("whole screen again", ConsoleWindow.UpperLeft == 0 && WindowBottom() == ScreenRows &&
                                      WindowRight() == ScreenColumns);
  Note("attr", CurrentAttr);
  NoteStacks("closed");
}

// B over A: A's box re-lined single in its own colours; closing B gives
// back A exactly, double again.
void OverlapOpen() {
  ClearScreen();
  WriteAt(1, 1, "beneath the windows");
  OpenWindow(5, 3, 45, 12, WindowFg(), WindowBg());
  WriteText("window A");
  TakeSnapshot(0);
  OpenWindow(30, 8, 70, 18, White, Red);
  WriteText("window B covers part of A");
  const uint16_t aAttr = static_cast<uint16_t>(CellAt(6, 3) & 0xFF00);
  NoteCheck("A single", CellAt(5, 3) == (aAttr | SingleBox.TopLeft) &&
                            CellAt(45, 3) == (aAttr | SingleBox.TopRight) &&
                            CellAt(5, 12) == (aAttr | SingleBox.BottomLeft));
  NoteStacks("open");
}

void OverlapClose() {
  CloseWindow();
  NoteCheck("A as before B", MatchesSnapshot(0));
  NoteConsoleWindow("text area of A");
  CloseWindow();
  NoteStacks("closed");
}

// The colour rule, blink that does not come back, and windows at the edges:
// a bottom on the row above the last (no bottom shadow), right sides at 80
// and 79.
void ColoursAndEdges() {
  ClearScreen();
  struct Case {
    uint8_t fg, bg, text;
  } const cases[] = {{Red, Brown, White}, {LightRed, Red, LightRed}, {Red, LightRed, White}};
  for (const Case& c : cases) {
    OpenWindow(2, 2, 30, 6, c.fg, c.bg);
    const bool right = (CurrentAttr & 0x0F) == c.text && (CurrentAttr >> 4 & 7) == (c.bg & 7);
    WriteText("colour rule");
    CloseWindow();
    NoteCheck("text colour", right);
  }
  SetTextColour(0x1E);  // blinking yellow
  OpenWindow(2, 2, 30, 6, WindowFg(), WindowBg());
  CloseWindow();
  Note("after blink", CurrentAttr);

  OpenWindow(5, Bottom() - 6, 40, Bottom() - 1, WindowFg(), WindowBg());
  WriteText("bottom on the row above the last");
  OpenWindow(50, 2, ScreenColumns, 8, White, Blue);
  WriteText("right side at 80");
  OpenWindow(45, 10, 79, 16, Black, LightGrey);
  WriteText("right side at 79");
  NoteStacks("open");
}

void NineOpen() {
  RestoreScreen();
  InitScreen();
  OpenCascade(9);
  NoteStacks("nine");
  Note("heap", LiveHeapBlocks());
}

void Restored() {
  RestoreScreen();
  bool blank = true;
  for (uint8_t row = 1; row <= Bottom(); ++row) {
    for (uint8_t column = 1; column <= ScreenColumns; ++column) {
      if (CellAt(column, row) != (OrigAttr << 8 | Blank)) blank = false;
    }
  }
  NoteCheck("blank in the start-up colours", blank);
  NoteCheck("cursor shown", (pc::ReadCursor().StartLine & pc::CursorHiddenBit) == 0);
  NoteStacks("closed");
}

// --- Fatal runs ---

void OpenTenth() {
  InitScreen();
  OpenCascade(9);
  WriteStateDump("OPEN9.TXT");
  OpenWindow(30, 5, 70, 15, WindowFg(), WindowBg());
}

void CloseNone() {
  InitScreen();
  WriteAt(1, 1, "nothing open");
  CloseWindow();
}

void SaveTenth() {
  InitScreen();
  for (uint8_t k = 1; k <= 10; ++k)
    SaveArea(k, k, k + 20, k + 5);
}

void RestoreNone() {
  InitScreen();
  RestoreArea();
}

}  // namespace textwin::conformance
