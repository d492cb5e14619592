/*
 * Turns a key's name into its scan code and character by trying three sources in order: the table
 * of named keys, the function key rows, then Ctrl+ or Alt+ with a single character. The first
 * match wins, and the output keystroke is written only on a match. Names are compared without
 * regard to case throughout.
 */
#include "pc_keys.h"

#include <cctype>

namespace textwin::hosted {

namespace {

struct NamedKey {
  const char* name;
  uint8_t ch;
  uint8_t scan;
};

// The keys of the PC keyboard that have names rather than characters, and
// the control characters typed with their own keys.
constexpr NamedKey NamedKeys[] = {
    {"Enter", EnterKey, EnterScan},
    {"Esc", EscKey, EscScan},
    {"Tab", TabKey, TabScan},
    {"Shift+Tab", ExtendedKey, ShiftTabScan},
    {"Backspace", BackspaceKey, BackspaceScan},
    {"Space", SpaceKey, SpaceScan},
    {"Up", ExtendedKey, UpScan},
    {"Down", ExtendedKey, DownScan},
    {"Left", ExtendedKey, LeftScan},
    {"Right", ExtendedKey, RightScan},
    {"Home", ExtendedKey, HomeScan},
    {"End", ExtendedKey, EndScan},
    {"PgUp", ExtendedKey, PageUpScan},
    {"PgDn", ExtendedKey, PageDownScan},
    {"Ins", ExtendedKey, InsertScan},
    {"Del", ExtendedKey, DeleteScan},
    {"Ctrl+Left", ExtendedKey, CtrlLeftScan},
    {"Ctrl+Right", ExtendedKey, CtrlRightScan},
    {"Ctrl+End", ExtendedKey, CtrlEndScan},
    {"Ctrl+PgDn", ExtendedKey, CtrlPageDownScan},
    {"Ctrl+Home", ExtendedKey, CtrlHomeScan},
    {"Ctrl+PgUp", ExtendedKey, CtrlPageUpScan},
    {"F11", ExtendedKey, F11Scan},
    {"F12", ExtendedKey, F12Scan},
    // Other spellings.
    {"Escape", EscKey, EscScan},
    {"Return", EnterKey, EnterScan},
    {"PageUp", ExtendedKey, PageUpScan},
    {"PageDown", ExtendedKey, PageDownScan},
    {"Insert", ExtendedKey, InsertScan},
    {"Delete", ExtendedKey, DeleteScan},
};

// F1 to F10 and their shifted forms: ten scan codes in a row from each first.
struct FunctionRow {
  std::string_view prefix;
  uint8_t first;
};
constexpr FunctionRow FunctionRows[] = {
    {"", F1Scan}, {"Shift+", ShiftF1Scan}, {"Ctrl+", CtrlF1Scan}, {"Alt+", AltF1Scan}};

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // The casts matter because tolower is undefined for a negative char, which a byte above 7Fh
    // can be.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// Something must follow the prefix, so "Ctrl+" alone does not match.
bool StartsWith(std::string_view name, std::string_view prefix) {
  return name.size() > prefix.size() && SameName(name.substr(0, prefix.size()), prefix);
}

// "F1" to "F10" after `prefix` as 1 to 10, anything else as 0.
int FunctionNumber(std::string_view name, std::string_view prefix) {
  if (!prefix.empty() && !StartsWith(name, prefix)) return 0;
  name.remove_prefix(prefix.size());
  if (name.size() < 2 || std::tolower(static_cast<unsigned char>(name[0])) != 'f') return 0;
  int n = 0;
  for (const char digit : name.substr(1)) {
    // Testing n before it grows keeps a long run of digits from overflowing: "F9999" stops at its
    // third 9, when n is 99.
    if (digit < '0' || digit > '9' || n > FunctionKeys) return 0;
    n = n * 10 + (digit - '0');
  }
  // The check on the first digit refuses padded numbers such as "F01". F11 and F12 also give 0
  // here, and are found in the table instead.
  return n >= 1 && n <= FunctionKeys && name[1] != '0' ? n : 0;
}

}  // namespace

bool KeystrokeNamed(std::string_view name, Keystroke& key) {
  for (const NamedKey& k : NamedKeys) {
    if (SameName(name, k.name)) {
      key = KeystrokeOf(k.scan, k.ch);
      return true;
    }
  }
  for (const FunctionRow& row : FunctionRows) {
    if (const int n = FunctionNumber(name, row.prefix)) {
      // The rows count from 1, so Shift+F3 is 54h + 3 - 1 = 56h.
      key = KeystrokeOf(static_cast<uint8_t>(row.first + n - 1), ExtendedKey);
      return true;
    }
  }
  for (const std::string_view prefix : {std::string_view("Ctrl+"), std::string_view("Alt+")}) {
    // Exactly one character may follow the prefix; longer names such as "Ctrl+Left" have been
    // matched in the table by now.
    if (!StartsWith(name, prefix) || name.size() != prefix.size() + 1) continue;
    const char last = static_cast<char>(std::tolower(static_cast<unsigned char>(name.back())));
    const bool ctrl = prefix[0] == 'C';
    if (last >= 'a' && last <= 'z') {
      const int letter = last - 'a';
      // Ctrl+C has letter 2, so it gets scan code 2Eh and character 3, while Alt+C has the same
      // scan code with character 0.
      key = KeystrokeOf(LetterScans[letter], ctrl ? static_cast<uint8_t>(letter + 1) : ExtendedKey);
      return true;
    }
    if (!ctrl && last >= '0' && last <= '9') {
      // Alt+0 comes last in the row, as on the keyboard: Alt+1 gives 78h and Alt+0 gives 78h + 9 =
      // 81h. Ctrl+ with a digit matches nothing.
      const int digit = last == '0' ? 9 : last - '1';
      key = KeystrokeOf(static_cast<uint8_t>(AltDigitScan + digit), ExtendedKey);
      return true;
    }
  }
  return false;
}

}  // namespace textwin::hosted
