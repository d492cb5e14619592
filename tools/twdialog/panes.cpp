/*
 * Draws frames through Put and turns keys into focus moves or exit statuses. At holds where the
 * focus is; Show copies it into the button row, and Step does so after a move, while a button's
 * letter goes the other way, from the row into At.
 */
#include "panes.h"

#include <textwin/textwin.h>

namespace twdialog {

using textwin::SingleBox;

void DrawPane(uint8_t column, uint8_t row, uint8_t width, uint8_t rows) {
  // Room for width + 2 cells, so width may be at most 80.
  uint8_t line[82];
  const uint8_t outer = static_cast<uint8_t>(width + 2);
  const uint8_t left = static_cast<uint8_t>(column - 1);
  line[0] = SingleBox.TopLeft;
  for (uint8_t i = 1; i <= width; ++i)
    line[i] = SingleBox.Horizontal;
  line[outer - 1] = SingleBox.TopRight;
  Put(left, static_cast<uint8_t>(row - 1), line, outer, Look::Window);
  // The horizontals between the corners are still in place from the top edge.
  line[0] = SingleBox.BottomLeft;
  line[outer - 1] = SingleBox.BottomRight;
  Put(left, static_cast<uint8_t>(row + rows), line, outer, Look::Window);
  const uint8_t side = SingleBox.Vertical;
  for (uint8_t r = 0; r < rows; ++r) {
    Put(left, static_cast<uint8_t>(row + r), &side, 1, Look::Window);
    Put(static_cast<uint8_t>(column + width), static_cast<uint8_t>(row + r), &side, 1,
        Look::Window);
  }
}

void FocusRing::Step(bool forward, ButtonRow& buttons) {
  const uint8_t stops = static_cast<uint8_t>(Pieces + buttons.Count);
  if (stops == 0) return;
  // Going back adds stops - 1, so the sum stays at or above 0: with 2 pieces and 3 buttons, 0 goes
  // to 4.
  At = static_cast<uint8_t>(forward ? (At + 1) % stops : (At + stops - 1) % stops);
  Show(buttons);
}

void FocusRing::Show(ButtonRow& buttons) const {
  buttons.HasFocus = OnButton();
  if (OnButton()) buttons.Focused = static_cast<uint8_t>(At - Pieces);
}

int FocusRing::Pressed(const ButtonRow& buttons) const {
  if (buttons.Count == 0) return StatusOk;
  return OnButton() ? buttons.Statuses[At - Pieces] : buttons.Statuses[0];
}

bool FocusRing::Key(uint8_t ch, uint8_t scan, ButtonRow& buttons, int& status) {
  using namespace textwin;
  status = -1;
  if (ch == EscKey) {
    status = StatusEsc;
  } else if (ch == EnterKey) {
    status = Pressed(buttons);
  } else if (ch == TabKey || scan == ShiftTabScan) {
    Step(ch == TabKey, buttons);
  } else if (OnButton() && ch == SpaceKey) {
    status = Pressed(buttons);
  } else if (OnButton() && ch != ExtendedKey && buttons.Jump(ch)) {
    // Pressed looks the status up by At, so At must take the new button first.
    At = static_cast<uint8_t>(Pieces + buttons.Focused);
    status = Pressed(buttons);
  } else {
    return false;
  }
  return true;
}

bool Answers(int status) { return status != StatusCancel && status != StatusEsc; }

}  // namespace twdialog
