// The nine-window scenario with newt, as a program would write it without
// textwin, drawing the screens textwin draws: newtOpenWindow saves the area
// beneath each window and draws it, newtPopWindow gives the area back, and a
// label in a form writes the line. newt's own frame is single and its shadow
// a blank strip one column wide, so the program draws over them with newt's
// screen library (slang), as it would to get textwin's look: the frame on top
// double, the window below re-lined single while it is covered, the shadow
// two columns right and a row down, the cells beneath in dark grey on black.
// The screen is refreshed after every open and every close. The root is
// painted once, then the scenario runs N times.
//   nine_newt [N]
#include <newt.h>
#include <slang.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "../frame_mark.h"
#include "filler.h"

namespace {

using peers::Height;
using peers::Width;

void Refresh() {
  newtRefresh();
  bench::MarkFrame();
}

void FrameSingle(int k) {
  SLsmg_set_color(NEWT_COLORSET_BORDER);
  SLsmg_set_char_set(1);
  SLsmg_draw_box(peers::TopOf(k), peers::LeftOf(k), Height, Width);
  SLsmg_set_char_set(0);
}

// A row of the frame: its two ends and the piece between them, UTF-8.
void FrameRow(int row, int left, const char* first, const char* middle, const char* last) {
  char line[Width * 3 + 1] = "";
  std::strcat(line, first);
  for (int i = 1; i < Width - 1; ++i)
    std::strcat(line, middle);
  std::strcat(line, last);
  SLsmg_gotorc(row, left);
  SLsmg_write_string(line);
}

void FrameDouble(int k) {
  const int left = peers::LeftOf(k), top = peers::TopOf(k);
  SLsmg_set_color(NEWT_COLORSET_BORDER);
  FrameRow(top, left, "╔", "═", "╗");
  for (int row = top + 1; row < top + Height - 1; ++row) {
    SLsmg_gotorc(row, left);
    SLsmg_write_string(const_cast<char*>("║"));
    SLsmg_gotorc(row, left + Width - 1);
    SLsmg_write_string(const_cast<char*>("║"));
  }
  FrameRow(top + Height - 1, left, "╚", "═", "╝");
}

// The cells beneath a window's area, box and shadow, read before it opens.
struct Beneath {
  SLsmg_Char_Type cells[Height + 1][Width + 2];
};

void Read(int k, Beneath& beneath) {
  for (int y = 0; y <= Height; ++y) {
    SLsmg_gotorc(peers::TopOf(k) + y, peers::LeftOf(k));
    SLsmg_read_raw(beneath.cells[y], Width + 2);
  }
}

void Put(int row, int column, SLsmg_Char_Type cell, bool shaded) {
  if (shaded)
    cell.color =
        static_cast<SLsmg_Color_Type>(NEWT_COLORSET_SHADOW | (cell.color & SLSMG_ACS_MASK));
  SLsmg_gotorc(row, column);
  SLsmg_write_raw(&cell, 1);
}

// newt's shadow taken back and textwin's put in its place.
void Shadow(int k, Beneath& beneath) {
  const int left = peers::LeftOf(k), top = peers::TopOf(k);
  for (int y = 1; y < Height; ++y) {
    for (int x = Width; x < Width + 2; ++x)
      Put(top + y, left + x, beneath.cells[y][x], true);
  }
  Put(top + Height, left + 1, beneath.cells[Height][1], false);
  for (int x = 2; x < Width + 2; ++x)
    Put(top + Height, left + x, beneath.cells[Height][x], true);
}

}  // namespace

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
  colours.shadowFg = const_cast<char*>("gray");
  colours.shadowBg = const_cast<char*>("black");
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
  Refresh();

  newtComponent forms[peers::Windows];
  static Beneath beneath;
  for (int r = 0; r < repeats; ++r) {
    for (int k = 0; k < peers::Windows; ++k) {
      if (k > 0) FrameSingle(k - 1);
      Read(k, beneath);
      // newt takes the area inside the border.
      newtOpenWindow(peers::LeftOf(k) + 1, peers::TopOf(k) + 1, Width - 2, Height - 2, nullptr);
      FrameDouble(k);
      Shadow(k, beneath);
      char line[40];
      std::snprintf(line, sizeof line, "Window %d: a line of text in it.", k + 1);
      forms[k] = newtForm(nullptr, nullptr, 0);
      newtFormAddComponent(forms[k], newtLabel(1, 0, line));
      newtDrawForm(forms[k]);
      Refresh();
    }
    for (int k = peers::Windows - 1; k >= 0; --k) {
      newtFormDestroy(forms[k]);
      newtPopWindowNoRefresh();
      if (k > 0) FrameDouble(k - 1);
      Refresh();
    }
  }
  newtFinished();
  return 0;
}
