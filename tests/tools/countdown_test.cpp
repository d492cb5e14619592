// Boxes that end on their own, on the emulated PC's virtual clock: the
// pause running out, keys that come while it counts, --timeout on a box
// that takes keys, and midnight in the middle. Keys are typed from the
// clock-reading hook at a chosen time of day, so nothing waits in real time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <platform/emulated/devices.h>
#include <platform/emulated/emulated_pc.h>
#include <textwin/textwin.h>

#include "box_test.h"

namespace twdialog {
namespace {

namespace emulated = textwin::emulated;

constexpr uint32_t HundredthsADay = 24ul * 60 * 60 * 100;

// What the hook does: keys typed once the clock passes a time, and the
// pause's count as the screen shows it at chosen times.
struct Script {
  uint32_t start = 0;
  uint32_t keysAt = HundredthsADay;  // hundredths after `start`
  std::vector<uint16_t> keys;
  bool typed = false;
  std::vector<uint32_t> lookAt;  // hundredths after `start`, ascending
  std::vector<std::string> seen;
};
Script script;

uint32_t Since(uint32_t start) {
  return (emulated::TimeOfDay() + HundredthsADay - start) % HundredthsADay;
}

// The row two below the text's, inside the frame: the pause's bar.
std::string BarRow() {
  for (int row = 1; row + 2 <= 25; ++row) {
    const std::string text = emulated::RowText(row);
    const size_t at = text.find("Rebooting.");
    if (at != std::string::npos) return emulated::RowText(row + 2, static_cast<int>(at) + 1, 78);
  }
  return "no text";
}

void OnClockRead() {
  const uint32_t passed = Since(script.start);
  if (!script.typed && passed >= script.keysAt) {
    emulated::PushKeystrokes(script.keys.data(), script.keys.size());
    script.typed = true;
  }
  if (script.seen.size() < script.lookAt.size() && passed >= script.lookAt[script.seen.size()])
    script.seen.push_back(BarRow());
}

class CountdownTest : public BoxTest {
 protected:
  void SetUp() override {
    BoxTest::SetUp();
    script = Script();
    script.start = emulated::TimeOfDay();
    emulated::SetDeviceHooks({OnClockRead, nullptr});
  }
  void TearDown() override { emulated::SetDeviceHooks({}); }

  // Shows the box from a fresh machine, `keys` typed `keysAt` hundredths
  // after it opens (and a --timeout of `timeout` seconds); the status, and
  // in `lasted` how long it stayed.
  int Run(std::vector<const char*> words, uint32_t keysAt, std::vector<uint16_t> keys,
          uint32_t& lasted, uint16_t timeout = 0) {
    emulated::PowerOn();
    script = Script();
    script.start = emulated::TimeOfDay();
    script.keysAt = keysAt;
    script.keys = std::move(keys);
    Parse(std::move(words));
    request_.TimeoutSeconds = timeout;
    const int status = ShowParsed();
    lasted = Since(script.start);
    return status;
  }
};

constexpr uint16_t Tab = textwin::TabKey, Enter = textwin::EnterKey, Esc = textwin::EscKey;

// The pause: how long it lasted and how it ended, by the keys typed when.
TEST_F(CountdownTest, APauseEndsWhenItsTimeRunsOutOrAButtonIsPressed) {
  struct Case {
    const char* what;
    uint32_t keysAt;
    std::vector<uint16_t> keys;
    int status;
    uint32_t least, most;  // hundredths it lasted
  } cases[] = {
      {"nothing typed: OK's status once the time is out", HundredthsADay, {}, StatusOk, 300, 310},
      {"Enter presses OK at once", 120, {Enter}, StatusOk, 120, 130},
      {"Tab then Enter presses Cancel", 50, {Tab, Enter}, StatusCancel, 50, 60},
      {"Esc", 200, {Esc}, StatusEsc, 200, 210},
      {"a letter presses nothing", 100, {'c'}, StatusOk, 300, 310},
  };
  for (const Case& c : cases) {
    uint32_t lasted = 0;
    EXPECT_EQ(Run({"--pause", "Rebooting.", "10", "40", "3"}, c.keysAt, c.keys, lasted), c.status)
        << c.what;
    EXPECT_GE(lasted, c.least) << c.what;
    EXPECT_LE(lasted, c.most) << c.what;
  }
}

// The bar shows the whole seconds left and empties as they go.
TEST_F(CountdownTest, ThePauseCountsDownOnItsBar) {
  script.lookAt = {10, 110, 210, 290};
  EXPECT_EQ(Show({"--pause", "Rebooting.", "10", "40", "3"}), StatusOk);
  ASSERT_EQ(script.seen.size(), 4u);
  const char* shown[] = {"3", "2", "1", "1"};
  for (size_t i = 0; i < 4; ++i) {
    const std::string& row = script.seen[i];
    const size_t digit = row.find_first_not_of(' ');
    ASSERT_NE(digit, std::string::npos) << i;
    EXPECT_EQ(row.substr(digit, row.find(' ', digit) - digit), shown[i]) << row;
  }
}

// --timeout: a box that takes keys ends with 255 once its time is out,
// unless answered first; keys do not start the count again.
TEST_F(CountdownTest, ATimeoutEndsABoxLeftUnanswered) {
  struct Case {
    const char* what;
    std::vector<const char*> words;
    uint32_t keysAt;
    std::vector<uint16_t> keys;
    int status;
    uint32_t least, most;
  } cases[] = {
      {"a message box left alone",
       {"--msgbox", "Hi", "8", "30"},
       HundredthsADay,
       {},
       StatusEsc,
       200,
       210},
      {"a yes/no box answered in time",
       {"--yesno", "Go?", "8", "30"},
       150,
       {Tab, Enter},
       StatusCancel,
       150,
       160},
      {"a list moved in, not answered",
       {"--menu", "Pick", "12", "40", "2", "a", "A", "b", "B"},
       100,
       {textwin::ExtendedKey | (textwin::DownScan << 8)},
       StatusEsc,
       200,
       210},
  };
  for (const Case& c : cases) {
    uint32_t lasted = 0;
    EXPECT_EQ(Run(c.words, c.keysAt, c.keys, lasted, 2), c.status) << c.what;
    EXPECT_GE(lasted, c.least) << c.what;
    EXPECT_LE(lasted, c.most) << c.what;
  }
}

// Across midnight the count goes on from where it was.
TEST_F(CountdownTest, ACountGoesOnAcrossMidnight) {
  emulated::SetTimeOfDay(HundredthsADay - 50);
  script.start = emulated::TimeOfDay();
  EXPECT_EQ(Show({"--pause", "Late.", "10", "40", "2"}), StatusOk);
  const uint32_t lasted = Since(script.start);
  EXPECT_GE(lasted, 200u);
  EXPECT_LE(lasted, 210u);
  EXPECT_LT(emulated::TimeOfDay(), 200u) << "the clock passed midnight";
}

}  // namespace
}  // namespace twdialog
