// The screen encoder's pieces found: the cells of a frame that differ from
// what the terminal shows, marked still to write, in runs that one pen
// writes (a piece), each piece in the pass of its pen, the pieces ordered
// pass by pass and in reading order within each.
#include <algorithm>
#include <cstring>

#include "encoder_internals.h"

namespace textwin::terminal {

namespace {

// Cells that show as they should between two pieces of a pen that writes
// them as they show, which join the pieces in one: the route from the one
// to the other writes them again or moves over them, whichever is cheaper,
// and that is found for far fewer pieces.
constexpr int MaxGap = 3;

}  // namespace

ScreenEncoder::State::Piece* ScreenEncoder::State::AcrossGap(const Cell* nextRow, int column,
                                                             Pen pen) {
  Piece& before = pieces_.back();
  if (before.Blank || !(before.Look == pen)) return nullptr;
  if (column - before.Last - 1 > MaxGap) return nullptr;
  // Mostly the cells of the look of the one at `column`, which `pen` writes.
  const Style look = nextRow[column].Look;
  for (int i = before.Last + 1; i < column; ++i) {
    if (nextRow[i].Glyph >= 0x80) return nullptr;
    if (!(nextRow[i].Look == look) && !Fits(nextRow[i], pen)) return nullptr;
  }
  return &before;
}

bool ScreenEncoder::State::WeighAlike(const Style& a, const Style& b) const {
  alike_ = {a, b, BlankFits(a, PenOf(b))};
  return alike_.Same;
}

inline ScreenEncoder::State::Piece* ScreenEncoder::State::Place(const Cell* nextRow, int row,
                                                                int column, Piece* open) {
  const Cell& cell = nextRow[column];
  const bool blank = IsBlank(cell);
  // Pieces of a few looks take turns: the pen of the last is kept.
  if (!(cell.Look == placed_.Look)) placed_ = {cell.Look, PenOf(cell.Look)};
  const Pen pen = placed_.Written;
  // Mostly the first piece of its row, or a blank: nothing to join across.
  if (open == nullptr && !blank && !pieces_.empty() && pieces_.back().Row == row)
    open = AcrossGap(nextRow, column, pen);
  bool joins = open != nullptr;
  if (joins && blank) {
    joins = BlankFits(pen, open->Look);
  } else if (joins && open->Blank) {
    // Blanks so far: they take the pen of what follows if they can.
    joins = BlankFits(nextRow[open->First].Look, pen);
    if (joins) open->Look = pen;
  } else if (joins) {
    joins = pen == open->Look;
  }
  if (joins) {
    open->Last = column;
    open->Blank = open->Blank && blank;
    return open;
  }
  pieces_.push_back(Piece{row, column, column, pen, blank, 0});
  return &pieces_.back();
}

void ScreenEncoder::State::FindRowPieces(const Cell* shownRow, const Cell* nextRow, int row,
                                         int from, int to) {
  uint8_t* toWrite = Pending(row);
  Piece* open = nullptr;  // the piece of the cell before, where that one changed
  // Indexed at the width of a pointer, which the loops below step by.
  const ptrdiff_t last = to;
  ptrdiff_t column = from;
  while (column <= last) {
    const Cell& cell = nextRow[column];
    if (SameLook(shownRow[column], cell)) {
      // About half the cells looked at show as they should, most in long
      // stretches: passed over at one comparison each.
      open = nullptr;
      for (++column; column <= last && nextRow[column] == shownRow[column]; ++column) {
      }
      continue;
    }
    toWrite[column] = 1;
    // A cell like the one before it joins as that one did, and so does a
    // blank after a glyph of its look: the glyph's pen writes it.
    const bool joins = open != nullptr && LookBits(nextRow[column - 1]) == LookBits(cell) &&
                       (IsBlank(cell) || !IsBlank(nextRow[column - 1]));
    if (!joins) open = Place(nextRow, row, static_cast<int>(column), open);
    // So do most cells: the changed glyphs of its look that follow, then
    // its blanks, are gone through at a few instructions each. Blanks over
    // blanks, whose looks need weighing, are left to the cell by cell way.
    // Its look is held apart from the frame, which the marks written might
    // overlap for all the compiler knows.
    const uint32_t look = LookBits(cell);
    const bool glyphs = !IsBlank(cell);
    ++column;
    if (glyphs) {
      for (; column <= last; ++column) {
        const Cell& glyph = nextRow[column];
        if (LookBits(glyph) != look || IsBlank(glyph) || glyph == shownRow[column]) break;
        toWrite[column] = 1;
      }
    }
    for (; column <= last; ++column) {
      const Cell& blank = nextRow[column];
      if (!IsBlank(blank) || LookBits(blank) != look || IsBlank(shownRow[column])) break;
      toWrite[column] = 1;
    }
    open->Last = static_cast<int>(column - 1);
  }
}

void ScreenEncoder::State::FindPieces(const Frame& next, bool hinted) {
  pieces_.clear();
  // Writing a cell clears its mark, and every cell marked is written, or
  // erased, but the corner: only its mark is left from the frame before. So
  // a terminal's area costs nothing a frame.
  if (pending_.size() != next.Cells.size()) {
    pending_.assign(next.Cells.size(), 0);
  } else if (!pending_.empty()) {
    pending_.back() = 0;
  }
  int firstRow = 0, lastRow = next.Rows - 1;
  if (hinted) {
    firstRow = std::max(next.ChangedRows.First, 0);
    // The corner's row, past them or not, is looked at every frame.
    if (!cornerScrolls_) lastRow = std::min(next.ChangedRows.Last, lastRow);
  }
  for (int row = firstRow; row <= lastRow; ++row) {
    const int corner = Corner(next, row);
    int from = 0;
    int to = next.Columns - 1;
    if (hinted) {
      // Every cell outside the change shows what it is to show: it did after
      // the last frame. Only the corner, never written, may not.
      from = next.Changed[row].First;
      to = next.Changed[row].Last;
      if (corner >= 0) {
        from = to < from ? corner : from;
        to = corner;
      }
      if (to < from) continue;
    }
    const Cell* shownRow = &shown_.At(row, 0);
    const Cell* nextRow = &next.At(row, 0);
    if (!hinted && std::memcmp(shownRow, nextRow, next.Columns * sizeof(Cell)) == 0) {
      // Most rows show what they are to show: one comparison passes over them.
      continue;
    }
    // The corner, never written, is in no piece.
    if (to == corner) {
      if (!SameLook(shownRow[corner], nextRow[corner])) Pending(row)[corner] = 1;
      --to;
    }
    FindRowPieces(shownRow, nextRow, row, from, to);
  }
  // One pass per pen, the pen in force first, so that a pen is set once
  // and not again on every row where another interrupts it. Blanks go with
  // the first pen that writes them as they look.
  looks_.clear();
  looks_.push_back(pen_);
  passStarts_.assign(2, 0);
  const Pen* looks = looks_.data();
  size_t passes = 1;
  for (Piece& piece : pieces_) {
    const uint32_t want = std::bit_cast<uint32_t>(piece.Look);
    const uint32_t shows = piece.Blank ? BlankShows(piece.Look) : ~uint32_t{0};
    size_t group = 0;
    while (group < passes && ((std::bit_cast<uint32_t>(looks[group]) ^ want) & shows) != 0)
      ++group;
    if (group == passes) {
      looks_.push_back(piece.Look);
      passStarts_.push_back(0);
      looks = looks_.data();
      ++passes;
    }
    piece.Look = looks[group];
    piece.Group = group;
    ++passStarts_[group + 1];
  }
  // The pieces pass by pass, each pass in reading order: counted out.
  for (size_t pass = 1; pass <= passes; ++pass)
    passStarts_[pass] += passStarts_[pass - 1];
  order_.resize(pieces_.size());
  for (size_t i = 0; i < pieces_.size(); ++i)
    order_[passStarts_[pieces_[i].Group]++] = i;
}

}  // namespace textwin::terminal
