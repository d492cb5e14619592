// The page's keyboard as the PC's: a key the browser reports (its `key` name,
// its `code` and the modifiers held) becomes the keystroke the same key makes
// on a PC, scan code high and character low, as the keyboard BIOS hands it
// out; a character the browser inserts as text (typed, composed with a dead
// key or from an input method) becomes the keystroke of its code page 437
// byte. A key or character the PC has no keystroke for is 0: the page leaves
// it to the browser, and a printable key's character arrives as text instead.
#pragma once

#include <cstdint>

namespace textwin::browser {

// Modifiers held, as bits.
constexpr unsigned ShiftHeld = 1;
constexpr unsigned CtrlHeld = 2;
constexpr unsigned AltHeld = 4;
constexpr unsigned MetaHeld = 8;

// `key` and `code` as the browser names them ("ArrowLeft", "y" / "KeyY").
uint16_t KeystrokeForKey(const char* key, const char* code, unsigned modifiers);

// A Unicode character typed as text.
uint16_t KeystrokeForCharacter(char32_t character);

}  // namespace textwin::browser
