#include <textwin/windows/window_stack.h>

#include <set>
#include <string>
#include <utility>

#include <textwin/screen/colour_scheme.h>
#include <textwin/screen/console.h>
#include <textwin/screen/screen.h>
#include <textwin/start.h>

#include "support/machine_test.h"
#include "windows/exit_report.h"

namespace textwin {
namespace {

using emulated::CharAt;
using emulated::LiveBlockSizes;
using emulated::RowText;
using testing::FillPattern;
using testing::MachineTest;
using testing::RowAttrs;
using testing::ScreenCells;

using WindowStackTest = MachineTest;
using WindowStackDeathTest = MachineTest;

// What a shadow looks like, as a user sees it: written out rather than taken
// from the toolkit's own constant, so that a wrong constant shows.
constexpr uint16_t DarkGreyOnBlack = 0x08;

uint8_t WindowFg() { return ColourScheme[WindowTextSlot]; }
uint8_t WindowBg() { return ColourScheme[WindowBackgroundSlot]; }

// A screen of distinct characters, all in the screen colours, so that any
// shadow cell shows as an attribute of 08h and no other cell has one.
void FillCharacters(int rows, uint8_t attr) {
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= 80; ++column) {
      emulated::PutCell(column, row, static_cast<uint8_t>('!' + (row * 7 + column) % 90), attr);
    }
  }
}

// Whether the box (left, top)-(right, bottom) reads as `box` on screen, in `attr`.
bool BoxIs(const BoxPieces& box, int left, int top, int right, int bottom, uint8_t attr) {
  auto at = [attr](int column, int row, uint8_t ch) {
    return CharAt(column, row) == ch && emulated::AttrAt(column, row) == attr;
  };
  bool ok = at(left, top, box.TopLeft) && at(right, top, box.TopRight) &&
            at(left, bottom, box.BottomLeft) && at(right, bottom, box.BottomRight);
  for (int column = left + 1; column < right; ++column) {
    ok = ok && at(column, top, box.Horizontal) && at(column, bottom, box.Horizontal);
  }
  for (int row = top + 1; row < bottom; ++row) {
    ok = ok && at(left, row, box.Vertical) && at(right, row, box.Vertical);
  }
  return ok;
}

TEST_F(WindowStackTest, OpenAndCloseGiveBackTheScreenAndTheConsole) {
  struct Case {
    const char* what;
    uint8_t mode, rows;
    uint8_t windowAttr;  // slots 4 and 5 of the colour scheme
  } cases[] = {
      {"colour, 25 rows", 3, 25, 0x30},  // black on cyan
      {"colour, 50 rows", 3, 50, 0x30},
      {"monochrome", 7, 25, 0x70},  // black on light grey
  };
  for (const Case& c : cases) {
    emulated::PowerOn(c.mode, c.rows);
    InitScreen();
    FillPattern(c.rows);
    const auto before = ScreenCells(c.rows);
    SetWindow(3, 2, 70, 20);
    MoveCursor(7, 4);
    SetTextColour(Yellow);
    SetBackground(Green);
    const WindowWords window = ConsoleWindow;

    OpenWindow(10, 5, 40, 12, WindowFg(), WindowBg());
    EXPECT_EQ(OpenWindowCount(), 1) << c.what;
    EXPECT_TRUE(BoxIs(DoubleBox, 10, 5, 40, 12, c.windowAttr)) << c.what;
    for (int row = 6; row <= 11; ++row) {
      EXPECT_EQ(RowText(row, 11, 39), std::string(29, ' ')) << c.what << ", row " << row;
      EXPECT_EQ(RowAttrs(row, 11, 39), std::vector<uint8_t>(29, c.windowAttr)) << c.what;
    }
    // The text area is the console window, the cursor at its top-left cell.
    EXPECT_EQ(WindowLeft(), 12) << c.what;
    EXPECT_EQ(WindowTop(), 6) << c.what;
    EXPECT_EQ(WindowRight(), 38) << c.what;
    EXPECT_EQ(WindowBottom(), 11) << c.what;
    EXPECT_EQ(emulated::CursorScreenColumn(), 12) << c.what;
    EXPECT_EQ(emulated::CursorScreenRow(), 6) << c.what;
    EXPECT_EQ(CurrentAttr, c.windowAttr) << c.what;
    WriteAt(2, 3, "inside");
    EXPECT_EQ(RowText(8, 13, 18), "inside") << c.what;

    CloseWindow();
    EXPECT_EQ(OpenWindowCount(), 0) << c.what;
    EXPECT_EQ(ScreenCells(c.rows), before) << c.what;
    EXPECT_EQ(ConsoleWindow.UpperLeft, window.UpperLeft) << c.what;
    EXPECT_EQ(ConsoleWindow.LowerRight, window.LowerRight) << c.what;
    EXPECT_EQ(CursorColumn(), 7) << c.what;
    EXPECT_EQ(CursorRow(), 4) << c.what;
    EXPECT_EQ(CurrentAttr, 0x2E) << c.what;
    EXPECT_EQ(emulated::LiveBlocks(), 0u) << c.what;
  }
}

using Cells = std::set<std::pair<int, int>>;  // (column, row)

Cells Strip(int fromColumn, int toColumn, int fromRow, int toRow) {
  Cells cells;
  for (int row = fromRow; row <= toRow; ++row) {
    for (int column = fromColumn; column <= toColumn; ++column)
      cells.insert({column, row});
  }
  return cells;
}

Cells operator+(Cells a, const Cells& b) {
  a.insert(b.begin(), b.end());
  return a;
}

TEST_F(WindowStackTest, TheSavedAreaAndTheShadowStrips) {
  struct Case {
    const char* what;
    uint8_t rows;
    uint8_t left, top, right, bottom;
    uint16_t savedBytes;  // the saved area, from the heap block taken for it
    Cells shadow;
  } cases[] = {
      {"25 rows", 25, 10, 5, 40, 12, 33 * 2 * 9, Strip(41, 42, 6, 13) + Strip(12, 42, 13, 13)},
      {"50 rows", 50, 10, 5, 40, 12, 33 * 2 * 9, Strip(41, 41, 6, 13) + Strip(11, 41, 13, 13)},
      // The narrow shadow starts at 30 rows.
      {"29 rows", 29, 10, 5, 40, 12, 33 * 2 * 9, Strip(41, 42, 6, 13) + Strip(12, 42, 13, 13)},
      {"30 rows", 30, 10, 5, 40, 12, 33 * 2 * 9, Strip(41, 41, 6, 13) + Strip(11, 41, 13, 13)},
      {"right side 80, 25 rows", 25, 60, 5, 80, 12, 21 * 2 * 9, Strip(62, 80, 13, 13)},
      {"right side 80, 50 rows", 50, 60, 5, 80, 12, 21 * 2 * 9, Strip(61, 80, 13, 13)},
      {"right side 79, 25 rows", 25, 60, 5, 79, 12, 21 * 2 * 9,
       Strip(80, 80, 6, 13) + Strip(62, 80, 13, 13)},
      {"right side 79, 50 rows", 50, 60, 5, 79, 12, 21 * 2 * 9,
       Strip(80, 80, 6, 13) + Strip(61, 79, 13, 13)},
      {"bottom on the row above the last", 25, 10, 20, 40, 24, 33 * 2 * 5, Strip(41, 42, 21, 24)},
      {"bottom on the row above the last, 50 rows", 50, 10, 45, 40, 49, 33 * 2 * 5,
       Strip(41, 41, 46, 49)},
      {"one row higher", 25, 10, 19, 40, 23, 33 * 2 * 6,
       Strip(41, 42, 20, 24) + Strip(12, 42, 24, 24)},
  };
  for (const Case& c : cases) {
    emulated::PowerOn(3, c.rows);
    InitScreen();
    FillCharacters(c.rows, 0x17);
    const auto before = ScreenCells(c.rows);
    OpenWindow(c.left, c.top, c.right, c.bottom, WindowFg(), WindowBg());
    EXPECT_EQ(LiveBlockSizes(), std::vector<uint16_t>{c.savedBytes}) << c.what;
    const auto open = ScreenCells(c.rows);
    for (int row = 1; row <= c.rows; ++row) {
      for (int column = 1; column <= 80; ++column) {
        const size_t i = (row - 1) * 80 + column - 1;
        const bool inWindow =
            column >= c.left && column <= c.right && row >= c.top && row <= c.bottom;
        if (inWindow) continue;
        const bool shaded = c.shadow.count({column, row}) != 0;
        const uint16_t expected = shaded ? (before[i] & 0xFF) | DarkGreyOnBlack << 8 : before[i];
        ASSERT_EQ(open[i], expected) << c.what << ": cell " << column << "," << row
                                     << (shaded ? " should be shaded" : " should be untouched");
      }
    }
    CloseWindow();
    EXPECT_EQ(ScreenCells(c.rows), before) << c.what;
  }
}

TEST_F(WindowStackTest, TheColourRuleForRedOrBrownOnRedOrBrown) {
  struct Case {
    uint8_t fg, bg;
    uint8_t attr;
  } cases[] = {
      {Red, Brown, 0x6F},    {Brown, Red, 0x4F},    {Red, Red, 0x4F},      {Brown, Brown, 0x6F},
      {LightRed, Red, 0x4C}, {Red, LightRed, 0x4F}, {Brown, Yellow, 0x6F}, {Red, Cyan, 0x34},
      {Magenta, Red, 0x45},  {Yellow, Brown, 0x6E}, {Black, Cyan, 0x30},
  };
  for (const Case& c : cases) {
    emulated::PowerOn();
    InitScreen();
    OpenWindow(10, 5, 40, 12, c.fg, c.bg);
    EXPECT_EQ(emulated::AttrAt(10, 5), c.attr) << int(c.fg) << " on " << int(c.bg) << ": box";
    EXPECT_EQ(emulated::AttrAt(20, 8), c.attr) << int(c.fg) << " on " << int(c.bg) << ": inside";
    CloseWindow();
  }
}

TEST_F(WindowStackTest, ABlinkingAttributeComesBackWithoutBlink) {
  InitScreen();
  CurrentAttr = 0x9E;  // blinking yellow on blue
  OpenWindow(10, 5, 40, 12, WindowFg(), WindowBg());
  CloseWindow();
  EXPECT_EQ(CurrentAttr, 0x1E);
  WriteText("x");
  EXPECT_EQ(emulated::AttrAt(1, 1), 0x1E);
}

TEST_F(WindowStackTest, TheWindowBelowIsRelinedInItsOwnColours) {
  InitScreen();
  FillPattern(25);
  OpenWindow(5, 3, 45, 14, White, Blue);  // A
  WriteAt(1, 1, "in A");
  SetTextColour(Yellow);  // the host's colour of the moment is not A's box colour
  WriteAt(1, 9, "last row of A, long enough to reach under B");
  const auto aOnTop = ScreenCells(25);
  const WindowWords aWindow = ConsoleWindow;
  const uint8_t aColumn = CursorColumn(), aRow = CursorRow();

  OpenWindow(30, 8, 70, 20, WindowFg(), WindowBg());  // B, over A's lower right
  EXPECT_TRUE(BoxIs(DoubleBox, 30, 8, 70, 20, 0x30));
  // What shows of A's box is single-lined, white on blue.
  EXPECT_EQ(CharAt(5, 3), SingleBox.TopLeft);
  EXPECT_EQ(CharAt(45, 3), SingleBox.TopRight);
  EXPECT_EQ(CharAt(5, 14), SingleBox.BottomLeft);
  EXPECT_EQ(CharAt(45, 7), SingleBox.Vertical);
  EXPECT_EQ(CharAt(29, 14), SingleBox.Horizontal);
  EXPECT_EQ(RowAttrs(3, 5, 45), std::vector<uint8_t>(41, 0x1F));
  EXPECT_EQ(RowAttrs(14, 5, 29), std::vector<uint8_t>(25, 0x1F));
  // Text inside A is left as it was.
  EXPECT_EQ(RowText(4, 7, 10), "in A");
  EXPECT_EQ(emulated::AttrAt(7, 12), 0x1E);

  CloseWindow();
  // A is on top again: double-lined, and every cell as when A was on top.
  EXPECT_TRUE(BoxIs(DoubleBox, 5, 3, 45, 14, 0x1F));
  EXPECT_EQ(ScreenCells(25), aOnTop);
  EXPECT_EQ(ConsoleWindow.UpperLeft, aWindow.UpperLeft);
  EXPECT_EQ(ConsoleWindow.LowerRight, aWindow.LowerRight);
  EXPECT_EQ(CursorColumn(), aColumn);
  EXPECT_EQ(CursorRow(), aRow);
  EXPECT_EQ(CurrentAttr, 0x1E);
  CloseWindow();
}

TEST_F(WindowStackTest, ClosingRelinesOnlyTheWindowNowOnTop) {
  // B covers A's lower right and C covers B. Closing C gives B its double
  // box back and leaves A single-lined; closing B puts back A's corner as it
  // was saved, single, and then relines all of A double.
  InitScreen();
  OpenWindow(5, 3, 45, 14, White, Blue);      // A
  OpenWindow(30, 8, 70, 20, Black, Cyan);     // B, over A's bottom-right corner
  OpenWindow(20, 6, 75, 22, White, Magenta);  // C, over all of B
  CloseWindow();
  EXPECT_TRUE(BoxIs(DoubleBox, 30, 8, 70, 20, 0x30));
  EXPECT_EQ(CharAt(5, 3), SingleBox.TopLeft);
  CloseWindow();
  EXPECT_EQ(CharAt(45, 14), DoubleBox.BottomRight);
  EXPECT_TRUE(BoxIs(DoubleBox, 5, 3, 45, 14, 0x1F));
  CloseWindow();
  EXPECT_EQ(emulated::LiveBlocks(), 0u);
}

TEST_F(WindowStackTest, NineNestedWindowsOpenAndCloseInReverseOrder) {
  InitScreen();
  FillPattern(25);
  const auto before = ScreenCells(25);
  for (uint8_t n = 1; n <= WindowStackDepth; ++n) {
    OpenWindow(2 * n, n, 30 + 4 * n, 8 + n, n % 8, (n + 3) % 8);
    WriteNumber(n);
    EXPECT_EQ(OpenWindowCount(), n);
    if (n > 1) {
      const uint8_t below = n - 1;
      EXPECT_EQ(CharAt(2 * below, below), SingleBox.TopLeft) << "window " << int(below);
    }
  }
  EXPECT_EQ(emulated::LiveBlocks(), 9u);
  for (uint8_t n = WindowStackDepth; n >= 1; --n) {
    CloseWindow();
    if (n > 1) {
      const uint8_t top = n - 1;
      EXPECT_EQ(CharAt(2 * top, top), DoubleBox.TopLeft) << "window " << int(top);
      EXPECT_EQ(WindowLeft(), 2 * top + 2) << "window " << int(top);
    }
  }
  EXPECT_EQ(OpenWindowCount(), 0);
  EXPECT_EQ(ScreenCells(25), before);
  EXPECT_EQ(emulated::LiveBlocks(), 0u);
}

TEST_F(WindowStackTest, AWindowInTheBottomRightCornerDoesNotScroll) {
  InitScreen();
  FillPattern(25);
  const auto before = ScreenCells(25);
  OpenWindow(60, 18, 80, 25, WindowFg(), WindowBg());
  EXPECT_TRUE(BoxIs(DoubleBox, 60, 18, 80, 25, 0x30));
  EXPECT_EQ(ScreenCells(25)[0], before[0]);
  EXPECT_EQ(ScreenCells(25)[16 * 80 + 79], before[16 * 80 + 79]);
  CloseWindow();
  EXPECT_EQ(ScreenCells(25), before);
}

TEST_F(WindowStackTest, RestoreScreenClosesEverythingAndGivesBackTheStart) {
  emulated::PutCell(1, 1, ' ', 0x2F);  // the attribute found at start
  ProgramStart();
  InitScreen();
  for (uint8_t n = 1; n <= 3; ++n)
    OpenWindow(5 * n, 2 * n, 40 + 5 * n, 10 + 2 * n, Black, Cyan);
  RestoreScreen();
  EXPECT_EQ(OpenWindowCount(), 0);
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(RowText(row), std::string(80, ' ')) << "row " << row;
    EXPECT_EQ(RowAttrs(row), std::vector<uint8_t>(80, 0x2F)) << "row " << row;
  }
  EXPECT_EQ(CurrentAttr, 0x2F);
  EXPECT_TRUE(emulated::CursorVisible());
  EXPECT_EQ(emulated::CursorStartLine(), 6);
  EXPECT_EQ(emulated::CursorEndLine(), 7);
  EXPECT_EQ(emulated::LiveBlocks(), 0u);
}

TEST_F(WindowStackTest, BeforeInitScreenAWindowStillComesAndGoesCleanly) {
  // ScreenRows is still 0: the whole-screen window cannot be set, but the
  // console's start-up window is the whole screen, and no shadow goes below.
  FillPattern(25);
  const auto before = ScreenCells(25);
  OpenWindow(10, 5, 40, 12, Black, Cyan);
  EXPECT_TRUE(BoxIs(DoubleBox, 10, 5, 40, 12, 0x30));
  CloseWindow();
  EXPECT_EQ(ScreenCells(25), before);
  EXPECT_EQ(emulated::LiveBlocks(), 0u);
}

TEST_F(WindowStackDeathTest, ATenthWindowIsFatal) {
  for (uint8_t rows : {25, 50}) {
    const auto tenthOpen = [rows] {
      emulated::PowerOn(3, rows);
      InitScreen();
      FillPattern(rows);
      for (uint8_t n = 1; n <= 9; ++n)
        OpenWindow(n, n, 40 + n, 10 + n, Black, Cyan);
      testing::ReportRowAtExit(rows - 1);
      testing::ReportPauseAtExit();
      OpenWindow(30, 12, 60, 18, Black, Cyan);
    };
    EXPECT_EXIT(tenthOpen(), ::testing::ExitedWithCode(9),
                testing::ReportRow(rows - 1, "OpenWindow virhe. OpenWindowInd = 10"));
    // Before any screen change of its own: nothing saved, no frame re-lined.
    EXPECT_EXIT(tenthOpen(), ::testing::ExitedWithCode(9),
                std::string(testing::OneSecondPause) + ", 9 blocks live");
  }
}

TEST_F(WindowStackDeathTest, ACloseWithNoWindowOpenIsFatal) {
  const auto closeTooMany = [] {
    InitScreen();
    FillPattern(25);
    OpenWindow(10, 5, 40, 12, Black, Cyan);
    CloseWindow();
    testing::ReportRowAtExit(24);
    testing::ReportPauseAtExit();
    CloseWindow();
  };
  EXPECT_EXIT(closeTooMany(), ::testing::ExitedWithCode(9),
              testing::ReportRow(24, "CloseWindow virhe. OpenWindowInd = 0"));
  EXPECT_EXIT(closeTooMany(), ::testing::ExitedWithCode(9),
              std::string(testing::OneSecondPause) + ", 0 blocks live");
}

}  // namespace
}  // namespace textwin
