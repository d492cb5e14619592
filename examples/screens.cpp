// screens: a host of the toolkit on the emulated PC, without a terminal.
// It sets the screen up, opens three overlapping windows in the colour
// scheme's window colours, writes in them, takes them down again and
// restores the screen, printing the screen after each step: the characters
// as UTF-8, then the attributes, one symbol a cell, with a key.
#include <cstdio>
#include <string>
#include <vector>

#include <platform/emulated/emulated_pc.h>
#include <textwin/textwin.h>

#include "form.h"
#include "output_check.h"

namespace {

using namespace textwin;

constexpr int Rows = 25;

const char* const ColourNames[16] = {
    "black",     "blue",          "green",     "cyan",       "red",         "magenta",
    "brown",     "light grey",    "dark grey", "light blue", "light green", "light cyan",
    "light red", "light magenta", "yellow",    "white",
};

std::string Describe(uint8_t attr) {
  std::string text = ColourNames[attr & 0x0F];
  text += " on ";
  text += ColourNames[attr >> 4 & 7];
  if (attr & 0x80) text += ", blinking";
  return text;
}

// The screen's characters, trailing blanks trimmed.
void PrintCharacters() {
  const std::string screen = emulated::ScreenAsUtf8();
  size_t start = 0;
  for (int row = 1; row <= Rows; ++row) {
    const size_t end = screen.find('\n', start);
    std::string line = screen.substr(start, end - start);
    line.erase(line.find_last_not_of(' ') + 1);
    std::printf("%2d |%s\n", row, line.c_str());
    start = end + 1;
  }
}

// One symbol a cell: the first attribute met is '.', later ones letters.
void PrintAttributes() {
  static const char symbols[] = ".abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::vector<uint8_t> seen;
  for (int row = 1; row <= Rows; ++row) {
    std::string line;
    for (int column = 1; column <= 80; ++column) {
      const uint8_t attr = emulated::AttrAt(column, row);
      size_t i = 0;
      while (i < seen.size() && seen[i] != attr)
        ++i;
      if (i == seen.size()) seen.push_back(attr);
      line += i < sizeof symbols - 1 ? symbols[i] : '?';
    }
    std::printf("%2d |%s\n", row, line.c_str());
  }
  std::printf("   ");
  for (size_t i = 0; i < seen.size() && i < sizeof symbols - 1; ++i) {
    std::printf(" %c %02X %s%s", symbols[i], seen[i], Describe(seen[i]).c_str(),
                i + 1 < seen.size() ? ";" : "\n");
  }
}

void Show(const char* caption) {
  std::printf("== %s (windows open: %d, saved areas on the heap: %zu, cursor %s)\n", caption,
              OpenWindowCount(), emulated::LiveBlocks(),
              emulated::CursorVisible() ? "visible" : "hidden");
  PrintCharacters();
  std::printf("\n");
  PrintAttributes();
  std::printf("\n");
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
