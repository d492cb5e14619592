// The boxes that show a stream on the emulated PC: standard input's lines
// as a progress box shows them at each read, and a tailbox following a
// file that grows on the virtual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <platform/emulated/devices.h>
#include <platform/emulated/emulated_pc.h>
#include <textwin/textwin.h>

#include "box_test.h"
#include "fake_host.h"

namespace twdialog {
namespace {

namespace emulated = textwin::emulated;

using StreamTest = BoxTest;

// The rows inside the frame, columns 22 to 59 of a box 40 wide, at the
// screen's rows `from` to `to`.
std::vector<std::string> Inside(const std::string& screen, int from, int to) {
  std::vector<std::string> rows;
  size_t at = 0;
  for (int row = 1; row <= to; ++row) {
    const size_t end = screen.find('\n', at);
    if (row >= from) rows.push_back(screen.substr(at + 21, 38));
    at = end + 1;
  }
  return rows;
}

std::string Padded(const std::string& text) {
  return " " + text + std::string(37 - text.size(), ' ');
}

TEST_F(StreamTest, AProgressBoxShowsTheLastLinesAsTheyCome) {
  fake::SetInput(
      {"one", "two\r", "three", "a line far too long for the box to show all of it", "five\tsix"});
  EXPECT_EQ(Show({"--progressbox", "Working:", "8", "40"}), StatusOk);
  EXPECT_TRUE(why_.Empty()) << why_.Chars();
  // A read before each line and one at the end; the box's rows are 9 to 14:
  // the text, the rule and four rows of lines.
  const auto& screens = fake::ScreensAtReads();
  ASSERT_EQ(screens.size(), 6u);
  const std::string rule(38, '\xC4');
  EXPECT_EQ(Inside(screens[0], 10, 12),
            (std::vector<std::string>{Padded("Working:"), rule, Padded("")}));
  EXPECT_EQ(Inside(screens[2], 12, 15),
            (std::vector<std::string>{Padded("one"), Padded("two"), Padded(""), Padded("")}));
  // Once full, the oldest goes; a long line is cut, a tab goes to its stop.
  EXPECT_EQ(
      Inside(screens[5], 12, 15),
      (std::vector<std::string>{Padded("two"), Padded("three"),
                                " a line far too long for the box to s ", Padded("five   six")}));
  textwin::RestoreScreen();  // the box was left open
}

// A file that grows while the tailbox waits: lines typed from the clock's
// hook at chosen times after the box opens.
struct Growth {
  uint32_t start = 0;
  int step = 0;
  std::vector<std::string> seen;
};
Growth growth;

void Grow() {
  const uint32_t passed = emulated::TimeOfDay() - growth.start;
  std::string screen;
  for (int row = 1; row <= 25; ++row)
    screen += emulated::RowText(row) + "\n";
  if (growth.step == 0 && passed >= 100) {
    fake::AppendToFile("third\nfour");
    ++growth.step;
  } else if (growth.step == 1 && passed >= 200) {
    growth.seen.push_back(screen);
    fake::AppendToFile("th\n");
    ++growth.step;
  } else if (growth.step == 2 && passed >= 300) {
    growth.seen.push_back(screen);
    emulated::PushKey(textwin::EnterKey);
    ++growth.step;
  }
}

TEST_F(StreamTest, ATailboxFollowsItsFileAsItGrows) {
  fake::SetFile("first\nsecond\n");
  growth = Growth();
  growth.start = emulated::TimeOfDay();
  emulated::SetDeviceHooks({Grow, nullptr});
  EXPECT_EQ(Show({"--tailbox", "log", "10", "40"}), StatusOk);
  emulated::SetDeviceHooks({});
  ASSERT_EQ(growth.seen.size(), 2u);
  // Rows 9 to 13 hold the lines; an unended line shows as it stands.
  EXPECT_EQ(Inside(growth.seen[0], 9, 12),
            (std::vector<std::string>{Padded("first"), Padded("second"), Padded("third"),
                                      Padded("four")}));
  EXPECT_EQ(Inside(growth.seen[1], 9, 13),
            (std::vector<std::string>{Padded("first"), Padded("second"), Padded("third"),
                                      Padded("fourth"), Padded("")}));
}

}  // namespace
}  // namespace twdialog
