// The nine-window scenario with newt, as a program would write it without
// textwin: newtOpenWindow draws each window with its border and shadow, a
// label in a form writes the line, newtPopWindow takes it down, and the
// screen is refreshed after every open and every close. The root is painted
// once, then the scenario runs N times.
//   nine_newt [N]
#include <newt.h>

#include <cstdio>
#include <cstdlib>

#include "filler.h"

int main(int argc, char** argv) {
  const int repeats = argc > 1 ? std::atoi(argv[1]) : 1;
  newtInit();
  struct newtColors colours = newtDefaultColorPalette;
  colours.rootFg = const_cast<char*>("lightgray");
  colours.rootBg = const_cast<char*>("blue");
  colours.rootTextFg = colours.rootFg;
  colours.rootTextBg = colours.rootBg;
  colours.windowFg = colours.borderFg = colours.labelFg = const_cast<char*>("black");
  colours.windowBg = colours.borderBg = colours.labelBg = const_cast<char*>("cyan");
  newtSetColors(colours);
  newtCls();
  newtCursorOff();
  char row[peers::Columns + 1];
  for (int r = 1; r <= peers::Rows; ++r) {
    const int width = r == peers::Rows ? peers::Columns - 1 : peers::Columns;
    for (int i = 0; i < width; ++i)
      row[i] = peers::FillerAt(r, i);
    row[width] = '\0';
    newtDrawRootText(0, r - 1, row);
  }
  newtRefresh();

  newtComponent forms[peers::Windows];
  for (int r = 0; r < repeats; ++r) {
    for (int k = 0; k < peers::Windows; ++k) {
      // newt takes the area inside the border.
      newtOpenWindow(peers::LeftOf(k) + 1, peers::TopOf(k) + 1, peers::Width - 2, peers::Height - 2,
                     nullptr);
      char line[40];
      std::snprintf(line, sizeof line, "Window %d: a line of text in it.", k + 1);
      forms[k] = newtForm(nullptr, nullptr, 0);
      newtFormAddComponent(forms[k], newtLabel(1, 0, line));
      newtDrawForm(forms[k]);
      newtRefresh();
    }
    for (int k = peers::Windows - 1; k >= 0; --k) {
      newtFormDestroy(forms[k]);
      newtPopWindow();
      newtRefresh();
    }
  }
  newtFinished();
  return 0;
}
