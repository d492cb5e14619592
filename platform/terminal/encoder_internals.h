// What the screen encoder keeps between frames, shared by its parts:
// piece_finder.cpp, which turns a frame into pieces; screen_encoder.cpp,
// which weighs the cursor's routes to them (through the route planner) and
// writes them; and renditions.cpp, which sends each change of pen in as few
// sequences as the terminal takes and weighs the terminal's repeat. How a
// cell looks to the terminal. The bytes are made in an Output (output.h).
// Private to them; callers need none of it.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <platform/hosted/utf8.h>

#include "capabilities.h"
#include "expansions.h"
#include "output.h"
#include "route_planner.h"
#include "screen_encoder.h"

namespace textwin::terminal {

// Blanks look the same whatever their foreground, unless they are reversed.
constexpr uint8_t BlankLookFlags = UnderlineFlag | ReverseFlag;

inline bool IsBlank(const Cell& cell) { return cell.Glyph == U' '; }
// A cell's look as one word, compared at one instruction.
inline uint32_t LookBits(const Cell& cell) { return std::bit_cast<uint32_t>(cell.Look); }

// A blank with no blank after it on its row is written, never erased: it
// takes a byte, and an erase more.
inline bool LoneBlank(const Cell* row, int column, int columns) {
  return column + 1 == columns || !IsBlank(row[column + 1]);
}

// Runs of cells and of marks are looked over many cells a step: the cells
// a window covers run on far past what changed in them.
// The first column from `from`, before `to`, whose cell is not `cell`.
inline int SameCellsEnd(const Cell* cells, int from, int to, const Cell& cell) {
  const uint64_t same = std::bit_cast<uint64_t>(cell);
  auto differs = [&](int i) { return std::bit_cast<uint64_t>(cells[i]) ^ same; };
  constexpr int Step = 4;
  while (to - from >= Step &&
         (differs(from) | differs(from + 1) | differs(from + 2) | differs(from + 3)) == 0)
    from += Step;
  while (from < to && differs(from) == 0)
    ++from;
  return from;
}

// The last of the columns from `from` to before `to` whose mark is set;
// `from` - 1 where none is.
inline int LastMarked(const uint8_t* marks, int from, int to) {
  constexpr int Step = sizeof(uint64_t);
  for (uint64_t word = 0; to - from >= Step; to -= Step) {
    std::memcpy(&word, marks + to - Step, Step);
    if (word == 0) continue;
    // The word's last mark is its highest byte set.
    if constexpr (std::endian::native == std::endian::little)
      return to - 1 - std::countl_zero(word) / 8;
    break;
  }
  while (to > from && !marks[to - 1])
    --to;
  return to - 1;
}

// The first of the columns from `from` to before `to` whose mark is set; `to` where none is.
inline int FirstMarked(const uint8_t* marks, int from, int to) {
  constexpr int Step = sizeof(uint64_t);
  for (uint64_t word = 0; to - from >= Step; from += Step) {
    std::memcpy(&word, marks + from, Step);
    if (word == 0) continue;
    if constexpr (std::endian::native == std::endian::little)
      return from + std::countr_zero(word) / 8;
    break;
  }
  while (from < to && !marks[from])
    ++from;
  return from;
}

// Final: deleted through its own type only, never as the Rewrites it answers.
class ScreenEncoder::State final : private RoutePlanner::Rewrites {
 public:
  explicit State(Capabilities caps);

  void Invalidate() { valid_ = false; }
  bool Probe(std::string& bytes);
  void AllowWideRepeat(bool allow) {
    repeatsWide_ = allow && !caps_.Repeat.empty() && !repeatTail_.empty();
  }
  void Encode(const Frame& next, std::string& out);

 private:
  // A rendition in the terminal's terms: colour indices (-1 for the default)
  // and the attributes it has. Its four bytes are all of its value: pens
  // are compared by the thousand.
  struct Pen {
    int8_t Fg = -1;
    int8_t Bg = -1;
    uint8_t Flags = 0;
    uint8_t Unused = 0;
    bool operator==(const Pen& other) const {
      return std::bit_cast<uint32_t>(*this) == std::bit_cast<uint32_t>(other);
    }
  };
  enum class CursorState { Known, Wrapping, Unknown };
  // Changed cells next to each other on a row that one pen can write.
  struct Piece {
    int Row;
    int First;
    int Last;
    Pen Look;
    bool Blank;    // blanks only, which many pens can write
    size_t Group;  // the pass of its pen
  };

  Pen PenOf(const Style& style) const;
  // The bits of a pen that a blank written with `want` shows, as a mask:
  // a pen that agrees with `want` in them writes it as it looks.
  static uint32_t BlankShows(const Pen& want);
  bool SameLook(const Cell& a, const Cell& b) const;
  // Whether blanks of look `a` look like those of `b`, kept as alike_.
  [[gnu::noinline]] bool WeighAlike(const Style& a, const Style& b) const;
  bool Fits(const Cell& cell, const Pen& pen) const;
  // Whether a blank that `want` writes looks the same written with `pen`.
  static bool BlankFits(const Pen& want, const Pen& pen);
  bool BlankFits(const Style& style, const Pen& pen) const;
  void SetPen(const Cell& cell, const Pen& preferred, Output& out);
  // Sets `text` to `count` copies of `glyph` through the terminal's repeat;
  // false where there is none to use.
  bool Repeat(char32_t glyph, int count, std::string& text) const;
  // Whether the terminal's repeat can send `glyph` at all.
  bool Repeats(char32_t glyph) const;
  void ChangePen(const Pen& want, Output& out);
  void AppendCap(std::string_view cap, Output& out);
  // The lengths of the erase by its count, and the expansions by their counts.
  void MeasureCounts(size_t count);
  // Where the cursor stands, for the planner.
  RoutePlanner::Cursor At() const { return {cursor_ == CursorState::Known, row_, column_}; }
  // Cells the pen in force writes as they show, rewritten instead of moved over.
  size_t RewriteCost(int row, int from, int to, size_t below) const override;
  // Takes the cursor to (row, column), by the cheapest route.
  void MoveTo(int row, int column, Output& out);
  // MoveTo, where the cursor is not known to be at (row, column).
  void Travel(int row, int column, Output& out);
  void Redraw(const Frame& next, Output& out);
  // Whether each cell of `row` is still to be written, by column.
  uint8_t* Pending(int row) { return &pending_[static_cast<size_t>(row) * shown_.Columns]; }
  const uint8_t* Pending(int row) const {
    return &pending_[static_cast<size_t>(row) * shown_.Columns];
  }
  // The column of `row` that is never written, since writing it would
  // scroll the screen; -1 where there is none.
  int Corner(const Frame& next, int row) const;
  // `hinted`: only the cells in next.Changed may differ from what shows.
  void FindPieces(const Frame& next, bool hinted);
  // Those of the cells of `row` from `from` to `to` that differ from what shows.
  void FindRowPieces(const Cell* shownRow, const Cell* nextRow, int row, int from, int to);
  // The piece of the changed cell at `column`: `open`, that of the cell
  // before it where that one changed too, or the one found last across a
  // gap, if its pen writes the cell; else a new one.
  Piece* Place(const Cell* nextRow, int row, int column, Piece* open);
  // The piece found last, which is on the cell's row, where the cell at
  // `column`, of `pen`, joins it over a short gap of ASCII cells that `pen`
  // writes as they show.
  Piece* AcrossGap(const Cell* nextRow, int column, Pen pen);
  // The first cell of `piece` still to write; past its last where none is.
  int FirstToWrite(const Piece& piece) const;
  // A route weighed to the first cell of a piece, to take when it is chosen.
  struct Planned {
    int Row = -1;  // none where negative
    int Column = 0;
    RoutePlanner::Way Way;
  };
  // Of the pieces order[from..end), in reading order, the first that ends
  // at or after (row, column); `end` where none does. Found fastest where
  // it is `near` (from <= near <= end) or shortly after.
  size_t FirstFrom(const size_t* order, size_t from, size_t end, size_t near, int row,
                   int column) const;
  // Whether a piece of order[from..at) still to write, on the row above
  // `piece` (order[at]), would go on down into it.
  bool Continues(const size_t* order, size_t from, size_t at, const Piece& piece) const;
  // What reaching that cell costs, and `plan` the way there.
  size_t RouteCost(const Piece& piece, Planned& plan) const;
  // Of the pieces order[from..end) of a pass, still in reading order, which
  // to write next (`best`), what reaching it costs (returned) and `plan`
  // the way there. The one the cursor reaches cheapest of three: the first
  // in reading order, the first after the cursor (found from `after` on),
  // and the first on the row below from a little left of the cursor, which
  // takes a narrow stretch of rows (a frame's side, a shadow) down as a
  // strip instead of zigzagging across to the other side every row. A
  // piece under one still to write is charged for breaking its strip in two.
  size_t Choose(const Frame& next, const size_t* order, size_t from, size_t end, size_t after,
                size_t& best, Planned& plan) const;
  // What changing from one pen to another sends, in bytes.
  size_t PenChangeCost(const Pen& from, const Pen& to);
  // Of passes_ (two or more), the one to write next: the one whose pen and
  // first piece cost least.
  size_t NextPass();
  // Writes the pieces order[from..end) of a pass, each next as Choose has it.
  // Out of line: inlined, the loop's registers spill across all of Encode.
  [[gnu::noinline]] void WritePass(const Frame& next, size_t from, size_t end, Output& out);
  // Writes the cells of `piece` still to write, left to right; false where
  // it stops after an erase, the rest left for another turn.
  bool EncodePiece(const Frame& next, const Piece& piece, Output& out);
  // The row of the piece being written: what it is to show, what it shows,
  // which of its cells are still to write, and the runs found on it. A
  // piece is written left to right, and writing a cell changes nothing
  // after it: a run found for one cell holds for the cells after it.
  struct Line {
    const Cell* Wanted;
    Cell* Shown;
    uint8_t* ToWrite;
    int Row;
    int Columns;
    int Corner;  // never written; -1 where none
    // The blanks of one look up to before End, which an erase from a cell
    // among them would cover: the last of them still to write, and the
    // first cell still to write from End on (Columns for none).
    struct {
      int End = -1;
      int LastChanged = 0;
      int Following = 0;
    } Blanks;
    // Copies of one cell up to before End, the last of them still to write.
    struct Copies {
      int End = -1;
      int Last = 0;
    } Same;
  };
  // How the cells from a column are best written, up to Last: erased (to
  // the line's end), repeated, or each as it is (Last the column itself).
  struct Step {
    enum How : uint8_t { Write, Erase, EraseLine, Repeat } Does;
    int Last;
  };
  // Only a blank before a blank may start an erase, and only a glyph the
  // terminal repeats, with a copy of it after it, a repeat: any other cell
  // of `row` is written as it is. `repeatsAscii` and `repeatsWide`:
  // repeats_ and repeatsWide_, kept at hand by the caller.
  static bool RunsOn(const Cell* row, int column, int columns, bool repeatsAscii,
                     bool repeatsWide) {
    if (column + 1 >= columns) return false;
    const char32_t glyph = row[column].Glyph;
    return row[column + 1].Glyph == glyph &&
           (glyph == U' ' || (glyph < 0x80 ? repeatsAscii : repeatsWide));
  }
  // Erases the cells from `column` as `step` has it; false where cells of
  // `piece` are left to write after them. Out of line: few cells start one.
  [[gnu::noinline]] bool EraseCells(Line& line, const Piece& piece, int column, Step step,
                                    Output& out);
  // Where it RunsOn: out of line, as most cells do not.
  [[gnu::noinline]] Step Weigh(Line& line, int column);
  // From `column` on, the glyphs of the cells that follow that need nothing
  // else: still to write, or shown as they should and cheapest written
  // again on the way to the next, and neither erased nor repeated, up to
  // `last`. Returns the last column written. Inlined where pieces are
  // written: most stretches are a few cells, cheaper than the call.
  [[gnu::always_inline]] int WriteStretch(Line& line, int column, int last, Output& out);
  // Whether the cells of `row` from `from` to before `to`, which show as
  // they should, are best written again on the way to `to`. Cheaply: they
  // are ASCII that the pen in force writes as it shows, in fewer bytes than
  // any move right, which settles it at once. Otherwise, the routes are
  // weighed (RewritesGap), out of line: most gaps are settled cheaply.
  bool RewritesCheaply(int row, int from, int to) const;
  // Whether the repeat in repeat_ of the run from `column` to `last` is no
  // dearer sent from the cursor, on the row a few cells before, than
  // reaching the run and sending it: the cells in between, which show as
  // they should, look like the run's and go in it. Where it is, repeat_ is
  // that repeat. Out of line: few repeats start near the cursor.
  [[gnu::noinline]] bool RepeatsFromCursor(const Line& line, int column, int last);
  [[gnu::noinline]] bool RewritesGap(int row, int from, int to) const;
  // The last cell of the run of cells like the one at `column` that the
  // terminal's repeat sends cheaper than their glyphs, the repeat in
  // repeat_; `column` itself where writing them is no dearer.
  int RepeatedRun(Line& line, int column);
  // Line::Same for the cell at `column`, found where it is not known yet.
  const Line::Copies& SameRun(Line& line, int column);
  // The length of a repeat of a blank `count` times; None where there is none.
  size_t BlankRepeatLength(int count);
  // The length of the repeat's tail for `count`; None where it has none.
  size_t RepeatTailLength(int count);
  // How a run of blanks from `column` is best cleared: 0 to write blanks,
  // otherwise the number of cells an erase covers.
  int EraseRun(Line& line, int column, bool& toLineEnd);
  // The first column from `from`, before `to`, whose cell is not a blank
  // that looks like `first` (a blank).
  int BlanksEnd(const Cell* cells, int from, int to, const Cell& first) const;

  Capabilities caps_;
  RoutePlanner planner_{caps_};
  // The parts of pens, each in its own bytes of a Pen: by PC foreground
  // (the default one last) its colour, with the bold that stands in for
  // brightness; by PC background (the default last) its colour; and the
  // attributes the terminal shows.
  Pen foregrounds_[17];
  Pen backgrounds_[9];
  uint8_t shownFlags_ = 0;
  Frame shown_;
  std::vector<Piece> pieces_;       // of the frame being encoded
  std::vector<Pen> looks_;          // their pens, one pass each
  std::vector<size_t> order_;       // pieces, pass by pass
  std::vector<size_t> passStarts_;  // once the pieces are in order_, where each pass ends
  // The passes still to write, each the pieces order_[From..End) of a pen.
  struct Pass {
    size_t From, End, Group;
  };
  std::vector<Pass> passes_;
  // The lengths of pen changes weighed lately: few pens meet in a frame.
  struct PenChange {
    Pen From, To;
    size_t Bytes = None;
  };
  PenChange penChanges_[16];
  size_t penChangeNext_ = 0;
  // Whether each cell of that frame is still to be written: the terminal
  // shows something else there.
  std::vector<uint8_t> pending_;
  Output output_;    // the frame's bytes, kept from frame to frame for their room
  Planned planned_;  // the way to the first cell of the piece being written
  // The expansions of the capabilities besides the motions, for parameters
  // up to the terminal's size.
  struct Expansions {
    ExpansionTable Erase, Foreground, Background, Repeat, RepeatTail;
  };
  mutable Expansions expansions_;
  // The lengths in bytes of the erase and the repeat's tail by their count,
  // up to the terminal's size; None where the terminal lacks one. The tail's
  // are Unmeasured until a run asks: few counts are ever repeated, and
  // expanding them all would cost more than starting does.
  static constexpr size_t Unmeasured = None - 1;
  std::vector<size_t> eraseLengths_, repeatTailLengths_;
  // Writing the bottom right corner scrolls the screen: it wraps at once.
  bool cornerScrolls_ = false;
  bool valid_ = false;
  uint64_t encoded_ = 0;  // the generation of the frame last encoded
  Pen pen_;
  CursorState cursor_ = CursorState::Unknown;
  int row_ = 0;
  int column_ = 0;
  int cursorShown_ = -1;      // unknown, 0 hidden, 1 shown
  size_t sgrEnd_ = 0;         // where a rendition that a next one may join ends in out
  std::string repeatTail_;    // the repeat without its character, if it can be split so
  std::string repeat_;        // a run of cells through the repeat, being weighed
  std::string repeatFrom_;    // another, weighed against it
  bool repeatsWide_ = false;  // glyphs beyond ASCII may be repeated, through repeatTail_
  bool repeats_ = false;      // the terminal has a repeat at all
  bool erases_ = false;       // blanks may be erased, in the background in force
  // Whether blanks of the First look look like those of the Second.
  struct Alike {
    Style First, Second;
    bool Same = true;
  };
  mutable Alike alike_;
  // The look of the cell placed last, and its pen.
  struct Placed {
    Style Look;
    Pen Written;
  };
  Placed placed_;
  Padded clearLine_;  // the capabilities sent in the pieces, padded
};

inline ScreenEncoder::State::Pen ScreenEncoder::State::PenOf(const Style& style) const {
  const Pen& fg = foregrounds_[style.Fg == DefaultColour ? 16 : style.Fg & 15];
  const Pen& bg = backgrounds_[style.Bg == DefaultColour ? 8 : style.Bg & 7];
  const Pen flags{0, 0, static_cast<uint8_t>(style.Flags & shownFlags_), 0};
  // The parts lie in bytes of their own: joined at one instruction each.
  return std::bit_cast<Pen>(std::bit_cast<uint32_t>(fg) | std::bit_cast<uint32_t>(bg) |
                            std::bit_cast<uint32_t>(flags));
}

inline uint32_t ScreenEncoder::State::BlankShows(const Pen& want) {
  // Its background, underline and reverse; reversed, its foreground too.
  const int8_t fg = (want.Flags & ReverseFlag) != 0 ? -1 : 0;
  return std::bit_cast<uint32_t>(Pen{fg, -1, BlankLookFlags, 0});
}

inline bool ScreenEncoder::State::BlankFits(const Pen& want, const Pen& pen) {
  return ((std::bit_cast<uint32_t>(want) ^ std::bit_cast<uint32_t>(pen)) & BlankShows(want)) == 0;
}

inline bool ScreenEncoder::State::BlankFits(const Style& style, const Pen& pen) const {
  // BlankFits(PenOf(style), pen), with only the parts of the pen a blank
  // shows worked out: its bold, which stands in for a bright foreground,
  // is none of them.
  const uint8_t flags = style.Flags & shownFlags_ & BlankLookFlags;
  if (flags != (pen.Flags & BlankLookFlags)) return false;
  if (backgrounds_[style.Bg == DefaultColour ? 8 : style.Bg & 7].Bg != pen.Bg) return false;
  return (flags & ReverseFlag) == 0 || PenOf(style).Fg == pen.Fg;
}

inline bool ScreenEncoder::State::SameLook(const Cell& a, const Cell& b) const {
  if (a == b) return true;
  if (!IsBlank(a) || !IsBlank(b)) return false;
  // Blanks of two looks come in long runs: the last two weighed are kept.
  if (a.Look == alike_.First && b.Look == alike_.Second) return alike_.Same;
  return WeighAlike(a.Look, b.Look);
}

inline bool ScreenEncoder::State::Fits(const Cell& cell, const Pen& pen) const {
  return IsBlank(cell) ? BlankFits(cell.Look, pen) : PenOf(cell.Look) == pen;
}

inline bool ScreenEncoder::State::Repeats(char32_t glyph) const {
  return glyph < 0x80 ? repeats_ : repeatsWide_;
}

inline int ScreenEncoder::State::Corner(const Frame& next, int row) const {
  return cornerScrolls_ && row == next.Rows - 1 ? next.Columns - 1 : -1;
}

inline bool ScreenEncoder::State::RewritesCheaply(int row, int from, int to) const {
  if (static_cast<size_t>(to - from) >= planner_.CheapestRight()) return false;
  const Cell* shown = &shown_.At(row, 0);
  int column = from;
  while (column < to && shown[column].Glyph < 0x80 && Fits(shown[column], pen_))
    ++column;
  return column == to;
}

}  // namespace textwin::terminal
