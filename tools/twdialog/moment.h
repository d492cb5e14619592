// Dates and times for the calendar and the timebox: now's, from the
// machine's DOS date and time of day; the calendar's arithmetic (Gregorian,
// years 1 to 9999); and the answer in its default form (dd/mm/yyyy,
// hh:mm:ss) or in a form the script gives with strftime's conversions.
// A conversion this does not know is written as it stands.
#pragma once

#include <cstdint>

#include "request.h"

namespace twdialog {

struct Moment {
  uint16_t Year = 1980;
  uint8_t Month = 1, Day = 1;  // 1-based
  uint8_t Hour = 0, Minute = 0, Second = 0;
};

Moment Now();

bool IsLeapYear(uint16_t year);
uint8_t DaysInMonth(uint16_t year, uint8_t month);
// 0 Sunday to 6 Saturday.
uint8_t WeekdayOf(uint16_t year, uint8_t month, uint8_t day);
// 1 for the first of January.
uint16_t DayOfYear(uint16_t year, uint8_t month, uint8_t day);

// The date moved by `days` (within years 1 to 9999), or to the same day of
// another month or year, cut to that month's last day.
void AddDays(Moment& moment, int32_t days);
void AddMonths(Moment& moment, int32_t months);

// `format` empty: the default form for a date or a time. In the store;
// empty when it is full.
Bytes FormatMoment(const Moment& moment, const Bytes& format, bool date, Store& store);

}  // namespace twdialog
