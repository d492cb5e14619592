#include "tour.h"

#include <cstddef>

#include <textwin/textwin.h>

#include "form.h"

namespace tour {

namespace {

using namespace textwin;

constexpr uint16_t CascadePauseMs = 150;
constexpr uint8_t CascadeWidth = 40;
constexpr uint8_t CascadeLeft = 2;
constexpr uint8_t CascadeTop = 2;
constexpr uint8_t CascadeColumnStep = 3;
// The rows a window's box may take: the last row holds the keys and the one
// above it a shadow (and the toolkit's report of a tenth window).
constexpr uint8_t RowsBelowWindows = 3;
// The tour's layout on 25 rows; taller screens give the cascade's windows
// more room, and more rows between one and the next.
constexpr uint8_t BaseRows = 25;
constexpr uint8_t RowsForAStep = 12;

// What the keys do at each step, on the screen's last row. The arrows are
// code page 437's, or ASCII where the terminal has none.
const char MainKeys[] = "Enter begins the tour  Esc leaves it";
const char FieldKeys[] =
    "Enter next  Esc cancel  \x1B\x1A Home End move  Ctrl+\x1B\x1A word  Bksp Del  Ctrl+Y clear";
const char AsciiFieldKeys[] =
    "Enter next  Esc cancel  <- -> Home End  Ctrl+<- -> word  Bksp Del  ^Y clear";
const char ResultKeys[] = "Any key opens the cascade";
const char CascadeKeys[] = "Enter closes all nine, one after another  T tries a tenth: exit code 9";
const char FarewellKeys[] = "Any key ends the tour";
// After a blank, short of the last column: a write there would scroll the screen.
constexpr size_t KeysRoom = ScreenColumns - 2;
static_assert(sizeof MainKeys - 1 <= KeysRoom && sizeof FieldKeys - 1 <= KeysRoom &&
              sizeof AsciiFieldKeys - 1 <= KeysRoom && sizeof ResultKeys - 1 <= KeysRoom &&
              sizeof CascadeKeys - 1 <= KeysRoom && sizeof FarewellKeys - 1 <= KeysRoom);

uint8_t WindowText() { return ColourScheme[WindowTextSlot]; }
uint8_t WindowBackground() { return ColourScheme[WindowBackgroundSlot]; }
uint8_t LastRow() { return static_cast<uint8_t>(ScreenRows); }
uint8_t LowestBox() { return static_cast<uint8_t>(ScreenRows - RowsBelowWindows - 1); }

// A key, an extended one read whole; its character, or 0.
uint8_t ReadWholeKey() {
  const uint8_t ch = ReadKey();
  if (ch == ExtendedKey) ReadKey();
  return ch;
}

// The keys of the step, on the last row in the window colours. No window
// covers that row, so the console window is lent to it for the write and
// then given back as the top window had it, cursor and colours too.
void ShowKeys(const char* keys) {
  const WindowWords window = ConsoleWindow;
  const uint8_t attr = CurrentAttr, column = CursorColumn(), row = CursorRow();
  SetWindow(1, LastRow(), ScreenColumns, LastRow());
  CurrentAttr = static_cast<uint8_t>(WindowBackground() << 4 | WindowText());
  WriteText(" ");
  WriteText(keys);
  ClearToLineEnd();
  ConsoleWindow = window;
  CurrentAttr = attr;
  MoveCursor(column, row);
}

// The main window: what the tour does and which keys it takes. True to go on.
bool MainWindow() {
  const uint8_t bottom = LowestBox();
  OpenWindow(4, 2, 77, bottom, WindowText(), WindowBackground());
  ShowKeys(MainKeys);
  WriteAt(1, 1, "textwin: framed, shadowed windows on the PC text screen");
  WriteAt(1, 3, "This tour shows what a program does with the toolkit:");
  WriteAt(3, 4, "1. a form of three fields, each edited in place;");
  WriteAt(3, 5, "2. a window with what you typed;");
  WriteAt(3, 6, "3. nine windows opened one over another, and closed again.");
  WriteAt(1, 8, "Keys in a field (kept on the last row of the screen as you type):");
  WriteAt(3, 9, "Enter        next field     Esc                    cancel");
  WriteAt(3, 10, "Left, Right  a character    Ctrl+Left, Ctrl+Right  a word");
  WriteAt(3, 11, "Home, End    either end     Backspace, Del         delete");
  WriteAt(3, 12, "Ctrl+Y       clear it       typing                 inserts");
  WriteAt(1, 14, "The screen has ");
  WriteText(IntToStr(static_cast<int16_t>(ScreenRows)));
  WriteText(" rows. The cursor shows only where you answer, in a");
  WriteAt(1, 15, "field or at the prompt below; its scan lines are ");
  WriteText(IntToStr(static_cast<int16_t>(CursorStart)));
  WriteText(" to ");
  WriteText(IntToStr(static_cast<int16_t>(CursorEnd)));
  WriteText(".");
  // The prompt near the window's bottom, however tall the screen.
  WriteAt(1, static_cast<uint8_t>(bottom - 4), "Press Enter to begin, Esc to leave: ");
  // The cursor waits where the answer would go, as a prompt's would.
  ShowCursor();
  SaveCursorShape();  // the shape in force now is the start-up one again
  uint8_t key = 0;
  while (key != EnterKey && key != EscKey)
    key = ReadWholeKey();
  HideCursor();
  return key == EnterKey;
}

void WriteAnswer(uint8_t row, const char* label, const Text& answer) {
  WriteAt(1, row, label);
  WriteAt(10, row, answer);
  Text padded = answer;
  padded.Append(Blank);  // TrimSpaces takes it off again: the count is the answer's
  TrimSpaces(padded);
  WriteText("  (");
  WriteNumber(padded.Length());
  WriteText(padded.Length() == 1 ? " character)" : " characters)");
}

// The result window, over the form: what was typed, or that it was cancelled.
void ResultWindow(const form::Answers& answers, bool completed) {
  // White on blue: every text of the tour stands out at least 4.5:1.
  OpenWindow(10, 11, 71, 20, ColourScheme[14], ColourScheme[ScreenBackgroundSlot]);
  ShowKeys(ResultKeys);
  WriteAt(1, 1, completed ? "You entered:" : "You cancelled the form with Esc. It held:");
  WriteAnswer(3, "Name", answers.Name);
  WriteAnswer(4, "Code", answers.Code);
  WriteAnswer(5, "Comment", answers.Comment);
  WriteAt(1, 7, "Windows open: ");
  WriteNumber(OpenWindowCount());
  WriteText(". Press a key for the cascade.");
  ReadWholeKey();
}

// Nine windows, one over another, each a little further down and right; the
// toolkit has room for nine and no more. On a taller screen they step further
// down and are taller, so that the last one ends where a window may.
// True when the user asks for a tenth.
bool Cascade() {
  const uint8_t step = static_cast<uint8_t>(1 + (ScreenRows - BaseRows) / RowsForAStep);
  const uint8_t height =
      static_cast<uint8_t>(LowestBox() - CascadeTop + 1 - (WindowStackDepth - 1) * step);
  ShowKeys(CascadeKeys);
  for (uint8_t k = 0; k < WindowStackDepth; ++k) {
    const uint8_t left = CascadeLeft + CascadeColumnStep * k;
    const uint8_t top = CascadeTop + step * k;
    OpenWindow(left, top, left + CascadeWidth - 1, top + height - 1, WindowText(),
               WindowBackground());
    WriteText("Window ");
    WriteNumber(k + 1);
    WriteText(" of ");
    WriteNumber(WindowStackDepth);
    ClockDelay(CascadePauseMs);
  }
  WriteAt(1, 3, "Nine windows are open, as many");
  WriteAt(1, 4, "as there can be.");
  WriteAt(1, 6, "Enter closes all nine, one after");
  WriteAt(1, 7, "another; a key typed meanwhile");
  WriteAt(1, 8, "ends the farewell at once.");
  WriteAt(1, 9, "T tries a tenth: the toolkit");
  WriteAt(1, 10, "reports it, exit code 9.");
  for (;;) {
    const uint8_t key = ReadWholeKey();
    if (key == 'T' || key == 't') return true;
    if (key == EnterKey || key == EscKey) break;
  }
  while (OpenWindowCount() > 0) {
    CloseWindow();
    ClockDelay(CascadePauseMs);
  }
  return false;
}

// What RestoreScreen leaves differs by machine: it clears the screen, and a
// terminal with an alternate screen then shows what it showed before.
void Farewell() {
  const uint8_t middle = static_cast<uint8_t>((ScreenRows - 1) / 2);
  OpenWindow(20, middle - 4, 61, middle + 4, WindowText(), WindowBackground());
  ShowKeys(FarewellKeys);
  WriteAt(1, 1, "That was the tour.");
  WriteAt(1, 3, "Press a key: RestoreScreen clears the");
  WriteAt(1, 4, "screen in the colours it found; a");
  WriteAt(1, 5, "terminal with an alternate screen");
  WriteAt(1, 6, "then shows what it showed before.");
  WriteAt(1, 7, "DOS and other terminals stay clear.");
  ReadWholeKey();
}

}  // namespace

void Run(const Options& options) {
  InitScreen();
  if (MainWindow()) {
    form::Answers answers;
    answers.Comment = "new york";  // something to move through by words
    ShowKeys(options.AsciiArrows ? AsciiFieldKeys : FieldKeys);
    const bool completed = form::EditAnswers(answers);
    ResultWindow(answers, completed);
    while (OpenWindowCount() > 0)
      CloseWindow();
    if (Cascade()) {
      OpenWindow(30, 15, 70, 20, WindowText(), WindowBackground());  // the tenth: exit code 9
    }
    Farewell();
  }
  RestoreScreen();
}

}  // namespace tour
