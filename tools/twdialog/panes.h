// What the boxes of several pieces share (the calendar, the timebox, the
// file and folder selectors): a pane, a single frame drawn inside the box
// around a piece, and the focus ring that runs over the pieces and then the
// buttons. The ring starts where the box says; a box with no buttons has
// only its pieces.
#pragma once

#include <cstdint>

#include "views.h"

namespace twdialog {

// A single frame around `width` columns and `rows` rows whose top left
// inside cell is at `column`, `row`; the frame takes the cells around.
void DrawPane(uint8_t column, uint8_t row, uint8_t width, uint8_t rows);

struct FocusRing {
  uint8_t Pieces = 0;  // the stops before the buttons
  uint8_t At = 0;      // a piece below Pieces, else the button At - Pieces

  bool OnButton() const { return At >= Pieces; }
  // Forward or back round the ring, the buttons lit as it goes.
  void Step(bool forward, ButtonRow& buttons);
  // The focused button lit, or none while a piece has the focus.
  void Show(ButtonRow& buttons) const;
  // Enter's status: the focused button's, or OK's from a piece.
  int Pressed(const ButtonRow& buttons) const;
  // The keys every such box takes alike: Esc, Enter, Tab and Shift+Tab
  // anywhere; on a button, Space, and a letter, which presses the button it
  // starts at once, as dialog does. False for a key left to the box, with
  // `status` -1; true with `status` -1 when the key only moved the focus.
  bool Key(uint8_t ch, uint8_t scan, ButtonRow& buttons, int& status);
};

// Whether a status gives the box's answer (OK, Extra, Help), not Cancel or Esc.
bool Answers(int status);

}  // namespace twdialog
