// The editbox's text: lines of code page 437 separated by LineBreak, edited
// a line at a time. The line under the cursor is a textwin::Text edited by
// the line editor's key handlers (textwin/input/line_editor.h); the others
// lie in one room around a gap at that line, those above before it and
// those below after it, so a key moves at most two lines' bytes. Nothing is
// dropped: a line holds at most the 255 characters of a Text, and a key
// that would grow a line or the text past its room is refused with the
// line editor's beep, `Full` set until a key changes the text again.
// Nothing here draws.
#pragma once

#include <cstdint>

#include <textwin/text.h>

#include "message.h"
#include "request.h"

namespace twdialog {

// A line's most characters: a Text's.
constexpr uint16_t EditLineMost = textwin::Text::Capacity;

// Whether every line of the file at `path`, read as `text`, fits a line;
// false with `why` naming the file and the first line that does not.
bool LinesFit(const char* path, const Bytes& text, Message& why);

struct EditText {
  uint8_t* Room = nullptr;  // Capacity bytes: the lines above, the gap, the lines below
  uint32_t Capacity = 0;
  uint32_t Above = 0;  // bytes from Room on: each line above and its LineBreak
  uint32_t Below = 0;  // bytes ending at Room + Capacity: a LineBreak before each line below
  textwin::Text Line;  // the line under the cursor
  int16_t Pos = 1;     // the insertion point in Line, 1-based as the line editor counts
  uint32_t Index = 0;  // the line's number from 0
  uint32_t Count = 1;  // the lines, at least one
  int16_t Wanted = 0;  // the insertion point Up and Down keep, 0 when none
  bool Full = false;   // the last key found no room

  // Splits `text` into lines (a LineBreak ends each; the last needs none)
  // in `room`, the cursor at the start of the first. False with `why` when
  // a line is longer than EditLineMost or the text and a LineBreak do not
  // fit the room.
  bool Start(uint8_t* room, uint32_t capacity, const Bytes& text, Message& why);
  // One key: a character, or ExtendedKey and its scan code. Characters from
  // 20h up are inserted; Enter splits the line; Backspace at a line's start
  // and Del at its end join it to its neighbour; Up, Down, PgUp and PgDn
  // (pages of `page` lines, at least 1) go to other lines, the insertion
  // point kept as near as the line allows; the rest are the line editor's.
  // `literal` inserts the character as it is (a tab). False for a key that
  // means nothing here.
  bool Key(uint8_t ch, uint8_t scan, uint8_t page, bool literal = false);
  // Line `index` (not the cursor's) as it lies in the room; empty past the end.
  Bytes LineAt(uint32_t index) const;
  // The whole text, each line followed by a LineBreak, gathered in the
  // room; the text is no longer edited after.
  Bytes Close();

 private:
  // A byte of the room is kept for the last line's LineBreak.
  uint32_t Free() const { return Capacity - 1 - Above - Below - Line.Length(); }
  void Insert(uint8_t ch);
  bool Split();
  bool JoinPrevious();
  bool JoinNext();
  void Down();
  void Up();
  void GoTo(uint32_t index);
  void Refuse();
};

}  // namespace twdialog
