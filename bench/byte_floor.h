// The fewest bytes a terminal front end could send to turn one screen into
// the next, as bench/compare counts them: the glyph bytes of every cell
// whose look changed (UTF-8, but one byte for a single line piece, which
// xterm draws from its line-drawing set), one byte for each run of changed
// cells on a row (the cheapest move there), and four for each change of
// colours along the way. A stretch of blanks of one background may be
// erased instead (ESC [ count X), as any terminal of the ANSI kind can; with
// repeat, a stretch of equal cells inside a run may cost one glyph and the
// repeat sequence (ESC [ count-1 b). Each takes whichever is shorter.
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

size_t ByteFloor(const Screen& from, const Screen& to, int columns, Repeat repeat);

}  // namespace bench
