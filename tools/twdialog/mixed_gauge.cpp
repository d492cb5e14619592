// The mixed gauge: each step's tag with its state in brackets, the text
// below them and the overall bar on the box's last row, shown and left as
// an infobox is, for a script that calls it again as its steps go on. A state is dialog's: 0 to 9
// name one (Succeeded, Failed, ... ; 8 leaves the step's row blank), -N is N percent done, any
// other text is shown as it is.
#include <textwin/textwin.h>

#include "boxes.h"
#include "host.h"
#include "runners.h"

namespace twdialog {

using namespace textwin;

namespace {

constexpr uint8_t StateRoom = StepStateWidth - 3;  // inside "[" and "]", after a blank
constexpr uint8_t BlankState = 8;
constexpr uint8_t MostPercentDigits = 3;

const char* const StateNames[] = {"Succeeded", "Failed",  "Passed",      "Completed", "Checked",
                                  "Done",      "Skipped", "In Progress", "",          "N/A"};

// The state's words for a STATUS word: a name, "N%", or the word itself.
Bytes StateText(const Bytes& status, uint8_t (&percent)[MostPercentDigits + 1]) {
  if (status.Length == 1 && status.Data[0] >= '0' && status.Data[0] <= '9')
    return Literal(StateNames[status.Data[0] - '0']);
  const bool digits = status.Length >= 2 && status.Length <= MostPercentDigits + 1;
  if (status.Data != nullptr && status.Data[0] == '-' && digits) {
    for (uint32_t i = 1; i < status.Length; ++i) {
      if (status.Data[i] < '0' || status.Data[i] > '9') return status;
      percent[i - 1] = status.Data[i];
    }
    percent[status.Length - 1] = '%';
    return {percent, status.Length};
  }
  return status;
}

bool Hidden(const Bytes& status) {
  return status.Length == 1 && status.Data[0] == '0' + BlankState;
}

// "tag            [ In Progress]": the tag cut to leave the state its room.
void DrawStep(const Item& step, uint8_t column, uint8_t row, uint8_t width) {
  PutBlanks(column, row, width, Look::Window);
  if (Hidden(step.Label)) return;
  const uint8_t tagRoom = static_cast<uint8_t>(width > StepStateWidth ? width - StepStateWidth : 0);
  const uint32_t tag = step.Tag.Length < tagRoom ? step.Tag.Length : tagRoom;
  Put(column, row, step.Tag.Data, tag, Look::Window);
  uint8_t percent[MostPercentDigits + 1];
  const Bytes state = StateText(step.Label, percent);
  const uint32_t shown = state.Length < StateRoom ? state.Length : StateRoom;
  const uint8_t open = static_cast<uint8_t>(column + width - StepStateWidth + 1);
  const uint8_t bracket[] = {'[', ']'};
  Put(open, row, bracket, 1, Look::Window);
  // Centred as dialog centres it, an odd blank to the right.
  const uint8_t lead = static_cast<uint8_t>(shown < StateRoom ? (StateRoom - 1 - shown) / 2 : 0);
  Put(static_cast<uint8_t>(open + 1 + lead), row, state.Data, shown, Look::Window);
  Put(static_cast<uint8_t>(open + StateRoom + 1), row, bracket + 1, 1, Look::Window);
}

}  // namespace

int ShowSteps(Session& s, Store&, Bytes&, Message&) {
  const Request& ask = s.Ask;
  const Area& frame = s.Pieces.Frame;
  TextView& text = s.Pieces.Text;
  // The layout gave the text's rows first; dialog's order puts the steps
  // there, then a blank row, the text, and the bar at the bottom. A box cut
  // too short keeps the bar and as many steps as fit above it.
  const uint8_t bar = static_cast<uint8_t>(frame.Bottom - 1);
  const uint8_t top = text.Row;
  uint16_t steps = 0;
  for (; steps < ask.ItemCount && top + steps < bar; ++steps)
    DrawStep(ask.Items[steps], frame.Column(), static_cast<uint8_t>(top + steps), frame.Width());
  if (steps > 0) {
    text.Row = static_cast<uint8_t>(top + steps + 1);
    const uint32_t room = bar > text.Row + 1u ? bar - 1u - text.Row : 0;
    if (text.Rows > room) text.Rows = static_cast<uint8_t>(room);
  }
  text.Draw();
  DrawGauge(frame.Column(), bar, frame.Width(), ask.Percent);
  host::Present();
  return StatusOk;
}

}  // namespace twdialog
