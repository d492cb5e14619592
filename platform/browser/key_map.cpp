#include "key_map.h"

#include <cstring>

#include <textwin/input/keys.h>

#include <platform/emulated/glyph_table.h>
#include <platform/hosted/pc_keys.h>

namespace textwin::browser {

namespace {

using namespace hosted;

constexpr char32_t FirstPrintable = 0x20;

// The grey keys: plain and with Ctrl (0 where Ctrl gives the PC nothing).
struct GreyKey {
  const char* Name;
  uint8_t Scan;
  uint8_t CtrlScan;
};
constexpr GreyKey GreyKeys[] = {
    {"ArrowUp", UpScan, 0},
    {"ArrowDown", DownScan, 0},
    {"ArrowLeft", LeftScan, CtrlLeftScan},
    {"ArrowRight", RightScan, CtrlRightScan},
    {"Home", HomeScan, CtrlHomeScan},
    {"End", EndScan, CtrlEndScan},
    {"PageUp", PageUpScan, CtrlPageUpScan},
    {"PageDown", PageDownScan, CtrlPageDownScan},
    {"Insert", InsertScan, 0},
    {"Delete", DeleteScan, 0},
};

bool Is(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

// F1 to F10 with their modifier: Shift, Ctrl and Alt each have a row of
// codes of their own; other combinations have none.
uint16_t FunctionKey(int n, unsigned modifiers) {
  const unsigned held = modifiers & (ShiftHeld | CtrlHeld | AltHeld);
  const int offset = n - 1;
  if (held == 0) return KeystrokeOf(static_cast<uint8_t>(F1Scan + offset), ExtendedKey);
  if (held == ShiftHeld)
    return KeystrokeOf(static_cast<uint8_t>(ShiftF1Scan + offset), ExtendedKey);
  if (held == CtrlHeld) return KeystrokeOf(static_cast<uint8_t>(CtrlF1Scan + offset), ExtendedKey);
  if (held == AltHeld) return KeystrokeOf(static_cast<uint8_t>(AltF1Scan + offset), ExtendedKey);
  return 0;
}

// "F1" to "F10" as 1 to 10, anything else as 0.
int FunctionNumber(const char* key) {
  if (key[0] != 'F' || key[1] < '1' || key[1] > '9') return 0;
  int n = 0;
  for (const char* digit = key + 1; *digit != '\0'; ++digit) {
    if (*digit < '0' || *digit > '9' || n > FunctionKeys) return 0;
    n = n * 10 + (*digit - '0');
  }
  return n <= FunctionKeys ? n : 0;
}

// The letter of a Ctrl+letter: the one the layout puts on the key, or, where
// that is no Latin letter, the one the key's place has on a US keyboard.
char LetterOf(const char* key, const char* code) {
  char letter = key[0] != '\0' && key[1] == '\0' ? key[0] : '\0';
  if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
  if (letter >= 'a' && letter <= 'z') return letter;
  if (std::strncmp(code, "Key", 3) == 0 && code[3] >= 'A' && code[3] <= 'Z' && code[4] == '\0')
    return static_cast<char>(code[3] - 'A' + 'a');
  return '\0';
}

}  // namespace

uint16_t KeystrokeForKey(const char* key, const char* code, unsigned modifiers) {
  // The system's own shortcuts, and keys held with Alt or Meta, stay the
  // browser's: the toolkit takes none of them.
  if (modifiers & (MetaHeld | AltHeld) && FunctionNumber(key) == 0) return 0;
  const bool ctrl = modifiers & CtrlHeld;
  const bool shift = modifiers & ShiftHeld;
  for (const GreyKey& grey : GreyKeys) {
    if (!Is(key, grey.Name)) continue;
    if (!ctrl) return KeystrokeOf(grey.Scan, ExtendedKey);
    return grey.CtrlScan != 0 ? KeystrokeOf(grey.CtrlScan, ExtendedKey) : 0;
  }
  if (const int n = FunctionNumber(key)) return FunctionKey(n, modifiers);
  if (Is(key, "Enter")) return KeystrokeOf(EnterScan, ctrl ? CtrlEnterCharacter : EnterKey);
  if (Is(key, "Escape")) return KeystrokeOf(EscScan, EscKey);
  if (Is(key, "Backspace"))
    return KeystrokeOf(BackspaceScan, ctrl ? CtrlBackspaceCharacter : BackspaceKey);
  if (Is(key, "Tab")) {
    if (ctrl) return 0;
    return shift ? KeystrokeOf(TabScan, ExtendedKey) : KeystrokeOf(TabScan, TabKey);
  }
  if (ctrl) {
    // Ctrl+A to Ctrl+Z are characters 1 to 26 (Ctrl+H is Backspace's, Ctrl+M Enter's).
    if (const char letter = LetterOf(key, code)) return static_cast<uint16_t>(letter - 'a' + 1);
  }
  return 0;
}

uint16_t KeystrokeForCharacter(char32_t character) {
  // Control characters come as keys, never as text; and the symbols the PC
  // shows for bytes below 20h would read as Ctrl keys (or, for byte 0, as
  // the start of an extended key), so they are not typed.
  if (character < FirstPrintable) return 0;
  const int byte = emulated::ByteForTyped(character);
  return byte >= static_cast<int>(FirstPrintable) ? static_cast<uint16_t>(byte) : 0;
}

}  // namespace textwin::browser
