// The calendar box: a month field, a year field and the month's days in a
// grid of weeks from Sunday, each week numbered by its place in the year.
// Its keys are dialog's: the focus ring starts on OK and runs over the
// buttons, the month, the year and the days. On the month or the year,
// Down, Right, PgDn, j, l and + go a month or a year on, Up, Left, PgUp, k,
// h and - back; on the days, Left and Right (h, l, -, +) move a day, Up and
// Down (k, j, PgUp, PgDn) a week, into the months around. Enter answers
// the date as dd/mm/yyyy, or in --date-format's form. A month or a year on
// keeps the day, cut to the new month's last day.
#include <textwin/textwin.h>

#include "moment.h"
#include "panes.h"
#include "runners.h"

namespace twdialog {

using namespace textwin;

namespace {

constexpr uint8_t FieldWidth = 15;  // the month's and the year's
constexpr uint8_t GridWidth = 32;
constexpr uint8_t WeekColumns = 3;  // the week's number
constexpr uint8_t DayColumns = 4;
constexpr uint8_t GridRows = 7;  // the days' names and six weeks

enum Stop : uint8_t { MonthStop, YearStop, DayStop, Stops };

const char* const MonthNames[] = {"January",   "February", "March",    "April",
                                  "May",       "June",     "July",     "August",
                                  "September", "October",  "November", "December"};
constexpr char DayNames[] = "    Sun Mon Tue Wed Thu Fri Sat";
constexpr char Earlier[] = {ArrowUp, '(', '-', ')', 0};
constexpr char Later[] = {ArrowDown, '(', '+', ')', 0};

struct Calendar {
  uint8_t Column, Row;  // the piece's top left: the month's label
  Moment Date;
  FocusRing Ring;
};

uint8_t Len(const char* text) { return static_cast<uint8_t>(CharCount(text)); }

void PutChars(uint8_t column, uint8_t row, const char* text, Look look = Look::Window) {
  Put(column, row, reinterpret_cast<const uint8_t*>(text), Len(text), look);
}

// A number right-aligned in `width` columns.
void PutNumber(uint8_t column, uint8_t row, uint32_t value, uint8_t width, Look look) {
  const Text number = Decimal(static_cast<int32_t>(value));
  PutBlanks(column, row, width, look);
  Put(static_cast<uint8_t>(column + width - number.Length()), row, number.Bytes(), number.Length(),
      look);
}

uint8_t GridColumn(const Calendar& c) { return static_cast<uint8_t>(c.Column + 1); }
uint8_t GridRow(const Calendar& c) { return static_cast<uint8_t>(c.Row + 5); }

// The grid's row (1 the first week) and column of `day` in its month.
uint8_t WeekOf(const Moment& m, uint8_t day) {
  return static_cast<uint8_t>((day - 1 + WeekdayOf(m.Year, m.Month, 1)) / 7 + 1);
}
uint8_t DayColumn(const Calendar& c, uint8_t day) {
  return static_cast<uint8_t>(GridColumn(c) + WeekColumns +
                              WeekdayOf(c.Date.Year, c.Date.Month, day) * DayColumns);
}

void DrawGrid(const Calendar& c) {
  const Moment& m = c.Date;
  const uint8_t column = GridColumn(c), row = GridRow(c);
  DrawPane(column, row, GridWidth, GridRows);
  PutChars(static_cast<uint8_t>(column + 5), static_cast<uint8_t>(row - 1), Earlier);
  PutChars(static_cast<uint8_t>(column + 5), static_cast<uint8_t>(row + GridRows), Later);
  PutBlanks(column, row, GridWidth, Look::Window);
  PutChars(column, row, DayNames);
  for (uint8_t week = 1; week < GridRows; ++week)
    PutBlanks(column, static_cast<uint8_t>(row + week), GridWidth, Look::Window);
  const uint8_t first = WeekdayOf(m.Year, m.Month, 1);
  const uint8_t days = DaysInMonth(m.Year, m.Month);
  const uint16_t yearDay = DayOfYear(m.Year, m.Month, 1);
  const uint8_t yearFirst = WeekdayOf(m.Year, 1, 1);
  for (uint8_t day = 1; day <= days; ++day) {
    const uint8_t week = WeekOf(m, day);
    const uint8_t at = static_cast<uint8_t>(row + week);
    if (day == 1 || (day - 1 + first) % 7 == 0) {
      // The week's number: its place among the year's weeks from Sunday.
      const uint32_t number = (yearDay + day - 1 - 1 + yearFirst) / 7 + 1;
      PutNumber(column, at, number, WeekColumns, Look::Window);
    }
    const Look look = day != m.Day           ? Look::Window
                      : c.Ring.At == DayStop ? Look::Highlight
                                             : Look::Quiet;
    PutNumber(static_cast<uint8_t>(DayColumn(c, day) + 1), at, day, DayColumns - 1, look);
  }
}

void Draw(Session& s, const Calendar& c) {
  BeginDrawing();
  s.Pieces.Text.Draw();
  c.Ring.Show(s.Pieces.Buttons);
  s.Pieces.Buttons.Draw();
  PutChars(c.Column, c.Row, "Month");
  PutChars(static_cast<uint8_t>(c.Column + FieldWidth + 2), c.Row, "Year");
  const uint8_t fieldRow = static_cast<uint8_t>(c.Row + 2);
  const uint8_t month = static_cast<uint8_t>(c.Column + 1);
  const uint8_t year = static_cast<uint8_t>(c.Column + FieldWidth + 3);
  DrawPane(month, fieldRow, FieldWidth, 1);
  DrawPane(year, fieldRow, FieldWidth, 1);
  PutBlanks(month, fieldRow, FieldWidth, Look::Window);
  PutChars(month, fieldRow, MonthNames[c.Date.Month - 1]);
  PutBlanks(year, fieldRow, FieldWidth, Look::Window);
  const Text number = Decimal(c.Date.Year);
  Put(year, fieldRow, number.Bytes(), number.Length(), Look::Window);
  DrawGrid(c);
  if (c.Ring.OnButton()) {
    HideCursor();
    return;
  }
  if (c.Ring.At == MonthStop) MoveCursor(month, fieldRow);
  if (c.Ring.At == YearStop) MoveCursor(year, fieldRow);
  if (c.Ring.At == DayStop) {
    MoveCursor(static_cast<uint8_t>(DayColumn(c, c.Date.Day) + 2),
               static_cast<uint8_t>(GridRow(c) + WeekOf(c.Date, c.Date.Day)));
  }
  ShowCursor();
}

// -1 back, 1 on, 0 for a key that moves nothing; `far` for the keys that
// move a week on the days.
int8_t Direction(uint8_t ch, uint8_t scan, bool& far) {
  far = scan == UpScan || scan == DownScan || scan == PageUpScan || scan == PageDownScan ||
        ch == 'k' || ch == 'j';
  if (scan == DownScan || scan == RightScan || scan == PageDownScan || ch == 'j' || ch == 'l' ||
      ch == '+') {
    return 1;
  }
  if (scan == UpScan || scan == LeftScan || scan == PageUpScan || ch == 'k' || ch == 'h' ||
      ch == '-') {
    return -1;
  }
  return 0;
}

// Today's parts where the request leaves them to it (below 0, or a day or
// year of 0); false with `why` for a day its month does not have.
bool StartDate(const Request& ask, Moment& date, Message& why) {
  const Moment today = Now();
  date = today;
  if (ask.When[0] > 0) date.Day = static_cast<uint8_t>(ask.When[0]);
  if (ask.When[1] > 0) date.Month = static_cast<uint8_t>(ask.When[1]);
  if (ask.When[2] > 0) date.Year = static_cast<uint16_t>(ask.When[2]);
  const uint8_t days = DaysInMonth(date.Year, date.Month);
  if (date.Day <= days) return true;
  why.Add("twdialog: --calendar: ").Add(MonthNames[date.Month - 1]).Add(" ");
  why.AddNumber(date.Year).Add(" has ").AddNumber(days).Add(" days, not ").AddNumber(date.Day);
  return false;
}

}  // namespace

int RunCalendar(Session& s, Store& store, Bytes& answer, Message& why) {
  const Area& frame = s.Pieces.Frame;
  Calendar c{};
  if (!StartDate(s.Ask, c.Date, why)) return StatusEsc;
  c.Column = static_cast<uint8_t>(frame.Column() + (frame.Width() - s.Pieces.BlockWidth) / 2);
  c.Row = s.Pieces.GaugeRow;
  ButtonRow& buttons = s.Pieces.Buttons;
  c.Ring.Pieces = Stops;
  c.Ring.At = buttons.Count > 0 ? Stops : DayStop;
  for (;;) {
    Draw(s, c);
    uint8_t ch = 0, scan = 0;
    if (!KeyWithin(s.Timeout, ch, scan)) return StatusEsc;
    bool far = false;
    const int8_t way = Direction(ch, scan, far);
    int status = -1;
    if (c.Ring.Key(ch, scan, buttons, status)) {
    } else if (c.Ring.OnButton()) {
      if (way != 0) c.Ring.Step(way > 0, buttons);
    } else if (way != 0 && c.Ring.At == MonthStop) {
      AddMonths(c.Date, way);
    } else if (way != 0 && c.Ring.At == YearStop) {
      AddMonths(c.Date, way * 12);
    } else if (way != 0) {
      AddDays(c.Date, far ? way * 7 : way);
    }
    if (status < 0) continue;
    HideCursor();
    if (Answers(status)) {
      answer = FormatMoment(c.Date, s.Ask.WhenFormat, true, store);
    }
    return status;
  }
}

}  // namespace twdialog
