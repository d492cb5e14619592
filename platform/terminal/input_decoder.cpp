#include "input_decoder.h"

#include <algorithm>

#include <textwin/input/keys.h>

#include <platform/emulated/glyph_table.h>
#include <platform/hosted/cp437.h>
#include <platform/hosted/pc_keys.h>
#include <platform/hosted/utf8.h>

namespace textwin::terminal {

namespace {

using hosted::DeleteByte;

constexpr char EscByte = '\x1b';
constexpr size_t LongestSequence = 32;
// Bracketed paste: ESC [ 200 ~ before the pasted text, ESC [ 201 ~ after it.
constexpr int PasteBeginParameter = 200;
constexpr int PasteEndParameter = 201;

// xterm's modifier parameter is 1 + a bit set of these.
constexpr int ShiftBit = 1;
constexpr int CtrlBit = 4;

// The PC's Ctrl+Left and Ctrl+Right are the only modified keys with codes of
// their own here; Shift leaves a key as it is, as on the PC's grey keys.
// Other combinations have no key the toolkit knows, and are dropped (0).
Keystroke Modified(uint8_t scan, int modifier) {
  const int bits = modifier > 1 ? modifier - 1 : 0;
  if ((bits & ~ShiftBit) == 0) return Extended(scan);
  if ((bits & ~ShiftBit) == CtrlBit) {
    if (scan == LeftScan) return Extended(CtrlLeftScan);
    if (scan == RightScan) return Extended(CtrlRightScan);
  }
  return 0;
}

// The key of a final byte shared by CSI and SS3 forms (ESC [ 1;5 D, ESC O D).
uint8_t LetterScan(char final) {
  switch (final) {
    case 'A':
      return UpScan;
    case 'B':
      return DownScan;
    case 'C':
      return RightScan;
    case 'D':
      return LeftScan;
    case 'H':
      return HomeScan;
    case 'F':
      return EndScan;
    case 'P':
      return F1Scan;
    case 'Q':
      return F1Scan + 1;
    case 'R':
      return F1Scan + 2;
    case 'S':
      return F1Scan + 3;
    default:
      return 0;
  }
}

// The key of ESC [ n ~ (VT220 style, as xterm, tmux and the Linux console send).
uint8_t TildeScan(int n) {
  switch (n) {
    case 1:
    case 7:
      return HomeScan;
    case 2:
      return InsertScan;
    case 3:
      return DeleteScan;
    case 4:
    case 8:
      return EndScan;
    case 5:
      return PageUpScan;
    case 6:
      return PageDownScan;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return static_cast<uint8_t>(F1Scan + n - 11);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return static_cast<uint8_t>(F1Scan + 5 + n - 17);
    default:
      return 0;
  }
}

// Keypad keys in application mode (ESC O p is the 0 key, and so on).
char KeypadCharacter(char final) {
  static const char Keys[] = "*+,-./0123456789";
  if (final >= 'j' && final <= 'y') return Keys[final - 'j'];
  if (final == 'X') return '=';
  if (final == 'M') return static_cast<char>(EnterKey);
  return 0;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

InputDecoder::InputDecoder(std::vector<KeySequence> table) : table_(std::move(table)) {}

void InputDecoder::UseSingleByteCharacters(const HighBytes& high) {
  singleByte_ = true;
  std::copy(high, high + sizeof high_, high_);
}

bool InputDecoder::TakeReport(int& row, int& column) {
  if (!reported_) return false;
  reported_ = false;
  row = reportRow_;
  column = reportColumn_;
  return true;
}

void InputDecoder::Feed(const char* bytes, size_t count, std::vector<Keystroke>& keys) {
  held_.append(bytes, count);
  Decode(keys);
}

void InputDecoder::Flush(std::vector<Keystroke>& keys) {
  if (HoldingLoneEsc()) keys.push_back(EscKey);
  held_.clear();
  discarding_ = false;
}

void InputDecoder::Decode(std::vector<Keystroke>& keys) {
  size_t start = 0;
  while (start < held_.size()) {
    const uint8_t byte = static_cast<uint8_t>(held_[start]);
    if (discarding_) {
      // The rest of an overlong sequence, up to and with its final byte.
      if (byte >= 0x20 && byte <= 0x7E) {
        discarding_ = byte <= 0x3F;
        ++start;
        continue;
      }
      discarding_ = false;
    }
    if (byte >= 0x80 && singleByte_) {
      // The set's character as the byte that shows it now: code page 437's
      // own, unless the program has loaded glyphs over it.
      const uint8_t cp437 = high_[byte - 0x80];
      const int ch = cp437 >= SpaceKey ? emulated::ByteForTyped(hosted::Cp437ToUnicode(cp437)) : -1;
      if (ch >= SpaceKey) keys.push_back(static_cast<Keystroke>(ch));
      ++start;
      continue;
    }
    if (byte == EscByte || byte >= 0x80) {
      // Matchers look at held_ from its front; drop what is already done.
      held_.erase(0, start);
      start = 0;
      Keystroke key = 0;
      size_t length = 0;
      const Match match = byte == EscByte ? MatchEscape(key, length) : MatchUtf8(key, length);
      if (match == Match::Incomplete) return;
      if (match == Match::Overlong) discarding_ = true;
      if (match == Match::Complete && key != 0) keys.push_back(key);
      start = length;
      continue;
    }
    if (byte == DeleteByte) {
      keys.push_back(BackspaceKey);
    } else if (byte != 0) {  // NUL would read as the start of an extended key
      keys.push_back(byte);
    }
    ++start;
  }
  held_.clear();
}

InputDecoder::Match InputDecoder::MatchEscape(Keystroke& key, size_t& length) {
  const std::string& s = held_;
  // The terminal's own description first; wait while it could still match.
  size_t best = 0;
  for (const KeySequence& entry : table_) {
    if (entry.Bytes.size() > s.size()) {
      if (entry.Bytes.compare(0, s.size(), s) == 0) return Match::Incomplete;
    } else if (entry.Bytes.size() > best && s.compare(0, entry.Bytes.size(), entry.Bytes) == 0) {
      best = entry.Bytes.size();
      key = entry.Key;
    }
  }
  if (best > 0) {
    length = best;
    return Match::Complete;
  }

  if (s.size() < 2) return Match::Incomplete;
  if (s[1] == TabKey) {
    // The Linux console's Shift+Tab (and Alt+Tab where Alt sends Esc).
    key = Extended(ShiftTabScan);
    length = 2;
    return Match::Complete;
  }
  if (s[1] != '[' && s[1] != 'O') {
    // Esc, then something of its own (another Esc, or a character typed
    // right after it).
    key = EscKey;
    length = 1;
    return Match::Complete;
  }

  if (s[1] == '[' && s.size() >= 3 && s[2] == '[') {
    // The Linux console's F1 to F5: ESC [ [ A to E.
    if (s.size() < 4) return Match::Incomplete;
    key = s[3] >= 'A' && s[3] <= 'E' ? Extended(static_cast<uint8_t>(F1Scan + s[3] - 'A')) : 0;
    length = 4;
    return Match::Complete;
  }

  // ESC [ or ESC O, numeric parameters separated by ';', a final byte.
  int params[2] = {0, 0};
  int count = 0;
  bool plain = true;  // digits and ';' only: anything else is no key of ours
  size_t i = 2;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (IsDigit(c)) {
      if (count == 0) count = 1;
      if (count <= 2 && params[count - 1] < 1000)
        params[count - 1] = params[count - 1] * 10 + c - '0';
    } else if (c == ';') {
      count = count == 0 ? 2 : count + 1;
    } else if (c == '$' && count == 1) {
      break;  // rxvt's Shift, in place of '~'
    } else if (c >= 0x20 && c <= 0x3F) {
      plain = false;  // private markers, intermediates
    } else {
      break;
    }
    if (i + 1 >= LongestSequence) {
      length = i + 1;
      return Match::Overlong;
    }
  }
  if (i == s.size()) return Match::Incomplete;
  const char final = s[i];
  length = i + 1;
  if ((final < 0x40 || final > 0x7E) && final != '$') {
    length = i;  // not part of the sequence: it decodes on its own
    return Match::Invalid;
  }
  if (!plain) return Match::Complete;  // key stays 0: dropped
  const int modifier = count >= 2 ? params[1] : 1;

  if (s[1] == 'O') {
    if (const uint8_t scan = LetterScan(final)) {
      // Old xterms put the modifier right after the O: ESC O 5 D.
      key = Modified(scan, count >= 1 ? params[0] : 1);
    } else if (final == 'c' || final == 'd') {
      key = Extended(final == 'c' ? CtrlRightScan : CtrlLeftScan);  // rxvt's Ctrl+arrows
    } else {
      key = static_cast<uint8_t>(KeypadCharacter(final));
    }
    return Match::Complete;
  }

  if (final == 'R' && count == 2 && expectsReport_) {
    expectsReport_ = false;
    reported_ = true;
    reportRow_ = params[0];
    reportColumn_ = params[1];
  } else if (final == '~' && count == 1 &&
             (params[0] == PasteBeginParameter || params[0] == PasteEndParameter)) {
    key = params[0] == PasteBeginParameter ? PasteBegins : PasteEnds;
  } else if (const uint8_t scan = LetterScan(final)) {
    key = Modified(scan, modifier);
  } else if (final == 'Z') {
    key = Modified(ShiftTabScan, modifier);  // back-tab: the PC's Shift+Tab
  } else if (final == '~' || final == '$' || final == '^' || final == '@') {
    // rxvt marks Shift with '$', Ctrl with '^' and both with '@' in place of '~'.
    const uint8_t scan = TildeScan(params[0]);
    const int rxvt = final == '^'   ? 1 + CtrlBit
                     : final == '@' ? 1 + CtrlBit + ShiftBit
                     : final == '$' ? 1 + ShiftBit
                                    : 1;
    key = scan == 0 ? 0 : Modified(scan, final == '~' ? modifier : rxvt);
  }
  return Match::Complete;
}

InputDecoder::Match InputDecoder::MatchUtf8(Keystroke& key, size_t& length) {
  const utf8::Decoded decoded = utf8::Decode(held_.data(), held_.size());
  if (decoded.Result == utf8::Status::Incomplete) return Match::Incomplete;
  length = decoded.Length;
  // Malformed forms map to nothing.
  if (decoded.Result == utf8::Status::Invalid) return Match::Invalid;
  const int ch = emulated::ByteForTyped(decoded.Code);
  // Only for a program that loads glyphs: others drop such a character, as ever.
  if (ch < 0 && decoded.Code >= SpaceKey && emulated::GlyphsLoaded()) ++unshown_;
  // A glyph of the control range (the arrows at 18h-1Bh, say) would arrive
  // as Ctrl+X or Esc: typed as a character, it has no key.
  if (ch >= SpaceKey) key = static_cast<Keystroke>(ch);
  return Match::Complete;
}

}  // namespace textwin::terminal
