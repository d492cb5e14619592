#include "glyph_choice.h"

#include <map>

#include <platform/emulated/glyph_table.h>
#include <platform/hosted/cp437.h>

namespace twdialog::glyphs {

namespace {

namespace emulated = textwin::emulated;

struct Pool {
  uint8_t first, last;
};
// The bytes the boxes never draw: frames, marks, arrows and shades lie
// outside these.
constexpr Pool Free[] = {{0x80, 0xAF}, {0xE0, 0xFE}};

// The run's choices until the machine runs, then the machine's own table.
struct Choices {
  std::map<char32_t, uint8_t> byCharacter;
  bool taken[256] = {};
  bool loaded = false;
};

Choices& C() {
  static Choices choices;
  return choices;
}

int FreeByte(const Choices& c) {
  for (const Pool& pool : Free) {
    for (int byte = pool.first; byte <= pool.last; ++byte) {
      if (!c.taken[byte]) return byte;
    }
  }
  return -1;
}

}  // namespace

int ByteFor(char32_t code) {
  Choices& c = C();
  if (c.loaded) return emulated::ByteForTyped(code);
  if (const auto found = c.byCharacter.find(code); found != c.byCharacter.end())
    return found->second;
  int byte = textwin::hosted::UnicodeToCp437(code);
  if (byte >= 0 && byte < 0x20) byte = -1;  // the symbols of the control range are never text
  if (byte < 0 || c.taken[byte]) {
    if (!emulated::TakesOneCell(code)) return -1;
    byte = FreeByte(c);
    if (byte < 0) return -1;
  }
  c.taken[byte] = true;
  c.byCharacter.emplace(code, static_cast<uint8_t>(byte));
  return byte;
}

char StandIn(char32_t code) {
  switch (code) {
    case U'\u2018':  // ‘ ’ ‚ ‛ ′
    case U'\u2019':
    case U'\u201A':
    case U'\u201B':
    case U'\u2032':
      return '\'';
    case U'\u201C':  // “ ” „ ‟ ″
    case U'\u201D':
    case U'\u201E':
    case U'\u201F':
    case U'\u2033':
      return '"';
    case U'\u2010':  // the hyphens and dashes, and the minus sign
    case U'\u2011':
    case U'\u2012':
    case U'\u2013':
    case U'\u2014':
    case U'\u2015':
    case U'\u2212':
      return '-';
    case U'\u2026':
      return '.';
    case U'\u2039':
      return '<';
    case U'\u203A':
      return '>';
    case U'\u00A0':  // the no-break and narrow spaces
    case U'\u2007':
    case U'\u202F':
      return ' ';
    default:
      return 0;
  }
}

void Load() {
  Choices& c = C();
  if (c.loaded) return;
  c.loaded = true;
  for (const auto& [code, byte] : c.byCharacter) {
    if (textwin::hosted::Cp437ToUnicode(byte) != code) emulated::LoadGlyph(byte, code);
  }
  for (const Pool& pool : Free) {
    for (int byte = pool.first; byte <= pool.last; ++byte) {
      if (!c.taken[byte]) emulated::FreeGlyph(static_cast<uint8_t>(byte));
    }
  }
}

}  // namespace twdialog::glyphs
