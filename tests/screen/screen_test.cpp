/*
 * Checks screen set-up, cursor shape, window-relative writing and number formatting against the
 * emulated machine's cells and cursor lines. The fixture powers on a colour machine before each
 * test; tests of other displays power on again, and InitScreen comes before any use of the window
 * or cursor.
 */
#include <textwin/screen/screen.h>
#include <textwin/start.h>

#include <textwin/screen/colour_scheme.h>
#include <textwin/screen/console.h>

#include "support/machine_test.h"

namespace textwin {
namespace {

using emulated::RowText;
using testing::MachineTest;

using ScreenTest = MachineTest;

TEST_F(ScreenTest, InitScreenOnAColourScreen) {
  testing::FillPattern(25);
  // Replaces the attribute FillPattern left here, 1 * 80 + 1 = 0x51.
  emulated::PutCell(1, 1, 'x', 0x2F);  // the attribute under the cursor at start
  ProgramStart();
  InitScreen();
  EXPECT_EQ(OrigAttr, 0x2F);
  EXPECT_EQ(ScreenRows, 25);
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(RowText(row), std::string(80, ' ')) << "row " << row;
    EXPECT_EQ(testing::RowAttrs(row), std::vector<uint8_t>(80, 0x17)) << "row " << row;
  }
  EXPECT_FALSE(emulated::CursorVisible());
  EXPECT_EQ(CursorStart, 6);
  EXPECT_EQ(CursorEnd, 7);
}

TEST_F(ScreenTest, InitScreenOnAMonochromeScreen) {
  emulated::PowerOn(7);
  InitScreen();
  EXPECT_EQ(emulated::AttrAt(1, 1), 0x07);  // light grey on black
  EXPECT_EQ(emulated::AttrAt(80, 25), 0x07);
  EXPECT_EQ(CursorStart, 11);
  EXPECT_EQ(CursorEnd, 12);
  EXPECT_FALSE(emulated::CursorVisible());
}

TEST_F(ScreenTest, InitScreenOnTallScreens) {
  for (uint8_t rows : {43, 50}) {
    emulated::PowerOn(3, rows);
    InitScreen();
    EXPECT_EQ(ScreenRows, rows);
    EXPECT_EQ(emulated::AttrAt(80, rows), 0x17);
    SetWindow(1, 1, 80, rows);
    EXPECT_EQ(WindowBottom(), rows);
  }
}

TEST_F(ScreenTest, HideThenShowGivesBackTheStartUpShape) {
  pc::SetCursorShape(3, 9);
  InitScreen();
  // Bit 5 of the start line turns the cursor off; the end line keeps its 9.
  EXPECT_EQ(emulated::CursorStartLine(), 0x20);
  EXPECT_EQ(emulated::CursorEndLine(), 9);
  ShowCursor();
  EXPECT_EQ(emulated::CursorStartLine(), 3);
  EXPECT_EQ(emulated::CursorEndLine(), 9);
  HideCursor();
  ShowCursor();
  EXPECT_EQ(emulated::CursorStartLine(), 3);
}

TEST_F(ScreenTest, WriteAtAPositionOfTheWindow) {
  InitScreen();
  SetWindow(10, 5, 40, 12);
  // Window positions count from 1: column 10 + 3 - 1 = 12, row 5 + 2 - 1 = 6.
  WriteAt(3, 2, "here");
  EXPECT_EQ(RowText(6, 12, 15), "here");
  EXPECT_EQ(emulated::AttrAt(12, 6), 0x17);
}

TEST_F(ScreenTest, WriteAtOutsideTheWindowWritesAtTheCursor) {
  InitScreen();
  SetWindow(10, 5, 40, 12);
  MoveCursor(5, 3);
  WriteAt(1, 9, "lost");  // row 9 of an eight-row window
  EXPECT_EQ(RowText(7, 14, 17), "lost");
  // Row 9 would have landed on screen row 5 + 9 - 1 = 13, just below the window.
  EXPECT_EQ(RowText(13, 10, 13), "    ");
}

// The edge case is -32768, whose positive counterpart does not fit in int16_t.
TEST_F(ScreenTest, IntToStrOverTheWholeRange) {
  struct Case {
    int16_t value;
    const char* text;
  } cases[] = {{0, "0"},       {7, "7"},         {-1, "-1"},
               {1000, "1000"}, {32767, "32767"}, {-32768, "-32768"}};
  for (const Case& c : cases)
    EXPECT_EQ(IntToStr(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace textwin
