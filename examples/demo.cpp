// demo: a tour of the toolkit on the terminal. It sets the screen up in the
// colour scheme, explains itself in a main window, has the user fill in a
// form of three fields (one in each capitalisation mode), shows the answers
// in a result window, opens a cascade of nine windows and closes them
// again, and puts the screen back with RestoreScreen.
//   demo [--rows 25|43|50] [--mono] [--help]
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <platform/terminal/terminal.h>
#include <textwin/textwin.h>

#include "demo_options.h"
#include "form.h"

namespace {

using namespace textwin;

constexpr uint16_t CascadePauseMs = 150;
constexpr uint8_t CascadeWidth = 40;
constexpr uint8_t CascadeHeight = 12;

const char Usage[] =
    "usage: demo [--rows 25|43|50] [--mono] [--help]\n"
    "A tour of textwin in the terminal: windows, a form, a cascade of windows.\n"
    "  --rows N   text rows of the PC screen: 25 (the default), 43 or 50\n"
    "  --mono     the monochrome adapter (video mode 7)\n"
    "  --help     this text\n";

uint8_t WindowText() { return ColourScheme[WindowTextSlot]; }
uint8_t WindowBackground() { return ColourScheme[WindowBackgroundSlot]; }

// A key, an extended one read whole; its character, or 0.
uint8_t ReadWholeKey() {
  const uint8_t ch = ReadKey();
  if (ch == ExtendedKey) ReadKey();
  return ch;
}

// The main window: what the tour does and which keys it takes. True to go on.
bool MainWindow() {
  OpenWindow(4, 2, 77, 21, WindowText(), WindowBackground());
  WriteAt(1, 1, "textwin: framed, shadowed windows on the PC text screen");
  WriteAt(1, 3, "This tour shows what a program does with the toolkit:");
  WriteAt(3, 4, "1. a form of three fields, each edited in place;");
  WriteAt(3, 5, "2. a window with what you typed;");
  WriteAt(3, 6, "3. nine windows opened one over another, and closed again.");
  WriteAt(1, 8, "Keys in a field:");
  WriteAt(3, 9, "Enter        next field     Esc                    cancel");
  WriteAt(3, 10, "Left, Right  a character    Ctrl+Left, Ctrl+Right  a word");
  WriteAt(3, 11, "Home, End    either end     Backspace, Del         delete");
  WriteAt(3, 12, "Ctrl+Y       clear it       typing                 inserts");
  WriteAt(1, 14, "The screen has ");
  WriteText(IntToStr(static_cast<int16_t>(ScreenRows)));
  WriteText(" rows. The cursor, shown only in a field,");
  WriteAt(1, 15, "has scan lines ");
  WriteText(IntToStr(static_cast<int16_t>(CursorStart)));
  WriteText(" to ");
  WriteText(IntToStr(static_cast<int16_t>(CursorEnd)));
  WriteText(".");
  WriteAt(1, 17, "Press Enter to begin, Esc to leave: ");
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
  OpenWindow(10, 11, 71, 20, ColourScheme[14], ColourScheme[11]);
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
// toolkit has room for nine and no more. True when the user asks for a tenth.
bool Cascade() {
  for (uint8_t k = 0; k < WindowStackDepth; ++k) {
    const uint8_t left = 2 + 3 * k;
    const uint8_t top = 2 + k;
    OpenWindow(left, top, left + CascadeWidth - 1, top + CascadeHeight - 1, WindowText(),
               WindowBackground());
    WriteText("Window ");
    WriteNumber(k + 1);
    WriteText(" of ");
    WriteNumber(WindowStackDepth);
    ClockDelay(CascadePauseMs);
  }
  WriteAt(1, 3, "Nine windows are open, as many");
  WriteAt(1, 4, "as there can be.");
  WriteAt(1, 6, "Enter closes them one by one.");
  WriteAt(1, 8, "T tries a tenth: the toolkit");
  WriteAt(1, 9, "reports it and ends the program");
  WriteAt(1, 10, "with exit code 9.");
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

void Farewell() {
  OpenWindow(20, 9, 61, 15, WindowText(), WindowBackground());
  WriteAt(1, 2, "That was the tour.");
  WriteAt(1, 3, "Press a key: RestoreScreen puts the");
  WriteAt(1, 4, "screen back as the program found it.");
  ReadWholeKey();
}

}  // namespace

int main(int argc, char** argv) {
  terminal::Options options;
  if (const int status = ParseDemoOptions(argc, argv, Usage, options); status >= 0) return status;
  if (!terminal::Start(options)) return 2;

  InitScreen();
  if (MainWindow()) {
    form::Answers answers;
    answers.Comment = "new york";  // something to move through by words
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
  return 0;
}
