#include "byte_floor.h"

#include <algorithm>
#include <iterator>
#include <string>

#include <platform/hosted/utf8.h>

namespace bench {

namespace {

using textwin::testing::ModelCell;
using textwin::testing::ModelPen;

// Cells written again on the way right are weighed up to this many: more
// never beat a counted move.
constexpr int MaxRewrite = 8;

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
// repeats as ASCII does. Every other glyph costs its UTF-8.
size_t GlyphBytes(char32_t glyph) {
  if (SingleLine(glyph)) return 1;
  std::string text;
  textwin::utf8::Append(text, glyph);
  return text.size();
}

size_t Digits(int n) { return std::to_string(n).size(); }

// ESC [ n F, or ESC [ F for one where the terminal takes that.
size_t Counted(int n) { return n == 1 ? 3 : 3 + Digits(n); }
size_t RepeatBytes(size_t count) { return 3 + Digits(static_cast<int>(count - 1)); }
size_t EraseBytes(size_t count) { return 3 + Digits(static_cast<int>(count)); }
constexpr size_t EraseToEnd = 3;  // ESC [ K

// Where the cursor stands after a run: at (Row, Column), or past the row's
// last column with the wrap pending, so that the next glyph goes to the
// start of the next row at no cost.
struct Place {
  int Row;
  int Column;
  bool Wrapping;
};

class Motions {
 public:
  Motions(const Screen& to, int columns) : to_(to), columns_(columns) {}

  // The cheapest of xterm's motions from `from` to (row, column).
  size_t Cost(const Place& from, int row, int column) const {
    if (from.Wrapping && row == from.Row + 1 && column == 0) return 0;
    if (!from.Wrapping && from.Row == row && from.Column == column) return 0;
    const size_t address = row == 0 && column == 0 ? 3 : 4 + Digits(row + 1) + Digits(column + 1);
    const int down = row - from.Row;
    size_t vertical = 0;
    if (down > 0) vertical = std::min(static_cast<size_t>(down), Counted(down));  // lf, ESC [ n B
    if (down < 0) vertical = Counted(-down);                                      // ESC [ n A
    if (down != 0) vertical = std::min(vertical, 3 + Digits(row + 1));            // vpa
    return std::min(address, vertical + Across(from.Column, row, column));
  }

 private:
  // Along `row` from column `from` to `column`.
  size_t Across(int from, int row, int column) const {
    if (from == column) return 0;
    size_t best = 3 + Digits(column + 1);                                  // hpa
    best = std::min(best, 1 + (column == 0 ? 0 : Right(row, 0, column)));  // cr
    if (column > from) best = std::min(best, Right(row, from, column));
    if (column < from) {
      const int left = from - column;
      best = std::min(best, std::min(static_cast<size_t>(left), Counted(left)));  // bs, ESC [ n D
    }
    return best;
  }
  // Right from `from` to `column`: ESC [ n C, or the cells between written again.
  size_t Right(int row, int from, int column) const {
    size_t best = Counted(column - from);
    if (column - from <= MaxRewrite) {
      size_t bytes = 0;
      for (int c = from; c < column; ++c)
        bytes += GlyphBytes(to_[static_cast<size_t>(row) * columns_ + c].Glyph);
      best = std::min(best, bytes);
    }
    return best;
  }

  const Screen& to_;
  int columns_;
};

// A rendition a frame needs: a whole pen, or (AnyForeground) only a
// background without underline or reverse, which a blank needs.
struct Need {
  ModelPen Pen;
  bool AnyForeground = false;
};

size_t ForegroundLength(int fg) { return fg < 16 ? 2 : 5 + Digits(fg); }
size_t BackgroundLength(int bg) { return bg < 0 || bg < 8 ? 2 : bg < 16 ? 3 : 5 + Digits(bg); }

// The shortest SGR that takes the pen from `from` to `to`: the parts that
// differ, or a reset and the parts `to` has. A wildcard foreground on
// either side matches any.
size_t Sgr(const Need& from, const Need& to) {
  const ModelPen& a = from.Pen;
  const ModelPen& b = to.Pen;
  const bool anyFg = from.AnyForeground || to.AnyForeground;
  size_t length = 0, parameters = 0;
  auto add = [&](size_t size) {
    length += size;
    ++parameters;
  };
  if (!anyFg && a.Fg != b.Fg) add(ForegroundLength(b.Fg));
  if (a.Bg != b.Bg) add(BackgroundLength(b.Bg));
  if (!anyFg && a.Bold != b.Bold) add(b.Bold ? 1 : 2);
  if (!anyFg && a.Blink != b.Blink) add(b.Blink ? 1 : 2);
  if (a.Underline != b.Underline) add(b.Underline ? 1 : 2);
  if (a.Reverse != b.Reverse) add(b.Reverse ? 1 : 2);
  if (parameters == 0) return 0;
  const size_t change = 3 + length + (parameters - 1);
  // ESC [ 0 ; ... m: everything `to` has but the defaults.
  size_t reset = 4;
  if (!to.AnyForeground && b.Fg >= 0) reset += 1 + ForegroundLength(b.Fg);
  if (b.Bg >= 0) reset += 1 + BackgroundLength(b.Bg);
  if (!to.AnyForeground) reset += (b.Bold ? 2 : 0) + (b.Blink ? 2 : 0);
  reset += (b.Underline ? 2 : 0) + (b.Reverse ? 2 : 0);
  return std::min(change, reset);
}

// Each rendition needed, set once from the cheapest other it may follow.
void Colours(const std::vector<Need>& needs, const ModelPen& start, Floor& floor) {
  for (size_t i = 0; i < needs.size(); ++i) {
    size_t best = Sgr(Need{start, false}, needs[i]);
    for (size_t j = 0; j < needs.size() && best > 0; ++j) {
      if (j != i) best = std::min(best, Sgr(needs[j], needs[i]));
    }
    floor.Colours += best;
    floor.Renditions += best > 0 ? 1 : 0;
  }
}

void AddNeed(std::vector<Need>& needs, const ModelCell& cell) {
  if (!Blank(cell)) {
    for (const Need& need : needs) {
      if (!need.AnyForeground && need.Pen == cell.Pen) return;
    }
    needs.push_back({cell.Pen, false});
    return;
  }
  ModelPen pen;
  pen.Bg = cell.Pen.Bg;
  for (const Need& need : needs) {
    if (need.AnyForeground && need.Pen.Bg == pen.Bg) return;
  }
  needs.push_back({pen, true});
}

// Blanks whose background a whole pen of the frame has need nothing more.
std::vector<Need> Covered(const std::vector<Need>& needs) {
  std::vector<Need> kept;
  for (const Need& need : needs) {
    const bool covered =
        need.AnyForeground && std::any_of(needs.begin(), needs.end(), [&](const Need& other) {
          return !other.AnyForeground && other.Pen.Bg == need.Pen.Bg && !other.Pen.Underline &&
                 !other.Pen.Reverse;
        });
    if (!covered) kept.push_back(need);
  }
  return kept;
}

struct Run {
  int Row, First, Last;
  std::vector<Place> Exits;  // where writing it may leave the cursor
};

}  // namespace

Floor& Floor::operator+=(const Floor& other) {
  Glyphs += other.Glyphs;
  Moves += other.Moves;
  Colours += other.Colours;
  Runs += other.Runs;
  Renditions += other.Renditions;
  Cells += other.Cells;
  return *this;
}

bool LookSame(const ModelCell& a, const ModelCell& b) {
  if (Blank(a) && Blank(b)) return a.Pen.Bg == b.Pen.Bg;
  return a.Glyph == b.Glyph && a.Pen == b.Pen;
}

Floor ByteFloor(const Screen& from, const Screen& to, int columns, Repeat repeat,
                const Start& start) {
  Floor floor;
  std::vector<Run> runs;
  std::vector<Need> needs;
  const Motions motions(to, columns);
  const auto right = [](int n) { return Counted(n); };
  for (size_t c = 0; c < to.size();) {
    if (LookSame(from[c], to[c])) {
      ++c;
      continue;
    }
    const int row = static_cast<int>(c / columns);
    const size_t rowStart = static_cast<size_t>(row) * columns;
    const size_t rowEnd = rowStart + columns;
    Run run{row, static_cast<int>(c - rowStart), 0, {}};
    while (c < rowEnd && !LookSame(from[c], to[c])) {
      const ModelCell& cell = to[c];
      AddNeed(needs, cell);
      // The stretch of equal cells from here, within the run.
      size_t same = 1;
      while (c + same < rowEnd && !LookSame(from[c + same], to[c + same]) &&
             LookSame(to[c + same], cell))
        ++same;
      const bool last = c + same == rowEnd || LookSame(from[c + same], to[c + same]);
      const size_t glyph = GlyphBytes(cell.Glyph);
      size_t cost = glyph * same;
      bool erased = false;
      if (Blank(cell) && same > 1) {
        // An erase leaves the cursor where it began: past the stretch
        // after it, a move right; at a run's end, the next run's entry.
        size_t erase = EraseBytes(same);
        if (c + same == rowEnd) erase = std::min(erase, EraseToEnd);
        if (!last) erase += right(static_cast<int>(same));
        if (erase < cost) {
          cost = erase;
          erased = last;
        }
      }
      const bool repeats =
          repeat == Repeat::AnyGlyph ||
          (repeat == Repeat::Ascii && (cell.Glyph < 0x80 || SingleLine(cell.Glyph)));
      if (repeats && same > 1 && glyph + RepeatBytes(same) < cost) {
        cost = glyph + RepeatBytes(same);
        erased = false;
      }
      floor.Glyphs += cost;
      if (erased) run.Exits.push_back({row, static_cast<int>(c - rowStart), false});
      c += same;
    }
    run.Last = static_cast<int>(c - rowStart) - 1;
    floor.Cells += static_cast<size_t>(run.Last - run.First + 1);
    if (run.Exits.empty()) {
      run.Exits.push_back(run.Last == columns - 1 ? Place{row, columns - 1, true}
                                                  : Place{row, run.Last + 1, false});
    }
    runs.push_back(std::move(run));
  }
  const Place begin{start.Row, start.Column, false};
  for (size_t i = 0; i < runs.size(); ++i) {
    size_t best = motions.Cost(begin, runs[i].Row, runs[i].First);
    for (size_t j = 0; j < runs.size() && best > 0; ++j) {
      if (j == i) continue;
      for (const Place& exit : runs[j].Exits)
        best = std::min(best, motions.Cost(exit, runs[i].Row, runs[i].First));
    }
    floor.Moves += best;
  }
  floor.Runs = runs.size();
  Colours(Covered(needs), start.Pen, floor);
  return floor;
}

}  // namespace bench
