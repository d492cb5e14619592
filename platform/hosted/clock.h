// The DOS time of day on the hosted machines: a reading in hundredths since
// midnight broken down as service 2Ch gives it, and the real clock read so
// that a program's waiting loop is no busy wait (each machine supplies the
// time and a way to sleep; the browser's sleep gives the page back). And
// the DOS date as service 2Ah gives it, with the day of the week worked out
// and the day after for a clock that passes midnight.
#pragma once

#include <cstdint>
#include <ctime>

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

constexpr bool IsLeapYear(uint16_t year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

constexpr uint8_t DaysInMonth(uint16_t year, uint8_t month) {
  constexpr uint8_t Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : Days[month - 1];
}

// A date of the Gregorian calendar with its day of the week (0 Sunday).
constexpr pc::Date DateOn(uint16_t year, uint8_t month, uint8_t day) {
  // Sakamoto's method: the year counted from March, so February's leap day
  // comes last.
  constexpr uint8_t MonthOffsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  const uint32_t y = month < 3 ? year - 1u : year;
  const uint32_t weekday = (y + y / 4 - y / 100 + y / 400 + MonthOffsets[month - 1] + day) % 7;
  return pc::Date{year, month, day, static_cast<uint8_t>(weekday)};
}

constexpr pc::Date DayAfter(pc::Date date) {
  if (date.Day < DaysInMonth(date.Year, date.Month))
    return DateOn(date.Year, date.Month, date.Day + 1);
  if (date.Month < 12) return DateOn(date.Year, static_cast<uint8_t>(date.Month + 1), 1);
  return DateOn(static_cast<uint16_t>(date.Year + 1), 1, 1);
}

// Today in the machine's local time zone.
inline pc::Date LocalDate() {
  const time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  return DateOn(static_cast<uint16_t>(local.tm_year + 1900), static_cast<uint8_t>(local.tm_mon + 1),
                static_cast<uint8_t>(local.tm_mday));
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
