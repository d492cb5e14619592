// A page for the browser tests: glyphs beyond code page 437 loaded into
// bytes 80h-83h (a Cyrillic letter, a Hungarian one, a typographic quote,
// and an Armenian letter that no glyph set has, which the page's font
// writes), shown in row 2 from column 2 in 1Fh; bytes E0h-E7h freed for the
// keyboard. Each character typed until Enter goes on row 4 from column 2,
// as the byte the program got; a key then ends it.
#include <platform/emulated/glyph_table.h>
#include <textwin/pc/pc.h>
#include <textwin/textwin.h>

namespace {

using namespace textwin;

constexpr uint8_t Attribute = 0x1F;
constexpr uint8_t FirstLoaded = 0x80;
constexpr char32_t Loaded[] = {U'ж', U'ő', U'\u201C', U'\u0531'};
constexpr uint8_t FirstFree = 0xE0, LastFree = 0xE7;

void Put(uint8_t column, uint8_t row, uint8_t ch) {
  pc::PokeWord(pc::ColourVideoSegment, CellOffset(column, row),
               static_cast<uint16_t>(Attribute << 8 | ch));
}

}  // namespace

int main() {
  InitScreen();
  uint8_t byte = FirstLoaded;
  for (const char32_t character : Loaded) {
    emulated::LoadGlyph(byte, character);
    Put(static_cast<uint8_t>(2 + byte - FirstLoaded), 2, byte);
    ++byte;
  }
  for (int free = FirstFree; free <= LastFree; ++free)
    emulated::FreeGlyph(static_cast<uint8_t>(free));
  uint8_t column = 2;
  for (uint8_t key = ReadKey(); key != EnterKey; key = ReadKey()) {
    if (key == ExtendedKey) {
      ReadKey();
      continue;
    }
    Put(column++, 4, key);
  }
  ReadKey();
  RestoreScreen();
  return 0;
}
