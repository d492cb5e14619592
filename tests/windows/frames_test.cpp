/*
 * Draws boxes and shadows on the emulated screen and checks all 2000 cells of it, not just those
 * meant to change. Each box test fills the screen with a pattern, keeps a copy of the cells,
 * draws, and hands the copy to ExpectBox, which compares the box's edge with BoxRows and the rest
 * with the copy. The copy must be taken after the last preparing write to the screen and before
 * the call under test. The kinds table runs the same checks for double and single lines.
 */
#include <textwin/windows/frames.h>

#include <string>

#include <textwin/screen/colour_scheme.h>
#include <textwin/screen/console.h>
#include <textwin/screen/screen.h>

#include "support/machine_test.h"

namespace textwin {
namespace {

using emulated::RowText;
using testing::FillPattern;
using testing::MachineTest;
using testing::RowAttrs;
using testing::ScreenCells;

using FramesTest = MachineTest;

using DrawFn = void (*)(uint8_t, uint8_t, uint8_t, uint8_t);

// Both functions take left, top, right and bottom, but draw counts from the console window's
// corner and redraw from the screen's.
struct Kind {
  const char* what;
  DrawFn draw;
  DrawFn redraw;
  BoxPieces box;
} kinds[] = {
    {"double", DrawDoubleFrame, RedrawFrameDouble, DoubleBox},
    {"single", DrawSingleFrame, RedrawFrameSingle, SingleBox},
};

std::string Repeat(uint8_t ch, int count) { return std::string(count, static_cast<char>(ch)); }

// Each row of the box (left, top)-(right, bottom) as it must read on screen.
std::vector<std::string> BoxRows(const BoxPieces& box, int left, int top, int right, int bottom) {
  // Zero for a box two columns wide, such as 10 to 11, whose top row is then just its two corners.
  const int inside = right - left - 1;
  std::vector<std::string> rows;
  rows.push_back(char(box.TopLeft) + Repeat(box.Horizontal, inside) + char(box.TopRight));
  for (int row = top + 1; row < bottom; ++row) {
    // Holds the two sides alone, since the cells between them are not the box's; the empty string
    // makes the sum join characters rather than add numbers.
    rows.push_back(char(box.Vertical) + std::string() + char(box.Vertical));
  }
  rows.push_back(char(box.BottomLeft) + Repeat(box.Horizontal, inside) + char(box.BottomRight));
  return rows;
}

// The box's cells, all in `attr`; the cells inside and around it as before.
void ExpectBox(const Kind& kind, int left, int top, int right, int bottom, uint8_t attr,
               const std::vector<uint16_t>& before, const std::string& what) {
  const auto rows = BoxRows(kind.box, left, top, right, bottom);
  for (int row = top; row <= bottom; ++row) {
    const std::string& expected = rows[row - top];
    if (row == top || row == bottom) {
      EXPECT_EQ(RowText(row, left, right), expected) << what << ", row " << row;
      EXPECT_EQ(RowAttrs(row, left, right), std::vector<uint8_t>(right - left + 1, attr))
          << what << ", row " << row;
    } else {
      EXPECT_EQ(RowText(row, left, left) + RowText(row, right, right), expected)
          << what << ", row " << row;
      EXPECT_EQ(emulated::AttrAt(left, row), attr) << what << ", row " << row;
      EXPECT_EQ(emulated::AttrAt(right, row), attr) << what << ", row " << row;
    }
  }
  const auto after = ScreenCells(25);
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      const bool onBox = column >= left && column <= right && row >= top && row <= bottom &&
                         (column == left || column == right || row == top || row == bottom);
      if (onBox) continue;
      // Cells run row by row from 0: column 40 of row 12 is 11 * 80 + 39 = 919.
      const size_t i = (row - 1) * 80 + column - 1;
      ASSERT_EQ(after[i], before[i]) << what << ": cell " << column << "," << row << " changed";
    }
  }
}

TEST_F(FramesTest, BoxesOfBothKindsLieRelativeToTheConsoleWindow) {
  // As console writes: positions count from the window's corner, and a box
  // filling the window to its bottom-right cell does not scroll it.
  struct Rect {
    uint8_t left, top, right, bottom;
  };
  constexpr Rect WholeScreen = {1, 1, 80, 25};
  // 60 columns by 10 rows, which is why the box (1, 1)-(60, 10) below lies on its edges.
  constexpr Rect Console = {11, 6, 70, 15};
  struct Shape {
    const char* what;
    Rect window;  // the console window
    Rect box;     // in the console window
  } shapes[] = {
      {"a window", WholeScreen, {10, 5, 40, 12}},
      {"two columns: corners and sides only", WholeScreen, {10, 5, 11, 9}},
      {"two rows: no sides", WholeScreen, {30, 3, 50, 4}},
      {"the bottom-right corner of the screen", WholeScreen, {60, 20, 80, 25}},
      {"the whole screen", WholeScreen, {1, 1, 80, 25}},
      {"inside a console window", Console, {2, 2, 10, 5}},
      {"a console window's own edges", Console, {1, 1, 60, 10}},
  };
  for (const Kind& kind : kinds) {
    for (const Shape& s : shapes) {
      const std::string what = std::string(kind.what) + ", " + s.what;
      emulated::PowerOn();
      InitScreen();
      FillPattern(25);
      const auto before = ScreenCells(25);
      SetWindow(s.window.left, s.window.top, s.window.right, s.window.bottom);
      // White, 15, on blue, 1, is the attribute 1Fh that ExpectBox looks for.
      SetTextColour(White);
      SetBackground(Blue);
      kind.draw(s.box.left, s.box.top, s.box.right, s.box.bottom);
      // From window to screen positions: column 2 in a window that begins at column 11 is 11 - 1 +
      // 2 = 12.
      const int left = s.window.left - 1 + s.box.left;
      const int top = s.window.top - 1 + s.box.top;
      const int right = s.window.left - 1 + s.box.right;
      const int bottom = s.window.top - 1 + s.box.bottom;
      // Nothing scrolled, and only the box's cells changed.
      ExpectBox(kind, left, top, right, bottom, 0x1F, before, what);
      // The corner went in without moving the cursor off it.
      EXPECT_EQ(emulated::CursorScreenColumn(), right) << what;
      EXPECT_EQ(emulated::CursorScreenRow(), bottom) << what;
    }
  }
}

TEST_F(FramesTest, RelinedBoxesKeepTheirColoursAndTheConsoleState) {
  for (const Kind& kind : kinds) {
    // The box on screen is first drawn in the other kind, so an edge cell that redraw missed would
    // show the wrong piece.
    const Kind& other = &kind == &kinds[0] ? kinds[1] : kinds[0];
    emulated::PowerOn();
    InitScreen();
    FillPattern(25);
    SetTextColour(White);
    SetBackground(Blue);
    other.draw(10, 5, 40, 12);
    const auto before = ScreenCells(25);
    // This window lies wholly inside the box, so a redraw that went by it would put the lines
    // elsewhere. The colours set next, 4Eh, must not reach the box and must still be current
    // afterwards.
    SetWindow(12, 6, 38, 11);
    MoveCursor(4, 3);
    SetTextColour(Yellow);
    SetBackground(Red);
    const WindowWords window = ConsoleWindow;
    kind.redraw(10, 5, 40, 12);
    ExpectBox(kind, 10, 5, 40, 12, 0x1F, before, kind.what);
    EXPECT_EQ(CurrentAttr, 0x4E) << kind.what;
    EXPECT_EQ(ConsoleWindow.UpperLeft, window.UpperLeft) << kind.what;
    EXPECT_EQ(ConsoleWindow.LowerRight, window.LowerRight) << kind.what;
  }
}

TEST_F(FramesTest, ShadowsChangeAttributesOnlyWhateverTheConsoleWindow) {
  InitScreen();
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      // An attribute other than the shadow's, so a cell counted below was shaded by DrawShadow.
      emulated::PutCell(column, row, static_cast<uint8_t>('A' + (row + column) % 26), 0x17);
    }
  }
  const auto before = ScreenCells(25);
  SetWindow(60, 20, 70, 22);  // far from the shadow
  // The last two arguments are the shadow's right column and bottom row, two columns and one row
  // beyond the box.
  DrawShadow(10, 5, 40, 12, 42, 13);
  const auto after = ScreenCells(25);
  int shaded = 0;
  for (size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i] & 0xFF, before[i] & 0xFF) << "character of cell " << i;
    if (after[i] >> 8 == ShadowAttr) ++shaded;
  }
  // Columns 41-42 of rows 6-13 and columns 12-42 of row 13, meeting at 41-42.
  EXPECT_EQ(shaded, 2 * 8 + 31 - 2);
}

}  // namespace
}  // namespace textwin
