/*
 * Calendar arithmetic on a date and time, and its formatting through percent conversions like
 * those of strftime. FormatMoment takes a buffer from the store and wraps it in a Writer; Write
 * copies plain bytes and hands each conversion to Convert, which calls Write again for composite
 * ones such as %F. The date helpers index their tables with month - 1 and check nothing, so a
 * Moment must hold a month of 1 to 12 before it gets here. AddDays and AddMonths keep a valid date
 * valid and stop at the first and last year.
 */
#include "moment.h"

#include <textwin/pc/pc.h>

#include "message.h"

namespace twdialog {

namespace {

constexpr uint16_t FirstYear = 1, LastYear = 9999;
// Both the size taken from the store and the Writer's limit; the two must stay equal, or Byte
// could write past the buffer.
constexpr uint32_t MostAnswer = 256;
constexpr uint8_t Percent = '%';

const char* const MonthNames[] = {"January",   "February", "March",    "April",
                                  "May",       "June",     "July",     "August",
                                  "September", "October",  "November", "December"};
const char* const DayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                "Thursday", "Friday", "Saturday"};

// Appends to a buffer it does not own. Bytes past MostAnswer are dropped silently, so a long
// format gives a cut answer, with no terminating zero.
class Writer {
 public:
  Writer(uint8_t* data) : data_(data) {}
  void Byte(uint8_t ch) {
    if (length_ < MostAnswer) data_[length_++] = ch;
  }
  void Chars(const char* text, uint32_t most = MostAnswer) {
    for (uint32_t i = 0; text[i] != 0 && i < most; ++i)
      Byte(static_cast<uint8_t>(text[i]));
  }
  // Digits come out lowest first, so they are stored and then written backwards. The width is a
  // least width: 7 in width 2 gives "07", while a longer number is written whole. Ten places hold
  // the largest uint32_t.
  void Digits(uint32_t value, uint8_t width, uint8_t pad = '0') {
    uint8_t digits[10];
    uint8_t n = 0;
    do {
      digits[n++] = static_cast<uint8_t>('0' + value % 10);
      value /= 10;
    } while (value > 0);
    for (uint8_t i = n; i < width; ++i)
      Byte(pad);
    while (n > 0)
      Byte(digits[--n]);
  }
  uint32_t Length() const { return length_; }

 private:
  uint8_t* data_;
  uint32_t length_ = 0;
};

// Declared ahead because Convert and Write call each other.
void Write(const Moment& m, const uint8_t* format, uint32_t length, Writer& out);
void Write(const Moment& m, const char* format, Writer& out) {
  Write(m, reinterpret_cast<const uint8_t*>(format), CharCount(format), out);
}

void Convert(const Moment& m, uint8_t conversion, Writer& out) {
  switch (conversion) {
    case 'd':
      return out.Digits(m.Day, 2);
    case 'e':
      return out.Digits(m.Day, 2, ' ');
    case 'm':
      return out.Digits(m.Month, 2);
    case 'Y':
      return out.Digits(m.Year, 4);
    case 'y':
      return out.Digits(m.Year % 100u, 2);
    case 'C':
      return out.Digits(m.Year / 100u, 2);
    case 'j':
      return out.Digits(DayOfYear(m.Year, m.Month, m.Day), 3);
    case 'H':
      return out.Digits(m.Hour, 2);
    // Hours 0 and 12 both show as 12, and 13 shows as 01.
    case 'I':
      return out.Digits(m.Hour % 12 == 0 ? 12u : m.Hour % 12u, 2);
    case 'M':
      return out.Digits(m.Minute, 2);
    case 'S':
      return out.Digits(m.Second, 2);
    case 'p':
      return out.Chars(m.Hour < 12 ? "AM" : "PM");
    case 'B':
      return out.Chars(MonthNames[m.Month - 1]);
    case 'b':
    case 'h':
      return out.Chars(MonthNames[m.Month - 1], 3);
    case 'A':
      return out.Chars(DayNames[WeekdayOf(m.Year, m.Month, m.Day)]);
    case 'a':
      return out.Chars(DayNames[WeekdayOf(m.Year, m.Month, m.Day)], 3);
    case 'u': {
      const uint8_t weekday = WeekdayOf(m.Year, m.Month, m.Day);
      return out.Digits(weekday == 0 ? 7u : weekday, 1);
    }
    case 'w':
      return out.Digits(WeekdayOf(m.Year, m.Month, m.Day), 1);
    case 'D':
      return Write(m, "%m/%d/%y", out);
    case 'F':
      return Write(m, "%Y-%m-%d", out);
    case 'T':
      return Write(m, "%H:%M:%S", out);
    case 'R':
      return Write(m, "%H:%M", out);
    case 'n':
      return out.Byte('\n');
    case 't':
      return out.Byte('\t');
    case Percent:
      return out.Byte(Percent);
    // An unknown conversion is written back with its percent sign, so "%Q" stays "%Q".
    default:
      out.Byte(Percent);
      out.Byte(conversion);
  }
}

void Write(const Moment& m, const uint8_t* format, uint32_t length, Writer& out) {
  for (uint32_t i = 0; i < length; ++i) {
    const uint8_t ch = format[i];
    // A percent sign ending the format has no conversion to read and is written as it is.
    if (ch != Percent || i + 1 == length) {
      out.Byte(ch);
      continue;
    }
    // Skipped flags change nothing in the result: "%-d" on the 5th still gives "05". The bound
    // keeps the loop inside the format, so "%-" at its end comes out unchanged.
    uint8_t conversion = format[++i];
    // The GNU library's flags and modifiers are passed over.
    while ((conversion == '-' || conversion == '_' || conversion == '0' || conversion == 'E' ||
            conversion == 'O') &&
           i + 1 < length)
      conversion = format[++i];
    Convert(m, conversion, out);
  }
}

}  // namespace

Moment Now() {
  const textwin::pc::Date date = textwin::pc::ReadDate();
  const textwin::pc::Clock clock = textwin::pc::ReadClock();
  Moment now;
  now.Year = date.Year;
  now.Month = date.Month;
  now.Day = date.Day;
  now.Hour = clock.Hour;
  now.Minute = clock.Minute;
  now.Second = clock.Second;
  return now;
}

bool IsLeapYear(uint16_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

uint8_t DaysInMonth(uint16_t year, uint8_t month) {
  static const uint8_t Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : Days[month - 1];
}

// 0 is Sunday. For 29 February 2024, y is 2023 and the sum 2023 + 505 - 20 + 5 + 3 + 29 = 2545,
// which leaves 4, a Thursday.
uint8_t WeekdayOf(uint16_t year, uint8_t month, uint8_t day) {
  // Sakamoto's method: the year counted from March, so a leap day comes last.
  static const uint8_t MonthOffsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  const uint32_t y = month < 3 ? year - 1u : year;
  return static_cast<uint8_t>((y + y / 4 - y / 100 + y / 400 + MonthOffsets[month - 1] + day) % 7);
}

// Counts from 1: 1 March 2024 is 1 + 31 + 29 = 61.
uint16_t DayOfYear(uint16_t year, uint8_t month, uint8_t day) {
  uint16_t days = day;
  for (uint8_t m = 1; m < month; ++m)
    days = static_cast<uint16_t>(days + DaysInMonth(year, m));
  return days;
}

// Walks one day at a time, so the cost grows with the count. At 31 December 9999 or 1 January of
// year 1 the remaining steps change nothing.
void AddDays(Moment& m, int32_t days) {
  for (; days > 0; --days) {
    if (m.Day < DaysInMonth(m.Year, m.Month)) {
      ++m.Day;
    } else if (m.Month < 12) {
      ++m.Month, m.Day = 1;
    } else if (m.Year < LastYear) {
      ++m.Year, m.Month = 1, m.Day = 1;
    }
  }
  for (; days < 0; ++days) {
    if (m.Day > 1) {
      --m.Day;
    } else if (m.Month > 1) {
      // The month must drop first, since the new day is that month's last: 1 March 2024 goes back
      // to 29 February.
      --m.Month, m.Day = DaysInMonth(m.Year, m.Month);
    } else if (m.Year > FirstYear) {
      --m.Year, m.Month = 12, m.Day = 31;
    }
  }
}

// Works on a single count of months, clamped to the year range. 31 January 2024 plus 1 gives 2024
// * 12 + 0 + 1 = 24289, which splits into year 2024 and month 2; the day is then cut to 29. Going
// back a month gives 29 January, not the 31st.
void AddMonths(Moment& m, int32_t months) {
  int32_t index = static_cast<int32_t>(m.Year) * 12 + (m.Month - 1) + months;
  const int32_t first = FirstYear * 12, last = LastYear * 12 + 11;
  index = index < first ? first : index > last ? last : index;
  m.Year = static_cast<uint16_t>(index / 12);
  m.Month = static_cast<uint8_t>(index % 12 + 1);
  const uint8_t most = DaysInMonth(m.Year, m.Month);
  if (m.Day > most) m.Day = most;
}

Bytes FormatMoment(const Moment& m, const Bytes& format, bool date, Store& store) {
  uint8_t* data = store.Take(MostAnswer);
  // A store without room gives empty Bytes, the caller's only sign of failure.
  if (data == nullptr) return {};
  Writer out(data);
  if (format.Length == 0) {
    Write(m, date ? "%d/%m/%Y" : "%H:%M:%S", out);
  } else {
    Write(m, format.Data, format.Length, out);
  }
  return {data, out.Length()};
}

}  // namespace twdialog
