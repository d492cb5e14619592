// Scenarios of the line editor, with keys put into the BIOS keyboard buffer
// before each edit, as if typed ahead; the buffer holds 15 keys. Each checks
// the text and the key the edit returned; the dumps show the field.
#include <textwin/input/keys.h>
#include <textwin/textwin.h>

#include "checks.h"
#include "harness.h"
#include "report.h"
#include "scenario_list.h"

namespace textwin::conformance {

namespace {

// Keys as the BIOS buffer holds them: scan code high, character low.
constexpr uint16_t Key(uint8_t ch) { return ch; }
constexpr uint16_t Extended(uint8_t scan) { return static_cast<uint16_t>(scan << 8); }

constexpr uint8_t F1 = F1Scan;
constexpr uint8_t Up = UpScan;

void Type(const uint16_t* keys, uint8_t count) {
  bool stuffed = true;
  for (uint8_t i = 0; i < count; ++i) {
    if (!StuffKey(keys[i] & 0xFF, keys[i] >> 8)) stuffed = false;
  }
  NoteCheck("keys stuffed", stuffed);
}

void Type(const char* chars) {
  bool stuffed = true;
  for (; *chars != '\0'; ++chars) {
    if (!StuffKey(static_cast<uint8_t>(*chars), 0)) stuffed = false;
  }
  NoteCheck("keys stuffed", stuffed);
}

// One edit: the field at (column, row) of the console window.
void Edit(uint8_t row, Text& text, int16_t maxLen, uint8_t mode, const Text& expected,
          uint8_t expectedKey) {
  uint8_t key = 0;
  EditLine(2, row, text, maxLen, mode, key);
  NoteText("text", text);
  Note("key", key);
  NoteCheck("edit", text == expected && key == expectedKey);
  NoteCursor("cursor");
}

}  // namespace

// A field narrower than its text: cut to fit; when full a key only beeps;
// Backspace and typing still work.
void EditFull() {
  OpenWindow(4, 3, 70, 16, ColourScheme[WindowTextSlot], ColourScheme[WindowBackgroundSlot]);
  WriteAt(1, 1, "Line editor");
  Text text("HELLO");
  const uint16_t keys[] = {Key('x'), Key(BackspaceKey), Key('p'), Key(EnterKey)};
  Type(keys, sizeof keys / sizeof keys[0]);
  Edit(3, text, 3, 0, "HEp", EnterKey);
}

// Capitalisation: word by word, and every letter with ä (84h) left alone.
void EditModes() {
  Text words;
  Type("new york city\r");
  Edit(5, words, 20, CapitaliseWords, "New York City", EnterKey);
  Text all;
  Type("\x84iti ok\r");
  Edit(7, all, 20, CapitaliseAll, "\x84ITI OK", EnterKey);
}

// Moving by words and characters, deleting both ways, extended keys that do
// not end the edit, and Esc.
void EditMoves() {
  Text text("abc def");
  const uint16_t keys[] = {
      Extended(CtrlLeftScan),
      Extended(CtrlLeftScan),
      Key('X'),
      Extended(CtrlRightScan),
      Extended(CtrlRightScan),
      Key('Y'),
      Extended(HomeScan),
      Extended(DeleteScan),
      Extended(EndScan),
      Key(BackspaceKey),
      Extended(LeftScan),
      Extended(F1),
      Extended(Up),
      Key('Z'),
      Key(EscKey),
  };
  Type(keys, sizeof keys / sizeof keys[0]);
  Edit(9, text, 30, 0, "abc deZf", EscKey);
}

// Blanks trimmed at both ends; Ctrl+Y empties the field.
void EditTrim() {
  Text text("  ab  ");
  Type("\r");
  Edit(11, text, 10, 0, "ab", EnterKey);
  Text cleared("gone");
  const uint16_t keys[] = {Key(CtrlYKey), Key(' '), Key(' '), Key(EnterKey)};
  Type(keys, sizeof keys / sizeof keys[0]);
  Edit(12, cleared, 10, 0, "", EnterKey);
  CloseWindow();
}

}  // namespace textwin::conformance
