/*
 * Runs two tables of cases through the browser's keyboard mapping and compares each result with a
 * 16-bit keystroke, the scan code in the high byte and the character in the low one.
 * KeystrokeForKey takes a key press with its modifiers, KeystrokeForCharacter a typed character.
 * The two share the work: a plain printable key gives 0 in the first table because its character
 * is expected to come through the second function. In both tables 0 means that the program gets no
 * keystroke.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include <platform/browser/key_map.h>
#include <textwin/input/keys.h>

namespace textwin::browser {
namespace {

// A zero low byte marks a key without a character, so Extended(0x77) is 7700h and can't be
// mistaken for a typed letter.
constexpr uint16_t Extended(uint8_t scan) { return static_cast<uint16_t>(scan << 8); }
// The shift is done in int, hence the cast back. WithScan(0x1C, 0x0A) gives 1C0Ah.
constexpr uint16_t WithScan(uint8_t scan, uint8_t character) {
  return static_cast<uint16_t>(scan << 8 | character);
}

// `key` is what the layout makes of the press and `code` the key's physical place, both as the
// browser names them. They differ on purpose in some rows, so keep both when adding one.
struct KeyCase {
  const char* what;
  const char* key;
  const char* code;
  // Held flags joined with |, 0 for none.
  unsigned modifiers;
  uint16_t expected;
};

// Ctrl with a letter gives the letter's number in the alphabet and no scan code: "z" on KeyY is
// 1Ah, the 26th, though the key sits where Y would be. The two bytes D1h 84h are one Cyrillic
// letter in UTF-8, which has no such number, so KeyA decides and gives 01h.
TEST(KeyMap, BrowserKeysBecomeThePcKeystrokes) {
  const KeyCase cases[] = {
      {"up", "ArrowUp", "ArrowUp", 0, Extended(UpScan)},
      {"down", "ArrowDown", "ArrowDown", 0, Extended(DownScan)},
      {"left", "ArrowLeft", "ArrowLeft", 0, Extended(LeftScan)},
      {"right", "ArrowRight", "ArrowRight", 0, Extended(RightScan)},
      {"Shift leaves a grey key as it is", "ArrowLeft", "ArrowLeft", ShiftHeld, Extended(LeftScan)},
      {"Ctrl+Left", "ArrowLeft", "ArrowLeft", CtrlHeld, Extended(CtrlLeftScan)},
      {"Ctrl+Right", "ArrowRight", "ArrowRight", CtrlHeld, Extended(CtrlRightScan)},
      {"Ctrl+Up is the enhanced keyboard's", "ArrowUp", "ArrowUp", CtrlHeld, 0},
      {"home", "Home", "Home", 0, Extended(HomeScan)},
      {"end", "End", "End", 0, Extended(EndScan)},
      {"Ctrl+Home", "Home", "Home", CtrlHeld, Extended(0x77)},
      {"Ctrl+End", "End", "End", CtrlHeld, Extended(0x75)},
      {"page up", "PageUp", "PageUp", 0, Extended(PageUpScan)},
      {"Ctrl+PageDown", "PageDown", "PageDown", CtrlHeld, Extended(0x76)},
      {"insert", "Insert", "Insert", 0, Extended(InsertScan)},
      {"delete", "Delete", "Delete", 0, Extended(DeleteScan)},
      {"backspace", "Backspace", "Backspace", 0, WithScan(0x0E, BackspaceKey)},
      {"Ctrl+Backspace", "Backspace", "Backspace", CtrlHeld, WithScan(0x0E, 0x7F)},
      {"enter", "Enter", "Enter", 0, WithScan(0x1C, EnterKey)},
      {"keypad enter", "Enter", "NumpadEnter", 0, WithScan(0x1C, EnterKey)},
      {"Ctrl+Enter is a line feed", "Enter", "Enter", CtrlHeld, WithScan(0x1C, 0x0A)},
      {"escape", "Escape", "Escape", 0, WithScan(0x01, EscKey)},
      {"tab", "Tab", "Tab", 0, WithScan(0x0F, 0x09)},
      {"Shift+Tab", "Tab", "Tab", ShiftHeld, Extended(0x0F)},
      {"Ctrl+Tab is the browser's", "Tab", "Tab", CtrlHeld, 0},
      {"F1", "F1", "F1", 0, Extended(F1Scan)},
      {"F10", "F10", "F10", 0, Extended(F10Scan)},
      {"Shift+F1", "F1", "F1", ShiftHeld, Extended(0x54)},
      {"Ctrl+F10", "F10", "F10", CtrlHeld, Extended(0x67)},
      {"Alt+F4", "F4", "F4", AltHeld, Extended(0x6B)},
      {"Ctrl+Shift+F1 has no code", "F1", "F1", CtrlHeld | ShiftHeld, 0},
      {"F11 is the enhanced keyboard's", "F11", "F11", 0, 0},
      {"F12 is the enhanced keyboard's", "F12", "F12", 0, 0},
      {"F13", "F13", "F13", 0, 0},
      {"the letter F", "F", "KeyF", ShiftHeld, 0},
      {"Ctrl+Y", "y", "KeyY", CtrlHeld, CtrlYKey},
      {"Ctrl+Shift+Y", "Y", "KeyY", CtrlHeld | ShiftHeld, CtrlYKey},
      {"Ctrl+A", "a", "KeyA", CtrlHeld, 0x01},
      {"Ctrl+H is Backspace's character", "h", "KeyH", CtrlHeld, BackspaceKey},
      {"the layout's letter first (Ctrl+Z on a German Y key)", "z", "KeyY", CtrlHeld, 0x1A},
      {"a letter no Latin one: the key's place", "\xd1\x84", "KeyA", CtrlHeld, 0x01},
      {"Ctrl+digit", "1", "Digit1", CtrlHeld, 0},
      {"a printable key comes as text", "a", "KeyA", 0, 0},
      {"a space comes as text", " ", "Space", 0, 0},
      {"an accented key comes as text", "\xc3\xa9", "Digit2", 0, 0},
      {"a dead key", "Dead", "BracketLeft", 0, 0},
      {"Alt+letter is the browser's", "a", "KeyA", AltHeld, 0},
      {"Meta+Left is the browser's", "ArrowLeft", "ArrowLeft", MetaHeld, 0},
      {"Ctrl+Alt+Left", "ArrowLeft", "ArrowLeft", CtrlHeld | AltHeld, 0},
      {"a modifier alone", "Shift", "ShiftLeft", ShiftHeld, 0},
      {"unidentified", "Unidentified", "", 0, 0},
  };
  for (const KeyCase& c : cases) {
    // Names the row in a failure message, as the loop's EXPECT_EQ line is the same for each case
    // and a failed one doesn't stop the rest.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(KeystrokeForKey(c.key, c.code, c.modifiers), c.expected);
  }
}

// char32_t holds a code point above FFFFh, such as U+1F600, in a single value.
struct TextCase {
  const char* what;
  char32_t character;
  uint16_t expected;
};

// Results carry no scan code: é is plain 0082h. Bytes below 20h must give 0, since a smiling face,
// byte 01h, would equal the keystroke expected above for Ctrl+A.
TEST(KeyMap, TypedCharactersBecomeTheirCodePage437Bytes) {
  const TextCase cases[] = {
      {"a letter", U'a', 'a'},
      {"a space", U' ', SpaceKey},
      {"a tilde", U'~', '~'},
      {"e acute", U'é', 0x82},
      {"a diaeresis", U'ä', 0x84},
      {"o diaeresis", U'ö', 0x94},
      {"capital E acute", U'É', 0x90},
      {"sharp s", U'ß', 0xE1},
      {"pound sign", U'£', 0x9C},
      {"a half", U'½', 0xAB},
      {"light shade", U'░', 0xB0},
      {"no-break space", U'\u00A0', 0xFF},
      {"house", U'⌂', 0x7F},
      {"a symbol of a byte below 20h would read as Ctrl+A", U'☺', 0},
      {"a control character", U'\t', 0},
      {"a line feed", U'\n', 0},
      {"nul", U'\0', 0},
      {"no byte for it: euro sign", U'€', 0},
      {"no byte for it: a CJK character", U'中', 0},
      {"beyond the Basic Multilingual Plane", U'\U0001F600', 0},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(KeystrokeForCharacter(c.character), c.expected);
  }
}

}  // namespace
}  // namespace textwin::browser
