// The input and password boxes' field: one line that scrolls sideways, as
// whiptail's does, so that it holds far more than it shows. It edits bytes in
// room its box gives it, with the line editor's keys and capitalisation
// modes (textwin/input/line_editor.h), and keeps its cursor in sight: a line
// that fits shows whole; a longer one scrolls by as much as it takes when
// the cursor moves past either edge, and text hidden on the left is pulled
// back in rather than leave blank room on the right.
// A character that finds the room full is refused, never dropped silently:
// it beeps as the line editor's full field does, and `Full` stays set, for
// the box to say so, until a key changes the line again. The toolkit's
// EditLine is left as it is: it edits a Text of at most 255 that does not
// scroll. This field is twdialog's own (and prompt's, through its box).
#pragma once

#include <cstdint>

#include "request.h"

namespace twdialog {

// What a field holds at most, as much as whiptail takes.
constexpr uint16_t FieldCapacity = 4096;

struct ScrollingField {
  uint8_t* Chars = nullptr;  // Capacity bytes of room, the first Length the line
  uint16_t Capacity = 0;
  uint16_t Length = 0;
  uint16_t Pos = 0;    // the insertion point, 0 to Length
  uint16_t First = 0;  // the first character shown
  uint16_t Width = 1;  // the characters shown, at least 1
  bool Full = false;   // the last character typed found no room

  // Starts from `init`, the cursor after it; false when init does not fit
  // the room.
  bool Start(uint8_t* room, uint16_t capacity, const Bytes& init, uint16_t width);
  // One key as the keyboard gave it: a character, or ExtendedKey and its
  // scan code. Characters from 20h up are inserted (capitalised as `mode`
  // says), Backspace and Del delete, Ctrl+Y empties; Home, End, Left,
  // Right, Ctrl+Left and Ctrl+Right move. Every other key changes nothing.
  void Key(uint8_t ch, uint8_t scan, uint8_t mode);
  // The line.
  Bytes Line() const { return {Chars, Length}; }
  // The cursor's column within the shown part, 0 to Width - 1, or Width
  // (on the closing bracket) after a line that fills the field exactly.
  uint16_t CursorColumn() const { return static_cast<uint16_t>(Pos - First); }
  bool HiddenLeft() const { return First > 0; }
  bool HiddenRight() const { return Length > First + Width; }

 private:
  void Insert(uint8_t ch);
  void Remove(uint16_t at);
  void Follow();
};

}  // namespace twdialog
