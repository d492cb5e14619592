#include "byte_floor.h"

#include <algorithm>
#include <iterator>
#include <string>

#include <platform/hosted/utf8.h>

namespace bench {

namespace {

using textwin::testing::ModelCell;

constexpr size_t ColourChange = 4;  // ESC [ n m for one colour, the least there is

bool Blank(const ModelCell& cell) {
  return cell.Glyph == U' ' && !cell.Pen.Underline && !cell.Pen.Reverse;
}

// The single line pieces, which xterm draws from its line-drawing set in
// UTF-8 too, as textwin and ncurses send them there.
bool SingleLine(char32_t glyph) {
  constexpr char32_t Pieces[] = {U'\u2500', U'\u2502', U'\u250C', U'\u2510', U'\u2514', U'\u2518',
                                 U'\u251C', U'\u2524', U'\u252C', U'\u2534', U'\u253C'};
  return std::find(std::begin(Pieces), std::end(Pieces), glyph) != std::end(Pieces);
}

// A single line piece costs its one byte in the line-drawing set, and
// repeats as ASCII does; entering and leaving the set is left out, as the
// least it costs is once for all the lines of a frame, and nothing where
// the set is in force already. Every other glyph costs its UTF-8.
size_t GlyphBytes(char32_t glyph) {
  if (SingleLine(glyph)) return 1;
  std::string text;
  textwin::utf8::Append(text, glyph);
  return text.size();
}

// ESC [ n b repeats the last glyph n more times; ESC [ n X erases n cells
// in the background in force.
size_t RepeatBytes(size_t count) { return 3 + std::to_string(count - 1).size(); }
size_t EraseBytes(size_t count) { return 3 + std::to_string(count).size(); }

}  // namespace

bool LookSame(const ModelCell& a, const ModelCell& b) {
  if (Blank(a) && Blank(b)) return a.Pen.Bg == b.Pen.Bg;
  return a.Glyph == b.Glyph && a.Pen == b.Pen;
}

size_t ByteFloor(const Screen& from, const Screen& to, int columns, Repeat repeat) {
  size_t bytes = 0;
  const ModelCell* pen = nullptr;  // the last cell written, whose colours are in force
  for (size_t c = 0; c < to.size();) {
    if (LookSame(from[c], to[c])) {
      ++c;
      continue;
    }
    ++bytes;  // the move to the run
    const size_t rowEnd = (c / columns + 1) * columns;
    while (c < rowEnd && !LookSame(from[c], to[c])) {
      const ModelCell& cell = to[c];
      if (pen == nullptr || !(Blank(cell) ? cell.Pen.Bg == pen->Pen.Bg : cell.Pen == pen->Pen))
        bytes += ColourChange;
      pen = &cell;
      // The stretch of equal cells from here, within the run.
      size_t same = 1;
      while (c + same < rowEnd && !LookSame(from[c + same], to[c + same]) &&
             LookSame(to[c + same], cell))
        ++same;
      const size_t glyph = GlyphBytes(cell.Glyph);
      size_t cost = glyph * same;
      if (Blank(cell) && same > 1) cost = std::min(cost, EraseBytes(same));
      const bool repeats =
          repeat == Repeat::AnyGlyph ||
          (repeat == Repeat::Ascii && (cell.Glyph < 0x80 || SingleLine(cell.Glyph)));
      if (repeats && same > 1) cost = std::min(cost, glyph + RepeatBytes(same));
      bytes += cost;
      c += same;
    }
  }
  return bytes;
}

}  // namespace bench
