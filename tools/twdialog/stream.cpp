// The progress box and the program box: standard input's lines shown as
// they come, below the text and a rule, to the input's end. The progress
// box is then left shown, as an infobox is; the program box lights its OK
// and waits for it: Enter or Space answers 0, Esc 255.
#include <textwin/textwin.h>

#include "countdown.h"
#include "host.h"
#include "runners.h"
#include "stream_view.h"

namespace twdialog {

using namespace textwin;

namespace {

constexpr uint16_t InputLineRoom = 256;

}  // namespace

bool StartStream(Session& s, Store& store, StreamView& view, Message& why) {
  Parts& p = s.Pieces;
  const Area& frame = p.Frame;
  if (!view.Start(store, frame.Column(), p.GaugeRow, frame.Width(), p.PieceRows)) {
    why.Add("no room for ").AddNumber(p.PieceRows).Add(" rows of lines");
    return false;
  }
  p.Text.Draw();
  if (p.Text.Rows > 0 && p.GaugeRow > p.Text.Row + p.Text.Rows - 1u) {
    view.DrawRule(static_cast<uint8_t>(frame.Left + 1), static_cast<uint8_t>(frame.Right - 1));
  }
  view.Draw();
  if (p.Buttons.Count > 0) p.Buttons.Draw();
  return true;
}

int RunStream(Session& s, Store& store, Bytes&, Message& why) {
  StreamView view;
  if (!StartStream(s, store, view, why)) return StatusEsc;
  char line[InputLineRoom];
  while (host::ReadInputLine(line, sizeof line)) {
    view.Add(line, CharCount(line));
    view.Draw();
  }
  ButtonRow& buttons = s.Pieces.Buttons;
  if (buttons.Count == 0) {
    host::Present();
    return StatusOk;
  }
  buttons.HasFocus = true;
  buttons.Draw();
  HideCursor();
  for (;;) {
    uint8_t ch = 0, scan = 0;
    if (!KeyWithin(s.Timeout, ch, scan)) return StatusEsc;
    if (ch == EnterKey || ch == SpaceKey) return StatusOk;
    if (ch == EscKey) return StatusEsc;
  }
}

}  // namespace twdialog
