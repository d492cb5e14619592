// Keys for the host, by text and by name, as the PC keyboard BIOS queues
// them: a character with its scan code, or character 0 and the scan code of
// a key that has no character. Text goes in as its code page 437 bytes with
// scan code 0, as a program that reads characters cannot tell the difference.
#include <cctype>
#include <string>
#include <vector>

#include <platform/emulated/glyph_table.h>
#include <platform/emulated/utf8.h>
#include <textwin/input/keys.h>
#include <textwin/testing.h>

#include "session.h"

namespace textwin::testing {

namespace {

struct NamedKey {
  const char* name;
  uint8_t ch;
  uint8_t scan;
};

// The keys of the PC keyboard that have names rather than characters, and
// the control characters typed with their own keys. Scan codes above 84h
// are the enhanced keyboard's, which the BIOS service programs read drops.
constexpr NamedKey NamedKeys[] = {
    {"Enter", EnterKey, 0x1C},
    {"Esc", EscKey, 0x01},
    {"Tab", TabKey, 0x0F},
    {"Shift+Tab", ExtendedKey, ShiftTabScan},
    {"Backspace", BackspaceKey, 0x0E},
    {"Space", SpaceKey, 0x39},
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
    {"Ctrl+End", ExtendedKey, 0x75},
    {"Ctrl+PgDn", ExtendedKey, 0x76},
    {"Ctrl+Home", ExtendedKey, 0x77},
    {"Ctrl+PgUp", ExtendedKey, 0x84},
    {"F11", ExtendedKey, 0x85},
    {"F12", ExtendedKey, 0x86},
    // Other spellings.
    {"Escape", EscKey, 0x01},
    {"Return", EnterKey, 0x1C},
    {"PageUp", ExtendedKey, PageUpScan},
    {"PageDown", ExtendedKey, PageDownScan},
    {"Insert", ExtendedKey, InsertScan},
    {"Delete", ExtendedKey, DeleteScan},
};

// F1 to F10 and their shifted forms: ten scan codes in a row from each first.
struct FunctionRow {
  const char* prefix;
  uint8_t first;
};
constexpr FunctionRow FunctionRows[] = {
    {"", F1Scan}, {"Shift+", 0x54}, {"Ctrl+", 0x5E}, {"Alt+", 0x68}};

// Scan codes of the letter keys, a to z, on the US layout.
constexpr uint8_t LetterScans[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                     0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                     0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
// Alt+1 to Alt+9, then Alt+0.
constexpr uint8_t AltDigitFirst = 0x78;

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

uint16_t KeystrokeOf(uint8_t ch, uint8_t scan) { return static_cast<uint16_t>(scan << 8 | ch); }

bool StartsWith(std::string_view name, std::string_view prefix) {
  return name.size() > prefix.size() && SameName(name.substr(0, prefix.size()), prefix);
}

// The keystroke of one key name, or false.
bool KeyOfName(std::string_view name, uint16_t& key) {
  for (const NamedKey& k : NamedKeys) {
    if (SameName(name, k.name)) {
      key = KeystrokeOf(k.ch, k.scan);
      return true;
    }
  }
  for (const FunctionRow& row : FunctionRows) {
    for (int n = 1; n <= 10; ++n) {
      if (SameName(name, std::string(row.prefix) + "F" + std::to_string(n))) {
        key = KeystrokeOf(ExtendedKey, static_cast<uint8_t>(row.first + n - 1));
        return true;
      }
    }
  }
  for (const char* prefix : {"Ctrl+", "Alt+"}) {
    if (!StartsWith(name, prefix) || name.size() != std::string_view(prefix).size() + 1) continue;
    const char last = static_cast<char>(std::tolower(static_cast<unsigned char>(name.back())));
    const bool ctrl = prefix[0] == 'C';
    if (last >= 'a' && last <= 'z') {
      const int letter = last - 'a';
      key = KeystrokeOf(ctrl ? static_cast<uint8_t>(letter + 1) : ExtendedKey, LetterScans[letter]);
      return true;
    }
    if (!ctrl && last >= '0' && last <= '9') {
      const int digit = last == '0' ? 9 : last - '1';
      key = KeystrokeOf(ExtendedKey, static_cast<uint8_t>(AltDigitFirst + digit));
      return true;
    }
  }
  return false;
}

}  // namespace

Pc& Pc::Type(std::string_view utf8, Site site) {
  kit::CallSite call(site);
  std::vector<uint16_t> keys;
  for (size_t i = 0; i < utf8.size();) {
    const utf8::Decoded decoded = utf8::Decode(utf8.data() + i, utf8.size() - i);
    const int byte =
        decoded.Result == utf8::Status::Complete ? emulated::ByteForTyped(decoded.Code) : -1;
    if (byte < 0) {
      throw Failure("Type(\"" + std::string(utf8) + "\"): the character at byte " +
                    std::to_string(i) +
                    " has no key on the PC (no byte shows it and none is free)");
    }
    keys.push_back(KeystrokeOf(static_cast<uint8_t>(byte), 0));
    i += decoded.Length;
  }
  kit::Feed(keys);
  return *this;
}

Pc& Pc::Press(std::string_view names, Site site) {
  kit::CallSite call(site);
  std::vector<uint16_t> keys;
  size_t i = 0;
  while (i < names.size()) {
    if (names[i] == ' ') {
      ++i;
      continue;
    }
    const size_t end = std::min(names.find(' ', i), names.size());
    const std::string_view name = names.substr(i, end - i);
    uint16_t key;
    if (!KeyOfName(name, key)) {
      throw Failure("Press(\"" + std::string(names) + "\"): no key is called \"" +
                    std::string(name) + "\"");
    }
    keys.push_back(key);
    i = end;
  }
  kit::Feed(keys);
  return *this;
}

}  // namespace textwin::testing
