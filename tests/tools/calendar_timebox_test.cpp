// The calendar and the timebox on the emulated PC: today and now come from
// the machine's date and clock, a month or a year on keeps the day where
// the month has it, and the calendar shows the month's weeks as dialog
// numbers them. Their keys and answers beside dialog's are in
// dialog_boxes.table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <platform/emulated/emulated_pc.h>
#include <textwin/textwin.h>

#include "box_test.h"

namespace twdialog {
namespace {

using textwin::emulated::RowText;

constexpr uint16_t Tab = textwin::TabKey;
constexpr uint16_t Enter = textwin::EnterKey;
constexpr uint16_t Up = textwin::UpScan << 8;
constexpr uint16_t Down = textwin::DownScan << 8;
constexpr uint16_t Right = textwin::RightScan << 8;

// The box bench, with the keys typed ahead of the box.
class WhenTest : public BoxTest {
 protected:
  int Show(std::vector<const char*> words, const std::vector<uint16_t>& keys) {
    Parse(std::move(words));
    textwin::emulated::PushKeystrokes(keys.data(), keys.size());
    return ShowParsed();
  }
};

TEST_F(WhenTest, CalendarAnswersTheDateChosen) {
  struct Case {
    const char* what;
    std::vector<const char*> date;
    std::vector<uint16_t> keys;
    const char* answer;
  } cases[] = {
      {"today, from the machine", {}, {Enter}, "02/01/2027"},
      {"today's month and year, a day given", {"20", "-1", "0"}, {Enter}, "20/01/2027"},
      {"a month on cut to the month's last day",
       {"31", "1", "2025"},
       {Tab, Tab, Down, Enter},
       "28/02/2025"},
      {"a year on from a leap day",
       {"29", "2", "2024"},
       {Tab, Tab, Tab, Down, Enter},
       "28/02/2025"},
      {"a year back over a leap day keeps the day",
       {"7", "7", "1981"},
       {Tab, Tab, Tab, Up, Enter},
       "07/07/1980"},
      {"the days run into the next year",
       {"31", "12", "2026"},
       {Tab, Tab, Tab, Tab, Right, Enter},
       "01/01/2027"},
      {"a week back into a leap February",
       {"4", "3", "2024"},
       {Tab, Tab, Tab, Tab, Up, Enter},
       "26/02/2024"},
  };
  for (const Case& c : cases) {
    textwin::emulated::PowerOn();
    textwin::emulated::SetDate(2027, 1, 2);
    std::vector<const char*> words = {"--calendar", "Pick:", "0", "0"};
    words.insert(words.end(), c.date.begin(), c.date.end());
    EXPECT_EQ(Show(words, c.keys), StatusOk) << c.what;
    EXPECT_EQ(answer_, c.answer) << c.what;
  }
}

TEST_F(WhenTest, CalendarRefusesADayItsMonthLacks) {
  textwin::emulated::PowerOn();
  EXPECT_EQ(Show({"--calendar", "Pick:", "0", "0", "31", "2", "2025"}, {}), StatusEsc);
  EXPECT_STREQ(why_.Chars(), "twdialog: --calendar: February 2025 has 28 days, not 31");
}

// July 1981 starts on a Wednesday in the year's 27th week from Sunday; the
// grid keeps six weeks' rows.
TEST_F(WhenTest, CalendarShowsTheMonthsWeeks) {
  textwin::emulated::PowerOn();
  textwin::emulated::OnKeysRunOut([] {
    std::string grid;
    for (int row = 1; row <= 25; ++row)
      grid += RowText(row) + "\n";
    EXPECT_NE(grid.find("\xB3July           \xB3"), std::string::npos) << grid;
    EXPECT_NE(grid.find("    Sun Mon Tue Wed Thu Fri Sat"), std::string::npos) << grid;
    EXPECT_NE(grid.find(" 27               1   2   3   4 "), std::string::npos) << grid;
    EXPECT_NE(grid.find(" 31  26  27  28  29  30  31     "), std::string::npos) << grid;
    textwin::emulated::PushKey(textwin::EnterKey);
  });
  EXPECT_EQ(Show({"--calendar", "Pick:", "0", "0", "7", "7", "1981"}, {}), StatusOk);
}

TEST_F(WhenTest, TimeboxAnswersTheTimeChosen) {
  struct Case {
    const char* what;
    std::vector<const char*> time;
    std::vector<uint16_t> keys;
    const char* answer;
  } cases[] = {
      {"now, from the machine's clock", {}, {Enter}, "12:34:56"},
      {"the hour given, the rest now's", {"8"}, {Enter}, "08:34:56"},
      {"round the clock both ways", {"23", "0", "0"}, {Tab, Tab, Down, Tab, Up, Enter}, "00:59:00"},
  };
  for (const Case& c : cases) {
    textwin::emulated::PowerOn();
    textwin::emulated::SetTimeOfDay((12 * 3600 + 34 * 60 + 56) * 100);
    std::vector<const char*> words = {"--timebox", "Set:", "0", "0"};
    words.insert(words.end(), c.time.begin(), c.time.end());
    EXPECT_EQ(Show(words, c.keys), StatusOk) << c.what;
    EXPECT_EQ(answer_, c.answer) << c.what;
  }
}

TEST_F(WhenTest, TimeboxRefusesATimeOffTheClock) {
  textwin::emulated::PowerOn();
  store_.Reset(storage_.data(), static_cast<uint32_t>(storage_.size()));
  const char* words[] = {"twdialog", "--timebox", "Set:", "0", "0", "24", "0", "0"};
  Message error;
  EXPECT_EQ(ParseCommandLine(8, words, store_, request_, error), Parsed::Error);
  EXPECT_STREQ(error.Chars(), "twdialog: --timebox: HOUR 24 is beyond 23");
}

}  // namespace
}  // namespace twdialog
