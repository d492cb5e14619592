// The DOS time of day on the hosted machines: a reading in hundredths since
// midnight broken down as service 2Ch gives it, and the real clock read so
// that a program's waiting loop is no busy wait (each machine supplies the
// time and a way to sleep; the browser's sleep gives the page back).
#pragma once

#include <cstdint>

#include <textwin/pc/pc.h>

namespace textwin::hosted {

constexpr uint32_t HundredthsPerSecond = 100;
constexpr uint32_t HundredthsPerDay = 24 * 60 * 60 * HundredthsPerSecond;

// `hundredths` since midnight as hours down to hundredths.
constexpr pc::Clock ClockAt(uint32_t hundredths) {
  pc::Clock clock{};
  clock.Hundredths = static_cast<uint8_t>(hundredths % 100);
  clock.Second = static_cast<uint8_t>(hundredths / 100 % 60);
  clock.Minute = static_cast<uint8_t>(hundredths / 6000 % 60);
  clock.Hour = static_cast<uint8_t>(hundredths / 360000 % 24);
  return clock;
}

// The real clock as a waiting loop reads it: a reading that would repeat the
// last one sleeps to the clock's next step first, so each reading moves on.
class SteppedClock {
 public:
  // `now()` gives the hundredths since midnight; `sleepToNextStep()` waits
  // until the next hundredth has begun. Both are called directly, never
  // through a pointer, as the browser's sleep must be (platform/browser/browser.h).
  template <typename Now, typename Sleep>
  pc::Clock Read(Now now, Sleep sleepToNextStep) {
    uint32_t hundredths = now();
    if (hundredths == last_) {
      sleepToNextStep();
      hundredths = now();
    }
    last_ = hundredths;
    return ClockAt(hundredths);
  }

 private:
  static constexpr uint32_t NoReading = 0xFFFFFFFF;
  uint32_t last_ = NoReading;
};

}  // namespace textwin::hosted
