/*
 * Saves rectangles of the screen, overwrites them and restores them, comparing cells and counting
 * the heap blocks held. SaveArea and RestoreArea work as a stack: a save takes one block, and a
 * restore gives back the latest save and frees its block. The usual course is a pattern, a copy of
 * its cells, a save, Scribble over everything, then a restore, so a cell not copied back shows as
 * a scribble. The death tests run the fatal calls in a child process and check how it ends.
 */
#include <textwin/windows/save_stack.h>

#include <textwin/screen/console.h>
#include <textwin/screen/screen.h>

#include "support/machine_test.h"
#include "windows/exit_report.h"

namespace textwin {
namespace {

using emulated::LiveBlockSizes;
using testing::FillPattern;
using testing::MachineTest;
using testing::ScreenCells;

using SaveStackTest = MachineTest;
using SaveStackDeathTest = MachineTest;

// Overwrites every cell with something that matches no pattern cell.
void Scribble(int rows) {
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= 80; ++column)
      emulated::PutCell(column, row, '#', 0x4E);
  }
}

TEST_F(SaveStackTest, TheWholeScreenComesBackCellForCell) {
  for (uint8_t rows : {25, 50}) {
    emulated::PowerOn(3, rows);
    InitScreen();
    FillPattern(rows);
    const auto before = ScreenCells(rows);
    SaveArea(1, 1, 80, rows);
    // Two bytes a cell: 4000 for 25 rows, 8000 for 50.
    EXPECT_EQ(LiveBlockSizes(), std::vector<uint16_t>{static_cast<uint16_t>(80 * 2 * rows)});
    Scribble(rows);
    RestoreArea();
    EXPECT_EQ(ScreenCells(rows), before) << rows << " rows";
    EXPECT_EQ(emulated::CharAt(80, rows), before.back() & 0xFF) << "bottom-right cell";
    EXPECT_EQ(emulated::LiveBlocks(), 0u);
  }
}

TEST_F(SaveStackTest, RectanglesTakeTheirSizeAndGiveBackOnlyThemselves) {
  // The last case is a box from column 10 to 40 and row 5 to 12 with two columns and one row added
  // for its shadow: 33 columns of 2 bytes in 9 rows, 594 bytes.
  struct Case {
    const char* what;
    uint8_t left, top, right, bottom;
    uint16_t bytes;
  } cases[] = {
      {"one cell", 17, 9, 17, 9, 2},
      {"one row", 1, 25, 80, 25, 160},
      {"one column at the right edge", 80, 1, 80, 25, 50},
      {"a window and its shadow", 10, 5, 42, 13, 33 * 2 * 9},
  };
  for (const Case& c : cases) {
    emulated::PowerOn();
    InitScreen();
    FillPattern(25);
    const auto pattern = ScreenCells(25);
    SaveArea(c.left, c.top, c.right, c.bottom);
    EXPECT_EQ(LiveBlockSizes(), std::vector<uint16_t>{c.bytes}) << c.what;
    Scribble(25);
    RestoreArea();
    EXPECT_EQ(emulated::LiveBlocks(), 0u) << c.what;
    for (int row = 1; row <= 25; ++row) {
      for (int column = 1; column <= 80; ++column) {
        const bool inside =
            column >= c.left && column <= c.right && row >= c.top && row <= c.bottom;
        const uint16_t cell = emulated::AttrAt(column, row) << 8 | emulated::CharAt(column, row);
        // 4E23h is Scribble's cell: attribute 4Eh in the high byte, the character '#', 23h, in the
        // low.
        const uint16_t expected = inside ? pattern[(row - 1) * 80 + column - 1] : 0x4E23;
        ASSERT_EQ(cell, expected) << c.what << " at " << column << "," << row;
      }
    }
  }
}

TEST_F(SaveStackTest, NestedSavesComeBackInReverseOrder) {
  InitScreen();
  FillPattern(25);
  const auto whenASaved = ScreenCells(25);
  SaveArea(5, 3, 50, 15);  // A
  Scribble(25);
  emulated::PutCell(30, 10, 'B', 0x71);
  const auto whenBSaved = ScreenCells(25);
  SaveArea(20, 8, 70, 20);  // B, over part of A
  // Covers B's rectangle exactly, so after the first restore the whole screen must match, with the
  // letter at (30, 10) back.
  for (int row = 8; row <= 20; ++row) {
    for (int column = 20; column <= 70; ++column)
      emulated::PutCell(column, row, '.', 0x02);
  }
  RestoreArea();
  EXPECT_EQ(ScreenCells(25), whenBSaved);
  RestoreArea();
  // A's rectangle is back as it was; outside it, the scribbles stay.
  EXPECT_EQ(emulated::CharAt(5, 3), whenASaved[2 * 80 + 4] & 0xFF);
  EXPECT_EQ(emulated::AttrAt(50, 15), whenASaved[14 * 80 + 49] >> 8);
  // This cell lies in both rectangles: the first restore brought back the letter, the second the
  // pattern from before it.
  EXPECT_EQ(emulated::CharAt(30, 10), whenASaved[9 * 80 + 29] & 0xFF);
  EXPECT_EQ(emulated::CharAt(51, 15), '#');
  EXPECT_EQ(emulated::CharAt(70, 20), '#');
  EXPECT_EQ(emulated::LiveBlocks(), 0u);
}

TEST_F(SaveStackTest, EmptyRectanglesTakeAnEntryAndCopyNothing) {
  // Left well past Right would wrap the row size to nearly 64 KiB; it is empty
  // instead, like Top below Bottom, and the stack stays balanced.
  struct Case {
    // From 60 to 40 is -19 columns, or -38 bytes, which as 16 bits would read 65498.
    const char* what;
    uint8_t left, top, right, bottom;
  } cases[] = {{"left just past right", 41, 5, 40, 12},
               {"left well past right", 60, 5, 40, 12},
               {"top below bottom", 10, 13, 40, 12}};
  for (const Case& c : cases) {
    emulated::PowerOn();
    InitScreen();
    FillPattern(25);
    SaveArea(1, 1, 80, 25);
    Scribble(25);
    SaveArea(c.left, c.top, c.right, c.bottom);
    // An empty save holds a block of its own, beside the one for the whole screen.
    EXPECT_EQ(emulated::LiveBlocks(), 2u) << c.what;
    // Written after the empty save, so a restore that copied even this corner cell would wipe it
    // out.
    emulated::PutCell(c.left, c.top, 'x', 0x0F);
    const auto afterEmptySave = ScreenCells(25);
    RestoreArea();
    EXPECT_EQ(ScreenCells(25), afterEmptySave) << c.what;
    EXPECT_EQ(emulated::LiveBlocks(), 1u) << c.what;
    FillPattern(25);
    // FillPattern writes the same cells each time, so this is also what the first SaveArea took.
    const auto pattern = ScreenCells(25);
    Scribble(25);
    RestoreArea();  // the whole screen, the entry below the empty one
    EXPECT_EQ(ScreenCells(25), pattern) << c.what;
    EXPECT_EQ(emulated::LiveBlocks(), 0u) << c.what;
  }
}

TEST_F(SaveStackTest, MonochromeScreensCopyThroughB000) {
  emulated::PowerOn(7);
  InitScreen();
  FillPattern(25);  // the mode-7 buffer
  const auto pattern = ScreenCells(25);
  // Fills the 4000 bytes of the colour buffer with a marker; its first and last words must still
  // hold it after the save and restore.
  for (uint16_t offset = 0; offset < 4000; offset += 2)
    pc::PokeWord(0xB800, offset, 0x1E41);
  SaveArea(1, 1, 80, 25);
  Scribble(25);
  RestoreArea();
  EXPECT_EQ(ScreenCells(25), pattern);
  EXPECT_EQ(pc::PeekWord(0xB800, 0), 0x1E41);
  EXPECT_EQ(pc::PeekWord(0xB800, 3998), 0x1E41);
}

TEST_F(SaveStackTest, TheConsoleAndCursorPlayNoPart) {
  InitScreen();
  FillPattern(25);
  SetWindow(30, 10, 40, 12);
  MoveCursor(3, 2);
  const WindowWords window = ConsoleWindow;
  const uint8_t attr = CurrentAttr;
  const auto pattern = ScreenCells(25);
  SaveArea(1, 1, 20, 5);  // outside the console window
  Scribble(25);
  RestoreArea();
  EXPECT_EQ(ScreenCells(25)[0], pattern[0]);
  EXPECT_EQ(ScreenCells(25)[4 * 80 + 19], pattern[4 * 80 + 19]);
  EXPECT_EQ(ConsoleWindow.UpperLeft, window.UpperLeft);
  EXPECT_EQ(ConsoleWindow.LowerRight, window.LowerRight);
  EXPECT_EQ(CurrentAttr, attr);
  // Column 3 in a window that begins at column 30 is 32, and row 2 counted from row 10 is 11:
  // where MoveCursor left it.
  EXPECT_EQ(emulated::CursorScreenColumn(), 32);
  EXPECT_EQ(emulated::CursorScreenRow(), 11);
}

TEST_F(SaveStackTest, NineSavesFitAndComeBack) {
  InitScreen();
  FillPattern(25);
  const auto pattern = ScreenCells(25);
  for (uint8_t i = 1; i <= SaveStackDepth; ++i) {
    SaveArea(i, i, 80 - i, 25 - i);
    // The digit goes on the saved corner, which the next, smaller rectangle does not reach, so
    // each restore has to take away its own digit.
    emulated::PutCell(i, i, '0' + i, 0x70);
  }
  EXPECT_EQ(emulated::LiveBlocks(), 9u);
  for (uint8_t i = 1; i <= SaveStackDepth; ++i)
    RestoreArea();
  EXPECT_EQ(ScreenCells(25), pattern);
  EXPECT_EQ(emulated::LiveBlocks(), 0u);
}

TEST_F(SaveStackDeathTest, ATenthSaveIsFatal) {
  for (uint8_t rows : {25, 50}) {
    const auto tenthSave = [rows] {
      emulated::PowerOn(3, rows);
      InitScreen();
      FillPattern(rows);
      for (int i = 0; i < 9; ++i)
        SaveArea(1, 1, 80, rows);
      testing::ReportRowAtExit(rows);
      // Called right before the fatal save, since the pause is counted from here.
      testing::ReportPauseAtExit();
      SaveArea(1, 1, 80, rows);
    };
    // Each EXPECT_EXIT matches one pattern, so the scenario runs anew for each: first for the
    // report row, then for the pause and the blocks.
    EXPECT_EXIT(tenthSave(), ::testing::ExitedWithCode(9),
                testing::ReportRow(rows, "Ikkunan tallennus virhe. IkkunaInd = 10"));
    // Nothing was taken for the tenth.
    EXPECT_EXIT(tenthSave(), ::testing::ExitedWithCode(9),
                std::string(testing::OneSecondPause) + ", 9 blocks live");
  }
}

TEST_F(SaveStackDeathTest, ARestoreWithNothingSavedIsFatal) {
  const auto emptyRestore = [] {
    InitScreen();
    FillPattern(25);
    SaveArea(1, 1, 10, 10);
    // One save and its restore come first, so the stack is empty after use rather than never used.
    RestoreArea();
    testing::ReportRowAtExit(25);
    testing::ReportPauseAtExit();
    RestoreArea();
  };
  EXPECT_EXIT(emptyRestore(), ::testing::ExitedWithCode(9),
              testing::ReportRow(25, "Ikkunan palautus virhe. IkkunaInd = 0"));
  EXPECT_EXIT(emptyRestore(), ::testing::ExitedWithCode(9),
              std::string(testing::OneSecondPause) + ", 0 blocks live");
}

TEST_F(SaveStackDeathTest, RunningOutOfMemoryEndsTheProgram) {
  // The heap is filled at the seam, so the block for the save cannot be had;
  // the save must end the program rather than copy through segment 0.
  const auto saveWithNoMemory = [] {
    InitScreen();
    // Large blocks take most of the heap quickly and 16-byte ones the remainder, until Allocate
    // returns 0, so the 4000 bytes cannot be found.
    while (pc::Allocate(0xFFF0) != 0) {
    }
    while (pc::Allocate(16) != 0) {
    }
    SaveArea(1, 1, 80, 25);
  };
  EXPECT_EXIT(saveWithNoMemory(), ::testing::ExitedWithCode(9), "");
}

}  // namespace
}  // namespace textwin
