// The nine-window scenario with the ncurses panel library, as a program
// would write it without textwin, drawing the screens textwin draws: a panel
// per window and one per shadow; the window on top framed double, the one
// below re-lined single while it is covered and double again when it is on
// top; the shadow two columns right and a row down, the cells beneath in dark
// grey on black; update_panels and doupdate after every open and every close.
// The screen is painted once, then the scenario runs N times.
// With NINE_PANEL_LEAN set, the same screens as a careful ncurses programmer
// would make them: the shadow copied a row at a time (winchnstr, the colour
// pair put in, waddchnstr; what lies beneath a shadow is never a wide glyph,
// the window below being lined single by then) rather than cell by cell
// through cchar_t, and an open shown by refreshing the windows it changed
// (the one below re-lined, which was on top, and the two new ones) onto the
// screen shown, not by composing the screen from every panel twice.
//   nine_panel [N]
#include <curses.h>
#include <panel.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "../frame_mark.h"
#include "filler.h"

namespace {

enum Pair : short { ScreenPair = 1, WindowPair, ShadowPair };

struct Window {
  WINDOW* box;
  PANEL* boxPanel;
  WINDOW* shadow;
  PANEL* shadowPanel;
};

const bool Lean = std::getenv("NINE_PANEL_LEAN") != nullptr;

void Show() {
  update_panels();
  doupdate();
  bench::MarkFrame();
}

// The shadow's cells from the screen to be: the glyphs beneath, in the
// shadow's colours.
void CopyBeneathLean(WINDOW* shadow, int top, int left) {
  chtype row[peers::Width + 1];
  for (int y = 0; y < peers::Height; ++y) {
    mvwinchnstr(newscr, top + y, left, row, peers::Width);
    for (int x = 0; x < peers::Width; ++x)
      row[x] = (row[x] & (A_CHARTEXT | A_ALTCHARSET)) | COLOR_PAIR(ShadowPair);
    mvwaddchnstr(shadow, y, 0, row, peers::Width);
  }
}

void CopyBeneath(WINDOW* shadow, int top, int left) {
  for (int y = 0; y < peers::Height; ++y) {
    for (int x = 0; x < peers::Width; ++x) {
      cchar_t beneath, shaded;
      wchar_t glyph[CCHARW_MAX + 1];
      attr_t attrs;
      short pair;
      mvwin_wch(newscr, top + y, left + x, &beneath);
      getcchar(&beneath, glyph, &attrs, &pair, nullptr);
      setcchar(&shaded, glyph, attrs & A_ALTCHARSET, ShadowPair, nullptr);
      mvwadd_wch(shadow, y, x, &shaded);
    }
  }
}

void FrameSingle(WINDOW* frame) { box(frame, 0, 0); }

void FrameDouble(WINDOW* frame) {
  wborder_set(frame, WACS_D_VLINE, WACS_D_VLINE, WACS_D_HLINE, WACS_D_HLINE, WACS_D_ULCORNER,
              WACS_D_URCORNER, WACS_D_LLCORNER, WACS_D_LRCORNER);
}

Window Open(int k, Window* below) {
  const int left = peers::LeftOf(k), top = peers::TopOf(k);
  Window w;
  // The window below is re-lined first, so that the shadow darkens the
  // single lines; update_panels puts the screen to be in newscr, or, the
  // lean way, refreshing that window alone, which is on top.
  if (below != nullptr) {
    FrameSingle(below->box);
    if (Lean) {
      wnoutrefresh(below->box);
    } else {
      update_panels();
    }
  }
  // The shadow: the window's size, one row down and two columns right; what
  // shows of it are the cells beneath, darkened.
  w.shadow = newwin(peers::Height, peers::Width, top + 1, left + 2);
  if (Lean) {
    CopyBeneathLean(w.shadow, top + 1, left + 2);
  } else {
    CopyBeneath(w.shadow, top + 1, left + 2);
  }
  w.shadowPanel = new_panel(w.shadow);
  w.box = newwin(peers::Height, peers::Width, top, left);
  wbkgd(w.box, COLOR_PAIR(WindowPair));
  werase(w.box);
  FrameDouble(w.box);
  char line[40];
  std::snprintf(line, sizeof line, "Window %d: a line of text in it.", k + 1);
  mvwaddstr(w.box, 1, 2, line);
  w.boxPanel = new_panel(w.box);
  return w;
}

void Close(Window& w, Window* below) {
  del_panel(w.boxPanel);
  delwin(w.box);
  del_panel(w.shadowPanel);
  delwin(w.shadow);
  if (below != nullptr) FrameDouble(below->box);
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
  bench::MarkFrame();

  Window windows[peers::Windows];
  for (int r = 0; r < repeats; ++r) {
    for (int k = 0; k < peers::Windows; ++k) {
      windows[k] = Open(k, k > 0 ? &windows[k - 1] : nullptr);
      if (Lean) {
        // The new windows are on top of the screen just composed.
        wnoutrefresh(windows[k].shadow);
        wnoutrefresh(windows[k].box);
        doupdate();
        bench::MarkFrame();
      } else {
        Show();
      }
    }
    for (int k = peers::Windows - 1; k >= 0; --k) {
      Close(windows[k], k > 0 ? &windows[k - 1] : nullptr);
      Show();
    }
  }
  endwin();
  return 0;
}
