// The timebox: a time of day in three fields, hour, minute and second.
// Its keys are dialog's: the focus ring starts on OK and runs over the
// buttons and the fields; Left and Right move along it too. On a field, Up
// and PgUp (and -) count back by one, Down and PgDn (and +) on, round the
// clock; a digit is put after the field's digits while the number stays on
// the clock, and is refused otherwise. Enter answers hh:mm:ss, or in
// --time-format's form.
#include <textwin/textwin.h>

#include "moment.h"
#include "panes.h"
#include "runners.h"

namespace twdialog {

using namespace textwin;

namespace {

constexpr uint8_t Fields = 3;
constexpr uint8_t FieldStep = 5;  // a field's frame and the colon after it
constexpr uint8_t Separator = ':';
const uint8_t Most[Fields] = {23, 59, 59};

struct Clock {
  uint8_t Column, Row;  // the piece's top left
  uint8_t Values[Fields];
  FocusRing Ring;
};

uint8_t FieldColumn(const Clock& c, uint8_t field) {
  return static_cast<uint8_t>(c.Column + 1 + field * FieldStep);
}

void Draw(Session& s, const Clock& c) {
  BeginDrawing();
  s.Pieces.Text.Draw();
  c.Ring.Show(s.Pieces.Buttons);
  s.Pieces.Buttons.Draw();
  const uint8_t row = static_cast<uint8_t>(c.Row + 1);
  for (uint8_t i = 0; i < Fields; ++i) {
    const uint8_t column = FieldColumn(c, i);
    DrawPane(column, row, 2, 1);
    const uint8_t digits[] = {static_cast<uint8_t>('0' + c.Values[i] / 10),
                              static_cast<uint8_t>('0' + c.Values[i] % 10)};
    Put(column, row, digits, 2, Look::Window);
    if (i + 1 < Fields) Put(static_cast<uint8_t>(column + 3), row, &Separator, 1, Look::Window);
  }
  if (c.Ring.OnButton()) {
    HideCursor();
    return;
  }
  MoveCursor(static_cast<uint8_t>(FieldColumn(c, c.Ring.At) + 1), row);
  ShowCursor();
}

// Now's parts where the request leaves them to it.
void StartTime(const Request& ask, uint8_t* values) {
  const Moment now = Now();
  const uint8_t nows[Fields] = {now.Hour, now.Minute, now.Second};
  for (uint8_t i = 0; i < Fields; ++i)
    values[i] = ask.When[i] >= 0 ? static_cast<uint8_t>(ask.When[i]) : nows[i];
}

}  // namespace

int RunTimebox(Session& s, Store& store, Bytes& answer, Message&) {
  const Area& frame = s.Pieces.Frame;
  Clock c{};
  StartTime(s.Ask, c.Values);
  c.Column = static_cast<uint8_t>(frame.Column() + (frame.Width() - s.Pieces.BlockWidth) / 2);
  c.Row = s.Pieces.GaugeRow;
  ButtonRow& buttons = s.Pieces.Buttons;
  c.Ring.Pieces = Fields;
  c.Ring.At = buttons.Count > 0 ? Fields : 0;
  for (;;) {
    Draw(s, c);
    uint8_t ch = 0, scan = 0;
    if (!KeyWithin(s.Timeout, ch, scan)) return StatusEsc;
    int status = -1;
    const bool back = scan == UpScan || scan == PageUpScan || ch == '-';
    const bool on = scan == DownScan || scan == PageDownScan || ch == '+';
    if (c.Ring.Key(ch, scan, buttons, status)) {
    } else if (scan == LeftScan || scan == RightScan) {
      c.Ring.Step(scan == RightScan, buttons);
    } else if (c.Ring.OnButton()) {
      // The values change only with the focus on their field.
    } else if (back || on) {
      uint8_t& value = c.Values[c.Ring.At];
      const uint8_t most = Most[c.Ring.At];
      value = on ? (value == most ? 0 : static_cast<uint8_t>(value + 1))
                 : (value == 0 ? most : static_cast<uint8_t>(value - 1));
    } else if (ch >= '0' && ch <= '9') {
      uint8_t& value = c.Values[c.Ring.At];
      const uint32_t typed = value * 10u + (ch - '0');
      if (typed <= Most[c.Ring.At]) value = static_cast<uint8_t>(typed);
    }
    if (status < 0) continue;
    HideCursor();
    if (Answers(status)) {
      Moment when = Now();
      when.Hour = c.Values[0];
      when.Minute = c.Values[1];
      when.Second = c.Values[2];
      answer = FormatMoment(when, s.Ask.WhenFormat, false, store);
    }
    return status;
  }
}

}  // namespace twdialog
