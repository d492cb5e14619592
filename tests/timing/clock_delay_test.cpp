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

// The time of day of the first clock step after `hundredths`.
uint32_t StepAfter(uint32_t hundredths) {
  emulated::SetTimeOfDay(hundredths + 1);
  return emulated::TimeOfDay();
}

TEST_F(ClockDelayTest, APauseWhoseTargetIsAClockStepEndsOnThatStep) {
  // Started on a step, the pause first waits for the next one; a pause of
  // whole steps past that then ends on the step it aimed for, not one later.
  struct Case {
    uint32_t at;
    int steps;  // past the first change
  } cases[] = {{360000, 1}, {360000, 3}, {4000000, 18}, {100, 2}};
  for (const Case& c : cases) {
    emulated::SetTimeOfDay(c.at);
    const uint32_t start = emulated::TimeOfDay();
    const uint32_t change = StepAfter(start);
    uint32_t target = change;
    for (int i = 0; i < c.steps; ++i)
      target = StepAfter(target);
    const uint16_t ms = static_cast<uint16_t>((target - change) * 10);
    EXPECT_EQ(Measure(ms, start), target - start) << ms << " ms at " << start;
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
