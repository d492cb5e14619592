// twdialog on terminals of other sizes than the PC screen's, on a pseudo-
// terminal with the model terminal: a tall box fits where the terminal has
// the rows, a box shows whole on a terminal smaller than the screen, and
// beyond the screen the terminal shows the screen's background.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pty_session.h"

namespace textwin::testing {
namespace {

// The rows of the terminal that hold the box's frame (╔ and ╚), as found.
struct Found {
  int top = -1, bottom = -1, left = -1, right = -1;
};
Found FrameOf(const ModelTerminal& model) {
  Found found;
  for (int row = 0; row < model.Rows(); ++row) {
    for (int column = 0; column < model.Columns(); ++column) {
      const char32_t glyph = model.At(row, column).Glyph;
      if (glyph == U'\u2554') found.top = row, found.left = column;
      if (glyph == U'\u255D') found.bottom = row, found.right = column;
    }
  }
  return found;
}

struct Case {
  const char* what;
  int rows, columns;
  std::vector<std::string> arguments;
  const char* shows;
  int boxRows, boxColumns;
};

TEST(TwdialogSizes, BoxesShowWholeOnTerminalsOfAnySize) {
  std::vector<std::string> items;
  for (int i = 1; i <= 36; ++i) {
    items.push_back("t" + std::to_string(i));
    items.push_back("Item " + std::to_string(i));
  }
  std::vector<std::string> tall = {"--menu", "Choose", "40", "60", "34"};
  tall.insert(tall.end(), items.begin(), items.end());
  const Case cases[] = {
      {"a menu 40 rows tall on 100x60", 60, 100, tall, "<Cancel>", 40, 60},
      {"a 40x14 box on 70x20", 20, 70, {"--yesno", "Small terminal", "14", "40"}, "<No>", 14, 40},
      {"a box asked wider than 80 on 120x30",
       30,
       120,
       {"--msgbox", "A wide box", "10", "100"},
       "<Ok>",
       10,
       80},
  };
  for (const Case& c : cases) {
    SessionOptions options;
    options.Rows = c.rows;
    options.Columns = c.columns;
    std::vector<std::string> argv = {TEXTWIN_TWDIALOG};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    PtySession session(argv, options);
    ASSERT_TRUE(session.WaitFor(c.shows)) << c.what << "\n" << session.Screen();
    session.Pump(200);
    const Found frame = FrameOf(session.Model());
    EXPECT_EQ(frame.bottom - frame.top + 1, c.boxRows) << c.what << "\n" << session.Screen();
    EXPECT_EQ(frame.right - frame.left + 1, c.boxColumns) << c.what << "\n" << session.Screen();
    session.Type("\x1b");
    int status = 0;
    EXPECT_TRUE(session.WaitExit(status)) << c.what;
    EXPECT_EQ(PtySession::ShellStatus(status), 255) << c.what;
  }
}

// Beyond the PC screen the terminal takes the screen's background: no cell
// keeps the terminal's own colours, as around whiptail's boxes.
TEST(TwdialogSizes, ALargeTerminalIsFilledWithTheScreensBackground) {
  SessionOptions options;
  options.Rows = 60;
  options.Columns = 200;
  PtySession session({TEXTWIN_TWDIALOG, "--msgbox", "On a large terminal", "10", "40"}, options);
  ASSERT_TRUE(session.WaitFor("On a large terminal")) << session.Screen();
  session.Pump(200);
  const ModelTerminal& model = session.Model();
  int own = 0;
  for (int row = 0; row < model.Rows(); ++row) {
    for (int column = 0; column < model.Columns(); ++column)
      own += model.At(row, column).Pen.Bg == -1 ? 1 : 0;
  }
  EXPECT_EQ(own, 0) << "cells in the terminal's own background";
  EXPECT_EQ(model.At(0, 0).Pen.Bg, 4);  // the desktop's blue, to the corner
  EXPECT_EQ(model.At(59, 199).Pen.Bg, 4);
  session.Type("\r");
  int status = 0;
  EXPECT_TRUE(session.WaitExit(status));
  EXPECT_EQ(PtySession::ShellStatus(status), 0);
}

}  // namespace
}  // namespace textwin::testing
