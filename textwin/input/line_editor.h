// The line editor: the user types or changes one line of text in a bracketed
// field of the console window, always inserting, until Enter or Esc. The
// caller keeps the field ("[" at Column, "]" at Column + MaxLen + 1) inside the
// console window and has run InitScreen, whose cursor shape is shown while
// editing. Misuse stays harmless: a text never grows past its 255 characters
// whatever MaxLen says, a MaxLen below 1 gives an empty field "[]" in which
// every printable key beeps, and nothing the editor writes leaves the console
// window (a field wider than the window wraps, as console output does).
#pragma once

#include <cstdint>

#include <textwin/text.h>

namespace textwin {

// --- Capitalisation modes; any other value leaves letters as typed ---
constexpr uint8_t CapitaliseWords = 1;  // the first letter of each word
constexpr uint8_t CapitaliseAll = 2;    // every letter
// Only a-z are capitalised; code page 437 letters such as 84h (ä) stay as typed.

// --- The beep of a full field ---
constexpr uint16_t BeepHertz = 200;
constexpr uint16_t BeepMs = 200;

// Edits `text` in place at (column, row) of the console window, maxLen
// characters wide, until Enter or Esc; `key` receives which (EnterKey or
// EscKey, never anything else). A text longer than the field is cut to fit
// first. The cursor starts after the text, is shown only during the edit and
// is left hidden. Whichever key ended the edit, the text comes back trimmed of
// blanks at both ends.
void EditLine(uint8_t column, uint8_t row, Text& text, int16_t maxLen, uint8_t mode, uint8_t& key);

// --- The editing of one key, on the text alone ---
// pos is the 1-based insertion point (1 to len + 1), len the text's length;
// both, and the text, are updated. Nothing here writes to the screen; a
// refused character only beeps.

// Characters from 20h up are inserted before pos while the field has room
// (and the text is below 255), else beep; Backspace deletes before pos; Ctrl+Y
// empties the text; every other control character, Enter and Esc included,
// does nothing.
void EditCharKey(uint8_t ch, int16_t maxLen, int16_t& pos, int16_t& len, Text& text);
// Home, End, Left, Right, Del, and Ctrl+Left and Ctrl+Right by words, where a
// word is a run of bytes above 20h and only 20h separates words. Other scan
// codes do nothing.
void EditExtendedKey(uint8_t scan, int16_t maxLen, int16_t& pos, int16_t& len, Text& text);

// Removes blanks (20h, no other byte) from both ends; blanks only leave it empty.
void TrimSpaces(Text& text);

}  // namespace textwin
