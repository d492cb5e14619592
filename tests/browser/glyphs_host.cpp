// A page for the browser tests: all 256 code page 437 glyphs, packed so
// that every glyph touches its neighbours, twice over: once in one
// attribute, once with each glyph in an attribute of its own (every colour
// pair but blink). Then a blinking character and the cursor, and a key ends it.
//   rows 2-17, columns 2-17:  glyph 16 * r + c in 1Fh
//   rows 2-17, columns 21-36: glyph 16 * r + c in attribute (16 * r + c) & 7Fh
//   row 20, column 2:         'B' blinking, 8Eh
//   row 20, column 10:        the cursor in its start-up shape
#include <textwin/pc/pc.h>
#include <textwin/textwin.h>

namespace {

using namespace textwin;

constexpr uint8_t GridTop = 2;
constexpr uint8_t PackedLeft = 2;
constexpr uint8_t ColouredLeft = 21;
constexpr uint8_t PackedAttribute = 0x1F;
constexpr uint8_t NoBlink = 0x7F;
constexpr uint8_t BlinkRow = 20;
constexpr uint8_t BlinkAttribute = 0x8E;
constexpr uint8_t CursorAt = 10;

void Put(uint8_t column, uint8_t row, uint8_t ch, uint8_t attribute) {
  const pc::Segment screen =
      VideoMode() == pc::MonoVideoMode ? pc::MonoVideoSegment : pc::ColourVideoSegment;
  pc::PokeWord(screen, CellOffset(column, row), static_cast<uint16_t>(attribute << 8 | ch));
}

}  // namespace

int main() {
  InitScreen();
  for (int byte = 0; byte < 256; ++byte) {
    const uint8_t row = static_cast<uint8_t>(GridTop + byte / 16);
    const uint8_t column = static_cast<uint8_t>(byte % 16);
    Put(PackedLeft + column, row, static_cast<uint8_t>(byte), PackedAttribute);
    Put(ColouredLeft + column, row, static_cast<uint8_t>(byte),
        static_cast<uint8_t>(byte & NoBlink));
  }
  Put(PackedLeft, BlinkRow, 'B', BlinkAttribute);
  MoveCursor(CursorAt, BlinkRow);
  ShowCursor();
  ReadKey();
  RestoreScreen();
  return 0;
}
