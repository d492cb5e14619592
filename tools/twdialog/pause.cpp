// The pause: the text, a bar that empties as its seconds run out with the
// seconds left on it, and the buttons. The time running out answers as OK
// does, as in dialog; a button pressed before ends it at once, Esc with
// 255. Its own seconds govern it, not --timeout (dialog's pause ignores
// that too).
#include <textwin/textwin.h>

#include "boxes.h"
#include "dialog_answer.h"
#include "runners.h"

namespace twdialog {

using namespace textwin;

namespace {

constexpr uint32_t HundredthsASecond = 100;
constexpr uint8_t MostDigits = 5;  // SECONDS is at most 65535

// The bar filled for the time left, the whole seconds left in its middle.
void DrawCount(const Area& frame, uint8_t row, uint8_t filled, uint32_t seconds) {
  uint8_t number[MostDigits];
  uint8_t digits = 0;
  do {
    number[MostDigits - 1 - digits++] = static_cast<uint8_t>('0' + seconds % 10);
    seconds /= 10;
  } while (seconds > 0 && digits < MostDigits);
  const uint8_t width = frame.Width();
  const uint8_t at = static_cast<uint8_t>((width - digits) / 2);
  for (uint8_t i = 0; i < width; ++i) {
    const Look lit = i < filled ? Look::Highlight : Look::Quiet;
    const bool digit = i >= at && i < at + digits;
    const uint8_t ch = digit ? number[MostDigits - digits + i - at] : Blank;
    Put(static_cast<uint8_t>(frame.Column() + i), row, &ch, 1, lit);
  }
}

// A key on the buttons: the status it answers with, or -1 to go on. A
// letter presses nothing, as in dialog's pause.
int ButtonKey(ButtonRow& buttons, uint8_t ch, uint8_t scan) {
  if (ch == EscKey) return StatusEsc;
  if (ch == EnterKey || ch == SpaceKey) return buttons.Statuses[buttons.Focused];
  const bool forward = ch == TabKey || scan == RightScan;
  if (buttons.Count > 0 && (forward || scan == ShiftTabScan || scan == LeftScan)) {
    const uint8_t step = forward ? 1 : static_cast<uint8_t>(buttons.Count - 1);
    buttons.Focused = static_cast<uint8_t>((buttons.Focused + step) % buttons.Count);
  }
  return -1;
}

}  // namespace

int RunPause(Session& s, Store& store, Bytes& answer, Message&) {
  const Request& ask = s.Ask;
  Parts& p = s.Pieces;
  ButtonRow& buttons = p.Buttons;
  const uint32_t total = static_cast<uint32_t>(ask.Seconds) * HundredthsASecond;
  Countdown time;
  time.Begin(ask.Seconds);
  p.Text.Draw();
  buttons.HasFocus = true;
  int status = -1;
  uint32_t shownSeconds = 0;
  uint8_t shownFill = 0;
  bool drawn = false, redraw = true;
  while (status < 0) {
    const uint32_t left = total == 0 ? 0 : time.Left();
    const uint32_t seconds = (left + HundredthsASecond - 1) / HundredthsASecond;
    const uint8_t filled = static_cast<uint8_t>(total == 0 ? 0 : p.Frame.Width() * left / total);
    if (!drawn || seconds != shownSeconds || filled != shownFill) {
      DrawCount(p.Frame, p.GaugeRow, filled, seconds);
      shownSeconds = seconds;
      shownFill = filled;
      drawn = true;
    }
    if (redraw) buttons.Draw();
    redraw = false;
    if (left == 0) {
      status = StatusOk;
    } else if (KeyPressed()) {
      const uint8_t ch = ReadKey();
      const uint8_t scan = ch == ExtendedKey ? ReadKey() : 0;
      status = ButtonKey(buttons, ch, scan);
      redraw = true;
    }
  }
  HideCursor();
  if (ask.DialogForm) answer = DialogAnswer(s, status, store);
  return status;
}

}  // namespace twdialog
