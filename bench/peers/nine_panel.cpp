// The nine-window scenario with the ncurses panel library, as a program
// would write it without textwin: a panel per window and one per shadow,
// the shadow a darkened copy of the cells beneath, update_panels and
// doupdate after every open and every close. The screen is painted once,
// then the scenario runs N times.
//   nine_panel [N]
#include <curses.h>
#include <panel.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "filler.h"

namespace {

enum Pair : short { ScreenPair = 1, WindowPair, ShadowPair };

struct Window {
  WINDOW* box;
  PANEL* boxPanel;
  WINDOW* shadow;
  PANEL* shadowPanel;
};

void Show() {
  update_panels();
  doupdate();
}

Window Open(int k) {
  const int left = peers::LeftOf(k), top = peers::TopOf(k);
  Window w;
  // The shadow: the window's size, one row down and two columns right; what
  // shows of it are the cells beneath, darkened.
  w.shadow = newwin(peers::Height, peers::Width, top + 1, left + 2);
  for (int y = 0; y < peers::Height; ++y) {
    for (int x = 0; x < peers::Width; ++x) {
      const chtype beneath = mvwinch(curscr, top + 1 + y, left + 2 + x);
      mvwaddch(w.shadow, y, x, (beneath & (A_CHARTEXT | A_ALTCHARSET)) | COLOR_PAIR(ShadowPair));
    }
  }
  w.shadowPanel = new_panel(w.shadow);
  w.box = newwin(peers::Height, peers::Width, top, left);
  wbkgd(w.box, COLOR_PAIR(WindowPair));
  werase(w.box);
  box(w.box, 0, 0);
  char line[40];
  std::snprintf(line, sizeof line, "Window %d: a line of text in it.", k + 1);
  mvwaddstr(w.box, 1, 2, line);
  w.boxPanel = new_panel(w.box);
  return w;
}

void Close(Window& w) {
  del_panel(w.boxPanel);
  delwin(w.box);
  del_panel(w.shadowPanel);
  delwin(w.shadow);
}

}  // namespace

int main(int argc, char** argv) {
  const int repeats = argc > 1 ? std::atoi(argv[1]) : 1;
  std::setlocale(LC_ALL, "");
  initscr();
  cbreak();
  noecho();
  curs_set(0);
  start_color();
  init_pair(ScreenPair, COLOR_WHITE, COLOR_BLUE);  // light grey on blue
  init_pair(WindowPair, COLOR_BLACK, COLOR_CYAN);
  // Dark grey on black where the terminal has sixteen colours.
  init_pair(ShadowPair, COLORS >= 16 ? COLOR_BLACK + 8 : COLOR_BLACK, COLOR_BLACK);
  bkgd(COLOR_PAIR(ScreenPair));
  erase();
  for (int row = 1; row <= peers::Rows; ++row) {
    const int width = row == peers::Rows ? peers::Columns - 1 : peers::Columns;
    for (int i = 0; i < width; ++i)
      mvaddch(row - 1, i, static_cast<unsigned char>(peers::FillerAt(row, i)));
  }
  refresh();

  Window windows[peers::Windows];
  for (int r = 0; r < repeats; ++r) {
    for (int k = 0; k < peers::Windows; ++k) {
      windows[k] = Open(k);
      Show();
    }
    for (int k = peers::Windows - 1; k >= 0; --k) {
      Close(windows[k]);
      Show();
    }
  }
  endwin();
  return 0;
}
