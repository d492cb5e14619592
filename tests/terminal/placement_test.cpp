#include <gtest/gtest.h>

#include <random>
#include <string>

#include <platform/terminal/capabilities.h>
#include <platform/terminal/pc_view.h>
#include <platform/terminal/placement.h>
#include <platform/terminal/screen_encoder.h>

#include "model_terminal.h"

namespace textwin::terminal {
namespace {

using testing::ModelTerminal;

// A cell holds its attribute in the high byte and its character in the low one: 0x1F41 is 'A'
// under attribute 0x1F. The cursor sits in the last cell, so the cursor checks measure the corner
// farthest from the origin.
PcScreen ScreenOf(int rows, uint16_t fill) {
  PcScreen screen;
  screen.Rows = rows;
  screen.Cells.assign(static_cast<size_t>(rows) * PcColumns, fill);
  screen.CursorVisible = true;
  screen.CursorRow = rows - 1;
  screen.CursorColumn = PcColumns - 1;
  return screen;
}

TEST(Placement, TheScreenSitsInTheMiddleOfALargerTerminal) {
  struct Case {
    int screenRows, rows, columns;
    Placement want;
  };
  // Up to MostSurroundedCells the frame is the terminal's, the screen in it.
  const Case cases[] = {
      {25, 25, 80, {25, 80, 0, 0, true, 0, 0, true}},
      {25, 30, 100, {30, 100, 0, 0, true, 2, 10, true}},
      {25, 26, 81, {26, 81, 0, 0, true, 0, 0, true}},
      {50, 60, 200, {60, 200, 0, 0, true, 5, 60, true}},
      {25, 3000, 6000, {25, 80, 1487, 2960, true, 0, 0, false}},
      // Too small either way: what fits at the top left, the notice below it.
      {25, 20, 60, {20, 60, 0, 0, false, 0, 0, false}},
      {25, 3000, 60, {26, 60, 0, 0, false, 0, 0, false}},
      {50, 25, 6000, {25, 80, 0, 0, false, 0, 0, false}},
  };
  for (const Case& c : cases) {
    const Placement place = PlaceScreen(c.screenRows, c.rows, c.columns);
    const std::string at = std::to_string(c.columns) + "x" + std::to_string(c.rows);
    EXPECT_EQ(place.Rows, c.want.Rows) << at;
    EXPECT_EQ(place.Columns, c.want.Columns) << at;
    EXPECT_EQ(place.Top, c.want.Top) << at;
    EXPECT_EQ(place.Left, c.want.Left) << at;
    EXPECT_EQ(place.Fits, c.want.Fits) << at;
    EXPECT_EQ(place.ScreenTop, c.want.ScreenTop) << at;
    EXPECT_EQ(place.ScreenLeft, c.want.ScreenLeft) << at;
    EXPECT_EQ(place.Surrounded, c.want.Surrounded) << at;
  }
  // The frame itself is no larger than the placement, however huge the terminal.
  Frame frame;
  ComposeFrame(ScreenOf(25, 0x1F41), 3000, 6000, frame);
  EXPECT_EQ(frame.Rows, 25);
  EXPECT_EQ(frame.Columns, 80);
}

// Frames encoded for a placed screen draw it where it is placed, and around
// it blanks in the colours of its corner cell, whatever colour the terminal
// had.
TEST(Placement, TheScreenIsDrawnWhereItIsPlacedInItsCornersColours) {
  struct Case {
    const char* type;
    int rows, columns;
  };
  const Case cases[] = {
      {"xterm-256color", 30, 100}, {"xterm-256color", 25, 120}, {"xterm-256color", 40, 80},
      {"tmux-256color", 31, 97},   {"xterm-256color", 25, 80},
  };
  for (const Case& c : cases) {
    const std::string at =
        std::string(c.type) + " " + std::to_string(c.columns) + "x" + std::to_string(c.rows);
    Capabilities caps;
    std::string error;
    ASSERT_TRUE(LoadCapabilities(c.type, -1, caps, error)) << error;
    Placement place = PlaceScreen(25, c.rows, c.columns);
    ScreenEncoder encoder(PlacedCapabilities(caps, place, c.rows, c.columns));
    ModelTerminal model(c.rows, c.columns);
    model.Feed("\x1b[41m");  // whatever colour the terminal had, clearing is in its own
    std::mt19937 random(7);
    PcScreen screen = ScreenOf(25, 0x1F20);
    PcScreen last;
    Frame frame;
    for (int step = 0; step < 30; ++step) {
      // Changes anywhere, the edges and the corner cell included; blue blanks
      // between them, where an erase would reach past the screen.
      for (int change = 0; change < 40; ++change) {
        const int row = change == 0 ? 24 : static_cast<int>(random() % 25);
        const int column = change < 2 ? 79 : change == 2 ? 0 : static_cast<int>(random() % 80);
        screen.Cells[row * PcColumns + column] =
            static_cast<uint16_t>((random() % 2 ? 0x1F00 : 0x4E00) | ('a' + random() % 26));
      }
      if (step % 5 == 0) {
        for (int column = 30; column < 80; ++column)
          screen.Cells[(step % 25) * PcColumns + column] = 0x1F20;
      }
      ComposeFrame(screen, c.rows, c.columns, frame, last.Cells.empty() ? nullptr : &last);
      last = screen;
      std::string out;
      encoder.Encode(frame, out);
      model.Feed(out);
      ASSERT_TRUE(model.Faults.empty()) << at << ": " << model.Faults.front();
      for (int row = 0; row < c.rows; ++row) {
        for (int column = 0; column < c.columns; ++column) {
          const int pcRow = row - place.Top - place.ScreenTop;
          const int pcColumn = column - place.Left - place.ScreenLeft;
          const bool inside = pcRow >= 0 && pcRow < 25 && pcColumn >= 0 && pcColumn < 80;
          const char32_t glyph = model.At(row, column).Glyph;
          const uint16_t cell = inside ? screen.Cells[pcRow * PcColumns + pcColumn] : 0;
          if (!inside) {
            ASSERT_EQ(glyph, U' ') << at << ", step " << step << ", cell " << row << "," << column;
            ASSERT_EQ(model.At(row, column).Pen.Bg, (screen.Cells[0] >> 8) == 0x1F ? 4 : 1)
                << at << ", cell " << row << "," << column;
            continue;
          }
          ASSERT_EQ(glyph, static_cast<char32_t>(cell & 0xFF))
              << at << ", step " << step << ", cell " << row << "," << column;
          ASSERT_EQ(model.At(row, column).Pen.Bg, (cell >> 8) == 0x1F ? 4 : 1)
              << at << ", step " << step << ", cell " << row << "," << column;
        }
      }
      ASSERT_EQ(model.CursorRow(), place.Top + place.ScreenTop + 24) << at;
      ASSERT_EQ(model.CursorColumn(), place.Left + place.ScreenLeft + 79) << at;
    }
  }
}

}  // namespace
}  // namespace textwin::terminal
