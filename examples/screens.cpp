// screens: a host of the toolkit on the emulated PC, without a terminal.
// It sets the screen up, opens three overlapping windows in the colour
// scheme's window colours, writes in them, takes them down again and
// restores the screen, printing the screen after each step in the form the
// testing kit's snapshots keep: the characters as UTF-8, then the
// attributes, one symbol a cell, with a key.
#include <cstdio>

#include <platform/emulated/emulated_pc.h>
#include <textwin/textwin.h>

#include "form.h"
#include "output_check.h"

namespace {

using namespace textwin;

constexpr int Rows = 25;

void Show(const char* caption) {
  std::printf("== %s (windows open: %d, saved areas on the heap: %zu, cursor %s)\n", caption,
              OpenWindowCount(), emulated::LiveBlocks(),
              emulated::CursorVisible() ? "visible" : "hidden");
  std::printf("%s\n%s\n", emulated::ScreenCharacters().c_str(),
              emulated::ScreenAttributes().c_str());
}

uint8_t WindowText() { return ColourScheme[WindowTextSlot]; }
uint8_t WindowBackground() { return ColourScheme[WindowBackgroundSlot]; }

}  // namespace

int main() {
  emulated::PowerOn(3, Rows);
  InitScreen();
  for (uint8_t row = 2; row <= Rows - 1; row += 2) {
    WriteAt(3, row, "The screen beneath: every character and colour of it comes back.");
  }
  Show("the screen set up, with some text on it");

  OpenWindow(6, 3, 46, 11, WindowText(), WindowBackground());
  WriteAt(1, 1, "First window");
  WriteAt(1, 3, "Its text area is the console window:");
  WriteText(" ordinary writes wrap inside it.");
  Show("one window open");

  OpenWindow(30, 8, 70, 16, WindowText(), WindowBackground());
  WriteAt(1, 1, "Second window, over the first");
  WriteAt(1, 3, "The first is re-lined single.");

  OpenWindow(16, 14, 56, 21, WindowText(), WindowBackground());
  WriteAt(1, 1, "Third window");
  WriteAt(1, 3, "Shadows dim what lies beneath.");
  Show("three windows open");

  CloseWindow();
  Show("the third window closed: the second is on top, double-lined again");

  CloseWindow();
  RestoreScreen();  // closes the first window too
  Show("after RestoreScreen");

  // The form, typed on the emulated keyboard: word moves and capitalisation.
  InitScreen();
  emulated::PushKeys("new york");
  emulated::PushKey(ExtendedKey, CtrlLeftScan);
  emulated::PushKeys("old ");
  emulated::PushKey(ExtendedKey, EndScan);
  emulated::PushKeys(" city");
  emulated::PushKey(EnterKey);
  emulated::PushKeys("fi-x");
  emulated::PushKey(BackspaceKey);
  emulated::PushKeys("sw");
  emulated::PushKey(EnterKey);
  emulated::PushKeys("  left as typed, \x84iti!  ");
  emulated::PushKey(EnterKey);
  form::Answers answers;
  const bool completed = form::EditAnswers(answers);
  form::ShowAnswers(answers, completed);
  Show("the form filled in with 'new york', Ctrl+Left, 'old ', End, ' city', ...");
  CloseWindow();
  CloseWindow();

  // The same form again, cancelled with Esc in its second field.
  emulated::PushKey(EnterKey);
  emulated::PushKeys("xyz");
  emulated::PushKey(EscKey);
  form::ShowAnswers(answers, form::EditAnswers(answers));
  Show("the form again, cancelled with Esc in its second field");
  RestoreScreen();
  Show("after RestoreScreen, at the end");
  return examples::OutputWritten("screens") ? 0 : 1;
}
