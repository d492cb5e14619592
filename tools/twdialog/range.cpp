// The range box: a number between MIN and MAX, shown over a bar filled to
// where it lies. Its keys are dialog's: the focus ring runs over the
// number's digits (the highest first) and the buttons; on a digit a
// character 0 to 9 sets it (a number outside the range is refused), + and -
// step it; Up and Down step by one, PgUp and PgDn by a column of the bar,
// Home and End go to MIN and MAX, wherever the focus is.
#include <textwin/textwin.h>

#include "boxes.h"
#include "dialog_answer.h"
#include "runners.h"

namespace twdialog {

using namespace textwin;

namespace {

// Bounds have at most eight digits (the command line's limit), so every
// sum and product here fits 32 bits, with no 64-bit helpers on DOS.
constexpr uint32_t MostMagnitude = 99999999;

uint32_t Magnitude(int32_t value) { return static_cast<uint32_t>(value < 0 ? -value : value); }

uint8_t DigitsOf(int32_t value) {
  uint8_t digits = 1;
  for (uint32_t rest = Magnitude(value); rest >= 10; rest /= 10)
    ++digits;
  return digits;
}

uint32_t PowerOfTen(uint8_t exponent) {
  uint32_t power = 1;
  while (exponent-- > 0)
    power *= 10;
  return power;
}

struct Range {
  int32_t Low, High;
  uint8_t Digits;     // of the wider bound
  uint8_t Digit = 0;  // the digit in focus, 1 the units; 0 while a button has it
  uint8_t Column = 0, Row = 0, Width = 0;

  int32_t Clamp(int32_t value) const { return value < Low ? Low : value > High ? High : value; }
  // The bar's columns filled for `value`.
  uint32_t Filled(int32_t value) const {
    uint32_t span = static_cast<uint32_t>(High - Low);
    uint32_t at = static_cast<uint32_t>(value - Low);
    if (span == 0) return Width;
    while (span > 0xFFFFFFu) {  // Width * at stays within 32 bits
      span >>= 1;
      at >>= 1;
    }
    return at * Width / span;
  }
};

// The digit in focus set to `digit`, the sign kept; the value unchanged when
// that leaves the range.
int32_t SetDigit(const Range& range, int32_t value, uint8_t digit) {
  const uint32_t power = PowerOfTen(static_cast<uint8_t>(range.Digit - 1));
  const uint32_t magnitude = Magnitude(value);
  const uint32_t changed = magnitude - magnitude / power % 10 * power + digit * power;
  if (changed > MostMagnitude) return value;
  const int32_t result = value < 0 ? -static_cast<int32_t>(changed) : static_cast<int32_t>(changed);
  return result < range.Low || result > range.High ? value : result;
}

void Draw(Session& s, const Range& range) {
  ButtonRow& buttons = s.Pieces.Buttons;
  BeginDrawing();
  s.Pieces.Text.Draw();
  buttons.HasFocus = !s.BodyFocus;
  buttons.Draw();
  const uint32_t filled = range.Filled(s.Value);
  const Text number = Decimal(s.Value);
  const uint8_t length = number.Length();
  const uint8_t at = static_cast<uint8_t>((range.Width - length) / 2);
  for (uint8_t i = 0; i < range.Width; ++i) {
    const Look lit = i < filled ? Look::Highlight : Look::Quiet;
    const uint8_t ch = i >= at && i < at + length ? number.Bytes()[i - at] : Blank;
    Put(static_cast<uint8_t>(range.Column + i), range.Row, &ch, 1, lit);
  }
  HideCursor();
  if (!s.BodyFocus) return;
  // On the digit in focus, where it would stand if the number is shorter.
  const int32_t column = range.Column + at + length - range.Digit;
  MoveCursor(static_cast<uint8_t>(column > range.Column ? column : range.Column), range.Row);
  ShowCursor();
}

// Tab and Right go forward, Shift-Tab and Left back, round the ring.
void MoveFocus(Session& s, Range& range, bool forward) {
  ButtonRow& buttons = s.Pieces.Buttons;
  const uint8_t last = static_cast<uint8_t>(buttons.Count - 1);
  if (s.BodyFocus) {
    const uint8_t end = forward ? 1 : range.Digits;
    if (range.Digit != end) {
      range.Digit = static_cast<uint8_t>(forward ? range.Digit - 1 : range.Digit + 1);
    } else if (buttons.Count > 0) {
      s.BodyFocus = false;
      buttons.Focused = forward ? 0 : last;
    }
  } else if (buttons.Focused == (forward ? last : 0)) {
    s.BodyFocus = true;
    range.Digit = forward ? range.Digits : 1;
  } else {
    buttons.Focused = static_cast<uint8_t>(forward ? buttons.Focused + 1 : buttons.Focused - 1);
  }
}

// The step of a key that changes the number wherever the focus is: to the
// value `to` for Home and End; false for other keys.
bool Step(uint8_t ch, uint8_t scan, const Range& range, int32_t& value) {
  int32_t by = 0;
  // A column of the bar in units, at least one.
  const int32_t column = (range.High - range.Low + range.Width - 1) / range.Width;
  if (ch == '+' || ch == '-') {
    by = static_cast<int32_t>(PowerOfTen(range.Digit > 0 ? range.Digit - 1 : 0));
    if (ch == '-') by = -by;
  } else if (scan == UpScan || scan == DownScan) {
    by = scan == UpScan ? -1 : 1;
  } else if (scan == PageUpScan || scan == PageDownScan) {
    by = column > 0 ? column : 1;
    if (scan == PageUpScan) by = -by;
  } else if (scan == HomeScan || scan == EndScan) {
    value = scan == HomeScan ? range.Low : range.High;
    return true;
  } else {
    return false;
  }
  value = range.Clamp(value + by);
  return true;
}

}  // namespace

int RunRange(Session& s, Store& store, Bytes& answer, Message&) {
  const Request& ask = s.Ask;
  const uint8_t low = DigitsOf(ask.RangeMin), high = DigitsOf(ask.RangeMax);
  const uint8_t digits = low > high ? low : high;
  const Area& frame = s.Pieces.Frame;
  Range range{ask.RangeMin, ask.RangeMax, digits};
  range.Column = frame.Column();
  range.Row = s.Pieces.GaugeRow;
  range.Width = frame.Width();
  s.Value = ask.RangeValue;
  ButtonRow& buttons = s.Pieces.Buttons;
  s.BodyFocus = buttons.Count == 0;
  if (s.BodyFocus) range.Digit = 1;
  for (;;) {
    Draw(s, range);
    uint8_t ch = 0, scan = 0;
    if (!KeyWithin(s.Timeout, ch, scan)) return StatusEsc;
    int status = -1;
    if (ch == EscKey) {
      status = StatusEsc;
    } else if (ch == EnterKey) {
      status = s.BodyFocus ? buttons.Statuses[0] : buttons.Statuses[buttons.Focused];
    } else if (ch == TabKey || scan == ShiftTabScan || scan == LeftScan || scan == RightScan) {
      MoveFocus(s, range, ch == TabKey || scan == RightScan);
    } else if (Step(ch, ch == ExtendedKey ? scan : 0, range, s.Value)) {
    } else if (ch >= '0' && ch <= '9') {
      if (s.BodyFocus) s.Value = SetDigit(range, s.Value, static_cast<uint8_t>(ch - '0'));
    } else if (ch == SpaceKey) {
      if (!s.BodyFocus) status = buttons.Statuses[buttons.Focused];
    } else if (ch != ExtendedKey && buttons.Jump(ch)) {
      s.BodyFocus = false;
      if (ask.DialogForm) status = buttons.Statuses[buttons.Focused];
    }
    if (status < 0) continue;
    HideCursor();
    if (ask.DialogForm) {
      answer = DialogAnswer(s, status, store);
    } else if (status == StatusOk) {
      answer = ValueAnswer(s.Value, store);
    }
    return status;
  }
}

}  // namespace twdialog
