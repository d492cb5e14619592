#include "glyph_table.h"

#include <platform/hosted/cp437.h>
#include <platform/hosted/utf8.h>

#include "devices.h"
#include "machine_state.h"

namespace textwin::emulated {

namespace {

// The table, and which bytes the keyboard may take. Loaded marks the bytes
// that differ from code page 437, so that the usual lookups stay the
// code page's own until a program loads a glyph.
struct Generator {
  char32_t shows[256];
  bool loaded[256];
  bool free[256];
  uint32_t loads;
  uint32_t loadedCount;
};

constinit Generator generator{};
constinit bool started = false;

Generator& G() {
  if (!started) ResetGlyphs();
  return generator;
}

}  // namespace

void ResetGlyphs() {
  started = true;
  for (int byte = 0; byte < 256; ++byte) {
    generator.shows[byte] = hosted::Cp437ToUnicode(static_cast<uint8_t>(byte));
    generator.loaded[byte] = false;
    generator.free[byte] = false;
  }
  generator.loadedCount = 0;
  ++generator.loads;
}

bool TakesOneCell(char32_t c) {
  struct Range {
    char32_t first, last;
  };
  // Controls, combining marks, zero-width and format characters, and the
  // scripts terminals draw two columns wide.
  static constexpr Range NotOne[] = {
      {0x0000, 0x001F}, {0x007F, 0x009F}, {0x0300, 0x036F},   {0x0483, 0x0489},    {0x0591, 0x05C7},
      {0x0610, 0x061A}, {0x064B, 0x065F}, {0x0E31, 0x0E3A},   {0x0E47, 0x0E4E},    {0x1100, 0x115F},
      {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x200B, 0x200F},   {0x2028, 0x202E},    {0x2060, 0x206F},
      {0x20D0, 0x20FF}, {0x2E80, 0xA4CF}, {0xAC00, 0xD7A3},   {0xD800, 0xDFFF},    {0xF900, 0xFAFF},
      {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0xFE30, 0xFE4F},   {0xFEFF, 0xFEFF},    {0xFF00, 0xFF60},
      {0xFFE0, 0xFFE6}, {0xFFF9, 0xFFFF}, {0x1F000, 0x1FAFF}, {0x20000, 0x10FFFF},
  };
  for (const Range& range : NotOne) {
    if (c >= range.first && c <= range.last) return false;
  }
  return true;
}

namespace {

bool Load(uint8_t byte, char32_t character) {
  if (character != 0 && !TakesOneCell(character)) return false;
  Generator& g = G();
  const char32_t own = hosted::Cp437ToUnicode(byte);
  const char32_t shown = character == 0 ? own : character;
  const bool loaded = shown != own;
  if (loaded && !g.loaded[byte]) ++g.loadedCount;
  if (!loaded && g.loaded[byte]) --g.loadedCount;
  g.loaded[byte] = loaded;
  g.shows[byte] = shown;
  g.free[byte] = false;
  ++g.loads;
  ++machine.screenChanges;  // what the screen shows has changed
  return true;
}

}  // namespace

bool LoadGlyph(uint8_t byte, char32_t character) {
  GlyphsLoading();
  return Load(byte, character);
}

void FreeGlyph(uint8_t byte) {
  GlyphsLoading();
  G().free[byte] = true;
}

char32_t GlyphCharacter(uint8_t byte) { return G().shows[byte]; }

const char32_t* GlyphCharacters() { return G().shows; }

void AppendGlyph(std::string& out, uint8_t byte) { utf8::Append(out, GlyphCharacter(byte)); }

int ByteShowing(char32_t character) {
  Generator& g = G();
  if (g.loadedCount == 0) return hosted::UnicodeToCp437(character);
  // A loaded byte first: the program put it there to be found.
  for (int byte = 1; byte < 256; ++byte) {
    if (g.loaded[byte] && g.shows[byte] == character) return byte;
  }
  const int own = hosted::UnicodeToCp437(character);
  return own >= 0 && !g.loaded[own] ? own : -1;
}

int ByteForTyped(char32_t character) {
  Generator& g = G();
  const int shown = ByteShowing(character);
  if (shown >= 0) {
    g.free[shown] = false;  // its character is in use now
    return shown;
  }
  if (!TakesOneCell(character)) return -1;
  for (int byte = 1; byte < 256; ++byte) {
    // Free bytes come from FreeGlyph, which has told the devices already.
    if (g.free[byte]) return Load(static_cast<uint8_t>(byte), character) ? byte : -1;
  }
  return -1;
}

uint32_t GlyphChanges() { return G().loads; }

bool GlyphsLoaded() { return G().loadedCount > 0; }

}  // namespace textwin::emulated
