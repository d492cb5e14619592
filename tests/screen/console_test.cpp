/*
 * Drives the console's writing, window, cursor, colour and key calls on the emulated PC and
 * compares the resulting cells and cursor with what is expected. The calls share ConsoleWindow,
 * which holds the window's corners counted from zero, and CurrentAttr, which colours what is
 * written or cleared. SetWindow takes screen positions counted from one, while MoveCursor and the
 * cursor readings count from the window's own corner. SetWindow also homes the cursor, so a test
 * sets the window first, then moves the cursor, then writes.
 */
#include <textwin/screen/console.h>

#include <string>

#include "support/machine_test.h"

namespace textwin {
namespace {

using emulated::CharAt;
using emulated::RowText;
using testing::MachineTest;
using testing::RowAttrs;

using ConsoleTest = MachineTest;

TEST_F(ConsoleTest, StartsWithTheWholeScreenAndTheAttributeUnderTheCursor) {
  emulated::PowerOn(3, 50);
  EXPECT_EQ(ConsoleWindow.UpperLeft, 0x0000);
  // Each corner is a word with the row in the high byte and the column in the low byte, both from
  // zero: row 49, column 79 is 314Fh.
  EXPECT_EQ(ConsoleWindow.LowerRight, 49 << 8 | 79);
  EXPECT_EQ(CurrentAttr, 0x07);
}

TEST_F(ConsoleTest, WritesWrapAtTheRightEdgeAndScrollAtTheBottomRight) {
  SetWindow(11, 6, 15, 7);  // five columns, two rows
  WriteText("abcdefghij");
  // The tenth character fills the bottom-right cell: the window scrolls.
  EXPECT_EQ(RowText(6, 11, 15), "fghij");
  EXPECT_EQ(RowText(7, 11, 15), "     ");
  EXPECT_EQ(CursorColumn(), 1);
  EXPECT_EQ(CursorRow(), 2);
  // Outside the window nothing moved.
  EXPECT_EQ(RowText(6, 10, 10), " ");
  EXPECT_EQ(RowText(6, 16, 16), " ");
  EXPECT_EQ(RowText(5, 11, 15), "     ");
}

TEST_F(ConsoleTest, BiosWriteAtTheBottomRightNeverScrolls) {
  SetWindow(11, 6, 15, 7);
  WriteText("abcdefghi");
  EXPECT_EQ(CursorColumn(), 5);
  // This writes at the cursor without moving it. The cursor stays on the last cell, so nothing
  // triggers the scroll that WriteText would cause with the same character.
  pc::WriteCells('j', CurrentAttr, 1);
  EXPECT_EQ(RowText(6, 11, 15), "abcde");
  EXPECT_EQ(RowText(7, 11, 15), "fghij");
  EXPECT_EQ(CursorColumn(), 5);
  EXPECT_EQ(CursorRow(), 2);
}

TEST_F(ConsoleTest, AFullTextIsWrittenToItsLastCharacter) {
  std::string full(254, 'a');
  full += 'z';
  WriteText(full.c_str());
  // 255 characters fill three rows of 80, which is 240, and leave 15 for row 4: fourteen 'a' and
  // the final 'z'.
  EXPECT_EQ(RowText(4, 1, 15), std::string(14, 'a') + "z");
  EXPECT_EQ(CharAt(16, 4), ' ');
  EXPECT_EQ(CursorColumn(), 16);
  EXPECT_EQ(CursorRow(), 4);
}

TEST_F(ConsoleTest, InvalidWindowsChangeNothing) {
  SetWindow(10, 5, 40, 12);
  MoveCursor(3, 4);
  const WindowWords before = ConsoleWindow;
  struct Case {
    const char* what;
    uint8_t left, top, right, bottom;
  } cases[] = {
      {"left beyond right", 41, 5, 40, 12}, {"top below bottom", 10, 13, 40, 12},
      {"column 0", 0, 5, 40, 12},           {"row 0", 10, 0, 40, 12},
      {"right past 80", 10, 5, 81, 12},     {"bottom past the screen", 10, 5, 40, 26},
  };
  // Both functions must refuse the same windows, and a refusal must leave the window and the
  // cursor as they were.
  for (const auto set : {SetWindow, SetWindowKeepingCursor}) {
    for (const Case& c : cases) {
      set(c.left, c.top, c.right, c.bottom);
      EXPECT_EQ(ConsoleWindow.UpperLeft, before.UpperLeft) << c.what;
      EXPECT_EQ(ConsoleWindow.LowerRight, before.LowerRight) << c.what;
      EXPECT_EQ(CursorColumn(), 3) << c.what;
      EXPECT_EQ(CursorRow(), 4) << c.what;
    }
  }
}

TEST_F(ConsoleTest, AWindowSetKeepingTheCursorLeavesItOnTheScreen) {
  SetWindow(10, 5, 40, 12);
  MoveCursor(3, 4);  // screen column 12, row 8
  // The cursor's screen column 12 lies left of the new window, which starts at 20; it still stays
  // there.
  SetWindowKeepingCursor(20, 2, 60, 20);
  EXPECT_EQ(WindowLeft(), 20);
  EXPECT_EQ(WindowTop(), 2);
  EXPECT_EQ(WindowRight(), 60);
  EXPECT_EQ(WindowBottom(), 20);
  EXPECT_EQ(emulated::CursorScreenColumn(), 12);
  EXPECT_EQ(emulated::CursorScreenRow(), 8);
}

TEST_F(ConsoleTest, ValidWindowPutsTheCursorTopLeft) {
  SetWindow(10, 5, 40, 12);
  EXPECT_EQ(emulated::CursorScreenColumn(), 10);
  EXPECT_EQ(emulated::CursorScreenRow(), 5);
  EXPECT_EQ(WindowLeft(), 10);
  EXPECT_EQ(WindowBottom(), 12);
}

TEST_F(ConsoleTest, CursorMovesOutsideTheWindowAreIgnored) {
  SetWindow(10, 5, 40, 12);
  MoveCursor(2, 3);
  // The window is 31 columns by 8 rows, so row 9 and column 32 are each just one past the edge.
  // The 'x' then shows the cursor still at (2, 3), screen column 11, row 7.
  MoveCursor(1, 9);   // below the window
  MoveCursor(32, 1);  // right of it
  MoveCursor(0, 1);
  WriteChar('x');
  EXPECT_EQ(CharAt(11, 7), 'x');
}

TEST_F(ConsoleTest, CursorMovesReachEveryEdgeOfTheWindow) {
  struct Case {
    const char* what;
    uint8_t column, row;
    int screenColumn, screenRow;
  } cases[] = {
      {"the top-left cell", 1, 1, 10, 5},
      {"the last column", 31, 3, 40, 7},
      {"the bottom row", 4, 8, 13, 12},
      {"the bottom-right cell", 31, 8, 40, 12},
  };
  for (const Case& c : cases) {
    SetWindow(10, 5, 40, 12);
    // SetWindow leaves the cursor at (1, 1), so without this move the top-left case would pass
    // even if the move under test did nothing.
    MoveCursor(2, 2);
    MoveCursor(c.column, c.row);
    EXPECT_EQ(emulated::CursorScreenColumn(), c.screenColumn) << c.what;
    EXPECT_EQ(emulated::CursorScreenRow(), c.screenRow) << c.what;
    EXPECT_EQ(CursorColumn(), c.column) << c.what;
    EXPECT_EQ(CursorRow(), c.row) << c.what;
  }
}

TEST_F(ConsoleTest, ClearingFillsWithBlanksInTheCurrentAttribute) {
  testing::FillPattern(25);
  SetWindow(10, 5, 12, 6);
  CurrentAttr = 0x1E;
  MoveCursor(2, 1);
  ClearToLineEnd();
  EXPECT_EQ(RowText(5, 11, 12), "  ");
  // The neighbours at columns 10 and 13 keep the pattern's attributes, which are the cell's number
  // cut to a byte: 5 * 80 + 10 is 410, kept as 154. One lies before the cursor, the other outside
  // the window.
  EXPECT_EQ(RowAttrs(5, 10, 13),
            (std::vector<uint8_t>{uint8_t(5 * 80 + 10), 0x1E, 0x1E, uint8_t(5 * 80 + 13)}));
  EXPECT_EQ(CursorColumn(), 2);
  ClearWindow();
  EXPECT_EQ(RowText(6, 10, 12), "   ");
  EXPECT_EQ(RowAttrs(6, 10, 12), (std::vector<uint8_t>(3, 0x1E)));
  EXPECT_EQ(CursorColumn(), 1);
  EXPECT_EQ(CursorRow(), 1);
}

TEST_F(ConsoleTest, ClearingAWindowThatReachesRow255Ends) {
  // Only words set by hand reach row 255; an 8-bit row count never got past it.
  ConsoleWindow = {0xFE00, 0xFF4F};  // rows 254 and 255, zero-based, full width
  CurrentAttr = 0x1E;
  ClearWindow();
  // A row takes 160 bytes, two a cell, so this is the last cell of row 255, at offset 40958.
  EXPECT_EQ(pc::PeekWord(pc::ColourVideoSegment, 255 * 160 + 79 * 2), 0x1E20);
  EXPECT_EQ(pc::PeekWord(pc::ColourVideoSegment, 254 * 160), 0x1E20);
  EXPECT_EQ(pc::ReadCursor().Row, 254);
  EXPECT_EQ(pc::ReadCursor().Column, 0);
}

TEST_F(ConsoleTest, AWindowWithoutWidthScrollsNothing) {
  // Left past right, set by hand: a write at the bottom row wraps, and the
  // scroll must not move rows of a width that wrapped to nearly 64 KiB.
  testing::FillPattern(25);
  const auto pattern = testing::ScreenCells(25);
  ConsoleWindow = {0x0A2D, 0x0C00};  // columns 45 to 0, rows 10 to 12, zero-based
  // This takes row then column, both from zero, and sets the cursor directly because the window
  // has no valid position for MoveCursor to accept.
  pc::SetCursorPosition(12, 45);
  WriteChar('x');
  auto cells = testing::ScreenCells(25);
  EXPECT_EQ(cells[12 * 80 + 45] & 0xFF, 'x');
  // Putting the pattern back in the one cell written lets the whole screen be compared, so any
  // other cell that moved would show.
  cells[12 * 80 + 45] = pattern[12 * 80 + 45];
  EXPECT_EQ(cells, pattern);
}

TEST_F(ConsoleTest, NumbersInDecimal) {
  struct Case {
    int32_t value;
    // The lowest value has no positive counterpart in 32 bits, so it tests the conversion where
    // plain negation would overflow. It is written as a subtraction because 2147483648 doesn't fit
    // an int.
    const char* shown;
  } cases[] = {{0, "0"}, {10, "10"}, {-7, "-7"}, {-2147483647 - 1, "-2147483648"}};
  for (const Case& c : cases) {
    SetWindow(1, 1, 80, 25);
    WriteNumber(c.value);
    // The bar marks where the number ends, so whatever stands after it in the row is ignored.
    WriteChar('|');
    EXPECT_EQ(RowText(1, 1, 12).substr(0, RowText(1).find('|')), c.shown);
  }
}

TEST_F(ConsoleTest, NewLineGoesToTheNextRowAndScrollsAtTheBottom) {
  SetWindow(5, 5, 9, 6);
  WriteText("ab");
  NewLine();
  WriteText("cd");
  EXPECT_EQ(RowText(6, 5, 6), "cd");
  // The cursor is already on the window's last row, so this scrolls "cd" up to row 5 and leaves
  // the cursor in row 2.
  NewLine();
  EXPECT_EQ(RowText(5, 5, 6), "cd");
  EXPECT_EQ(CursorRow(), 2);
  EXPECT_EQ(CursorColumn(), 1);
}

TEST_F(ConsoleTest, TextColourAndBackgroundRules) {
  struct Case {
    uint8_t before, colour, after;
  } textColours[] = {
      {0x17, 0x0E, 0x1E},  // foreground replaced, background kept
      {0x97, 0x02, 0x12},  // blink cleared by a plain colour
      {0x17, 0x1E, 0x9E},  // a high nibble means blink
      {0x17, 0x80, 0x90}, {0x17, 0xF4, 0x94},
  };
  for (const Case& c : textColours) {
    CurrentAttr = c.before;
    // The foreground is the colour's low four bits, the old background stays, and any higher bit
    // sets blink: F4h on 17h gives 04h + 10h + 80h = 94h.
    SetTextColour(c.colour);
    EXPECT_EQ(CurrentAttr, c.after) << "colour " << int(c.colour) << " on " << int(c.before);
  }
  Case backgrounds[] = {
      {0x07, 0x01, 0x17},
      {0x9E, 0x03, 0xBE},  // blink and foreground kept
      {0x17, 0x0C, 0x47},  // only the low three bits count
  };
  for (const Case& c : backgrounds) {
    CurrentAttr = c.before;
    // Only bits 4 to 6 change: 0Ch keeps its low three bits, 4, and turns 17h into 47h.
    SetBackground(c.colour);
    EXPECT_EQ(CurrentAttr, c.after) << "background " << int(c.colour) << " on " << int(c.before);
  }
}

TEST_F(ConsoleTest, ExtendedKeysComeAsZeroThenTheScanCode) {
  emulated::PushKey('a', 0x1E);
  emulated::PushKey(0, 0x4B);
  emulated::PushKey(13, 0x1C);
  EXPECT_EQ(ReadKey(), 'a');
  // A key without a character takes two reads, zero and then its scan code, so the three keys
  // pushed need four reads in all.
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_EQ(ReadKey(), 0x4B);
  EXPECT_EQ(ReadKey(), 13);
}

TEST_F(ConsoleTest, VideoSegmentFollowsTheMode) {
  EXPECT_EQ(VideoSegment(), 0xB800);
  emulated::PowerOn(7);
  EXPECT_EQ(VideoSegment(), 0xB000);
  WriteChar('m');
  EXPECT_EQ(pc::PeekByte(0xB000, 0), 'm');
  // The colour segment is still blank, so the write went only to the segment of the current mode.
  EXPECT_EQ(pc::PeekByte(0xB800, 0), ' ');
}

}  // namespace
}  // namespace textwin
