// The fewest bytes a terminal front end could send to turn one screen into
// the next on xterm-256color, as bench/compare counts them, in three parts:
//  - glyphs: the bytes of every cell whose look changed (UTF-8, but one byte
//    for a single line piece, which xterm draws from its line-drawing set);
//    a stretch of blanks of one background may be erased instead (ESC [ n X,
//    or ESC [ K to the row's end), and with repeat a stretch of equal cells
//    may cost one glyph and ESC [ n-1 b. Each stretch takes the cheapest.
//  - moves: each run of changed cells on a row entered at the cheapest
//    motion xterm offers (cup, home, the relative moves and their counted
//    forms, cr, lf, backspace, hpa, vpa, writing the cells between again)
//    from wherever the best order could have left the cursor: the end of
//    any other run of the frame, or where the frame before left it.
//  - colours: each rendition the changed cells need (a blank needs only its
//    background) set once, by the shortest SGR from whichever other of them,
//    or the one in force at the start, it could follow; the order that
//    gets them all at that price is the best any encoder could choose.
// Entering and leaving the line-drawing set, and where the cursor is left
// at the end, are left out: at least nothing.
#pragma once

#include <cstddef>
#include <vector>

#include <tests/terminal/model_terminal.h>

namespace bench {

using Screen = std::vector<textwin::testing::ModelCell>;

// Whether two cells look the same: glyph and pen match, and a blank shows
// only its background, whatever foreground or brightness it was given.
bool LookSame(const textwin::testing::ModelCell& a, const textwin::testing::ModelCell& b);

// Which glyphs the terminal repeats: none, ASCII only (what the front end
// assumes of a terminal with repeat that does not answer its probe), any.
enum class Repeat { None, Ascii, AnyGlyph };

// Where the frame before left the cursor, and the rendition in force.
struct Start {
  int Row = 0;
  int Column = 0;
  textwin::testing::ModelPen Pen;
};

struct Floor {
  size_t Glyphs = 0, Moves = 0, Colours = 0;
  size_t Runs = 0, Renditions = 0;  // how many moves and colour changes
  size_t Cells = 0;                 // how many cells changed
  size_t Total() const { return Glyphs + Moves + Colours; }
  Floor& operator+=(const Floor& other);
};

Floor ByteFloor(const Screen& from, const Screen& to, int columns, Repeat repeat,
                const Start& start);

}  // namespace bench
