#include <textwin/timing/clock_delay.h>

#include "support/machine_test.h"

namespace textwin {
namespace {

using testing::MachineTest;

using ClockDelayTest = MachineTest;

// One DOS clock step is 5 or 6 hundredths.
constexpr uint32_t Step = 6;

// Hundredths that a delay of `ms` takes, started `at` a time of day.
uint32_t Measure(uint16_t ms, uint32_t at) {
  emulated::SetTimeOfDay(at);
  const uint32_t start = emulated::TimeOfDay();
  ClockDelay(ms);
  return emulated::TimeOfDay() - start;
}

TEST_F(ClockDelayTest, LastsAtLeastTheTimeAndAtMostTwoStepsMore) {
  struct Case {
    uint16_t ms;
    uint32_t at;
  } cases[] = {{1000, 360000}, {1000, 360003}, {200, 4000000}, {50, 100}, {65535, 500000}};
  for (const Case& c : cases) {
    const uint32_t took = Measure(c.ms, c.at);
    EXPECT_GE(took, c.ms / 10u) << c.ms << " ms at " << c.at;
    EXPECT_LE(took, c.ms / 10u + 2 * Step) << c.ms << " ms at " << c.at;
  }
}

TEST_F(ClockDelayTest, ShortDelaysReturnAtTheNextClockChange) {
  for (uint16_t ms : {0, 5, 9}) {
    const uint32_t took = Measure(ms, 720000);
    EXPECT_GE(took, 5u) << ms;
    EXPECT_LE(took, Step) << ms;
  }
}

TEST_F(ClockDelayTest, APauseAcrossMidnightEndsAfterItsStepCount) {
  // Half a second before midnight: the target lies past the end of the day,
  // which the clock never reaches; the count of clock changes ends the pause
  // after 100 steps, some 5.5 seconds, instead of never.
  emulated::SetTimeOfDay(8639950);
  ClockDelay(1000);
  const uint32_t now = emulated::TimeOfDay();
  EXPECT_LT(now, 8639950u);  // past midnight
  EXPECT_GE(now + 50, 100 * 5u);
  EXPECT_LE(now + 50, 101 * Step);
}

}  // namespace
}  // namespace textwin
