#include <textwin/timing/clock_delay.h>

#include <textwin/pc/pc.h>

namespace textwin {

uint32_t ClockReading() {
  const pc::Clock now = pc::ReadClock();
  return now.Hour * 360000ul + now.Minute * 6000ul + now.Second * 100ul + now.Hundredths;
}

void ClockDelay(uint16_t ms) {
  int32_t t = ClockReading();
  int32_t prev = t;
  while (t == prev)
    t = ClockReading();  // start on a clock change

  uint16_t ticks = ms / 10;
  const int32_t target = t + ms / 10;
  for (;;) {
    if (ticks == 0) return;
    if (t >= target) return;
    // Counting steps bounds the wait when midnight sends the clock back to 0.
    const int32_t next = ClockReading();
    if (next != prev) --ticks;
    prev = next;
    t = next;
  }
}

}  // namespace textwin
