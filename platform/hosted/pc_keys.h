// The PC keyboard as the BIOS buffer holds its keys, for every machine that
// makes keystrokes of its own input (the terminal's input decoder, the
// page, the headless machine, the testing kit): a keystroke is its scan
// code high and its character low, character 0 for a key without one. The
// toolkit's own keys are named in textwin/input/keys.h; here is the rest of
// the keyboard, and the keys by name. Scan codes above LastStandardScan are
// the enhanced keyboard's, which the keyboard service drops (key_queue.h).
#pragma once

#include <cstdint>
#include <string_view>

#include <textwin/input/keys.h>

namespace textwin::hosted {

using Keystroke = uint16_t;

constexpr Keystroke KeystrokeOf(uint8_t scan, uint8_t character) {
  return static_cast<Keystroke>(scan << 8 | character);
}

// Scan codes of the keys that also give a character.
constexpr uint8_t EscScan = 0x01;
constexpr uint8_t BackspaceScan = 0x0E;
constexpr uint8_t TabScan = ShiftTabScan;
constexpr uint8_t EnterScan = 0x1C;
constexpr uint8_t SlashScan = 0x35;
constexpr uint8_t SpaceScan = 0x39;
// The letter keys a to z on the US layout; Ctrl+A to Ctrl+Z are characters
// 1 to 26 with these (Ctrl+H is Backspace's character, Ctrl+M Enter's).
constexpr uint8_t LetterScans[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                     0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                     0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
constexpr uint8_t CtrlYScan = LetterScans['y' - 'a'];

// Extended keys the toolkit has no name for. F1 to F10 have a row of ten
// codes each plain (F1Scan), with Shift, with Ctrl and with Alt.
constexpr uint8_t FunctionKeys = 10;   // F11 and F12 are the enhanced keyboard's
constexpr uint8_t ShiftF1Scan = 0x54;  // Shift+F1 to Shift+F10 follow
constexpr uint8_t CtrlF1Scan = 0x5E;   // Ctrl+F1 to Ctrl+F10 follow
constexpr uint8_t AltF1Scan = 0x68;    // Alt+F1 to Alt+F10 follow
constexpr uint8_t CtrlEndScan = 0x75;
constexpr uint8_t CtrlPageDownScan = 0x76;
constexpr uint8_t CtrlHomeScan = 0x77;
constexpr uint8_t AltDigitScan = 0x78;  // Alt+1 to Alt+9, then Alt+0
constexpr uint8_t CtrlPageUpScan = 0x84;
constexpr uint8_t LastStandardScan = CtrlPageUpScan;
constexpr uint8_t F11Scan = 0x85;
constexpr uint8_t F12Scan = 0x86;

// Characters that come with keys the toolkit does not name.
constexpr uint8_t CtrlEnterCharacter = 0x0A;  // Ctrl+J, line feed
constexpr uint8_t CtrlBackspaceCharacter = 0x7F;
// What most terminals send for Backspace.
constexpr uint8_t DeleteByte = 0x7F;

// The keystroke of a key by its name, any case: "Enter", "Esc", "Tab",
// "Shift+Tab", "Backspace", "Space", the grey keys ("Up", "PgDn", "Ins",
// "Ctrl+Left", "Ctrl+Home"...), "F1" to "F12", "Shift+", "Ctrl+" and "Alt+"
// with F1 to F10, "Ctrl+" with a letter, "Alt+" with a letter or a digit,
// and other spellings ("Escape", "Return", "PageUp", "Insert"...). False
// when no key has the name.
bool KeystrokeNamed(std::string_view name, Keystroke& key);

}  // namespace textwin::hosted
