// The screen encoder: keeps what the terminal shows and turns the next frame
// into the bytes that change only the cells that differ, in few bytes: the
// cheapest cursor route (absolute, relative, or rewriting the cells in
// between), adjoining renditions merged into one sequence, runs of blanks
// erased where the terminal erases in the current background. It writes
// nothing itself: the caller sends what Encode appends, in one write.
// After Invalidate (start, resize, a terminal left in an unknown state) the
// next Encode clears the terminal and draws every cell. A frame composed from
// the one encoded last says where it changed, and only there is looked at.
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "capabilities.h"
#include "expansions.h"

namespace textwin::terminal {

// Colours are PC colour numbers (0-15 foreground, 0-7 background), or the
// terminal's own default.
constexpr uint8_t DefaultColour = 0xFF;
enum StyleFlag : uint8_t { BoldFlag = 1, BlinkFlag = 2, UnderlineFlag = 4, ReverseFlag = 8 };

struct Style {
  uint8_t Fg = DefaultColour;
  uint8_t Bg = DefaultColour;
  uint8_t Flags = 0;
  uint8_t Unused = 0;  // fills what would be padding, so that rows compare as bytes
  bool operator==(const Style& other) const {
    return std::bit_cast<uint32_t>(*this) == std::bit_cast<uint32_t>(other);
  }
};

struct Cell {
  char32_t Glyph = U' ';
  Style Look;
  // A cell's eight bytes are all of its value: one comparison does.
  bool operator==(const Cell& other) const {
    return std::bit_cast<uint64_t>(*this) == std::bit_cast<uint64_t>(other);
  }
};
static_assert(sizeof(Cell) == sizeof(uint64_t) && std::has_unique_object_representations_v<Cell>);

// What the terminal is to show, cell for cell, at the terminal's size.
struct Frame {
  int Rows = 0;
  int Columns = 0;
  std::vector<Cell> Cells;  // row by row
  bool CursorVisible = false;
  int CursorRow = 0;  // zero-based
  int CursorColumn = 0;
  // Where the frame may differ from the one it was composed from, as
  // ComposeFrame keeps it: each composed frame is a new Generation, and
  // Previous is the one it was composed from (0 for none: it may differ
  // anywhere). An encoder that encoded Previous last looks only there.
  struct Span {
    int First = 0;
    int Last = -1;  // none where Last < First
  };
  std::vector<Span> Changed;  // by row
  uint64_t Generation = 0;
  uint64_t Previous = 0;

  void Resize(int rows, int columns) {
    Rows = rows;
    Columns = columns;
    Cells.assign(static_cast<size_t>(rows) * columns, Cell{});
    Changed.clear();
    Generation = Previous = 0;
  }
  Cell& At(int row, int column) { return Cells[static_cast<size_t>(row) * Columns + column]; }
  const Cell& At(int row, int column) const {
    return Cells[static_cast<size_t>(row) * Columns + column];
  }
};

class ScreenEncoder {
 public:
  explicit ScreenEncoder(Capabilities caps);

  // The terminal's contents, rendition and cursor are unknown.
  void Invalidate() { valid_ = false; }

  // terminfo's repeat takes a one-byte character; many terminals repeat any
  // character, some (tmux) only ASCII. What to send at the top-left corner,
  // followed by a cursor report, to find out: the cursor then stands in
  // column ProbeCount + 1 (1-based) where the repeat worked. Empty where
  // the terminal has no repeat to try.
  static constexpr char32_t ProbeGlyph = U'\u2550';
  static constexpr int ProbeCount = 3;
  std::string WideRepeatProbe() const;
  // Whether glyphs beyond ASCII may be repeated.
  void AllowWideRepeat(bool allow) {
    repeatsWide_ = allow && !caps_.Repeat.empty() && !repeatTail_.empty();
  }
  // Appends to `out` what turns the terminal's contents into `next`; nothing
  // when they are alike already.
  void Encode(const Frame& next, std::string& out);

 private:
  // A rendition in the terminal's terms: colour indices (-1 for the default)
  // and the attributes it has.
  struct Pen {
    int Fg = -1;
    int Bg = -1;
    uint8_t Flags = 0;
    bool operator==(const Pen&) const = default;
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
  bool SameLook(const Cell& a, const Cell& b) const;
  bool Fits(const Cell& cell, const Pen& pen) const;
  // Whether a blank that `want` writes looks the same written with `pen`.
  static bool BlankFits(const Pen& want, const Pen& pen);
  bool BlankFits(const Style& style, const Pen& pen) const;
  void SetPen(const Cell& cell, const Pen& preferred, std::string& out);
  // Sets `text` to `count` copies of `glyph` through the terminal's repeat;
  // false where there is none to use.
  bool Repeat(char32_t glyph, int count, std::string& text) const;
  // Whether the terminal's repeat can send `glyph` at all.
  bool Repeats(char32_t glyph) const;
  void ChangePen(const Pen& want, std::string& out);
  void AppendCap(const std::string& cap, std::string& out);
  // Routes of the cursor, weighed by their length in bytes before any is
  // written: along a row, across rows, and the two together.
  struct Along {
    enum Way { Stay, Address, Right, Right1, Left, Left1, Rewrite } How;
    int Count;  // cells to go, or the column to address
    size_t Cost = 0;
    bool Return = false;  // to the row's start first
  };
  struct Across {
    enum Way { Stay, One, Many, Address } How;
    int Count;
    size_t Cost = 0;
  };
  struct RoutePlan {
    int Row = -1;  // where it leads
    int Column = -1;
    bool Absolute = false;
    bool Return = false;  // to the row's start before going across
    Across Vertically{Across::Stay, 0, 0};
    Along Horizontally{Along::Stay, 0, 0};
    size_t Cost = 0;
  };
  // Finds the lengths of the motions for a terminal of this size, and from
  // them the cheapest moves between every two places (the Measure...
  // procedures), which the procedures below look up.
  void MeasureMotions(int rows, int columns);
  // The motions' lengths by their parameter, up to `count`.
  void MeasureCounts(size_t count);
  size_t AddressLength(int row, int column) const;
  size_t MeasureAddress(int row, int column) const;
  // The cheapest of the moves along a row that do not depend on what it
  // shows; then writing the cells in between again instead, where they take
  // the pen in force and that comes cheaper than `best`.
  const Along& MovesAlong(int from, int to) const;
  Along MeasureAlong(int from, int to) const;
  void ConsiderRewrite(Along& best, int row, int from, int to) const;
  const Across& PlanAcross(int from, int to) const;
  Across MeasureAcross(int from, int to) const;
  RoutePlan Plan(int row, int column) const;
  void Emit(const RoutePlan& plan, int row, int column, std::string& out) const;
  // Takes the cursor to (row, column), by `planned` where that is the route
  // there from where the cursor stands.
  void MoveTo(int row, int column, std::string& out, const RoutePlan* planned = nullptr);
  void Travel(int row, int column, std::string& out, const RoutePlan* planned);
  void Redraw(const Frame& next, std::string& out);
  // The column of `row` that is never written, since writing it would
  // scroll the screen; -1 where there is none.
  int Corner(const Frame& next, int row) const;
  // `hinted`: only the cells in next.Changed may differ from what shows.
  void FindPieces(const Frame& next, bool hinted);
  // What reaching the first cell of `piece` still to write costs, where that
  // is less than `below` (otherwise `below` or more); `route` gets the
  // route, where there is one to take.
  size_t RouteCost(const Frame& next, const Piece& piece, size_t below, RoutePlan& route) const;
  // What no route to (row, column) costs less than, from the moves' lengths
  // alone: candidates that cannot beat the best so far are passed over
  // without planning their routes.
  size_t RouteFloor(int row, int column) const;
  void EncodePiece(const Frame& next, const Piece& piece, const RoutePlan& route, std::string& out);
  // The last cell of the run of cells like the one at `column` that the
  // terminal's repeat sends cheaper than their glyphs, the repeat in
  // repeat_; `column` itself where writing them is no dearer.
  int RepeatedRun(const Frame& next, int row, int column);
  // How a run of blanks from `column` is best cleared: 0 to write blanks,
  // otherwise the number of cells an erase covers.
  int EraseRun(const Frame& next, int row, int column, bool& toLineEnd) const;

  Capabilities caps_;
  // The parts of pens: by PC foreground (the default one last) with the bold
  // that stands in for brightness, by PC background (the default last), and
  // the attributes the terminal shows.
  struct ForegroundPen {
    int Fg = -1;
    uint8_t Flags = 0;
  };
  ForegroundPen foregrounds_[17];
  int backgrounds_[9] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
  uint8_t shownFlags_ = 0;
  Frame shown_;
  std::vector<Piece> pieces_;  // of the frame being encoded
  std::vector<Pen> looks_;     // their pens, one pass each
  std::vector<size_t> order_;  // pieces, pass by pass
  std::vector<size_t> passStarts_;
  // Whether each cell of that frame is still to be written: the terminal
  // shows something else there.
  std::vector<uint8_t> pending_;
  // The parameterised capabilities' expansions, for parameters up to the
  // terminal's size.
  struct Expansions {
    ExpansionTable CursorAddress, ColumnAddress, RowAddress, Right, Left, Down, Up, Erase;
    ExpansionTable Foreground, Background;
    ExpansionTable Repeat, RepeatTail;
  };
  mutable Expansions expansions_;
  // The lengths in bytes of the motions and the erase by their parameter,
  // up to the terminal's size; none where the terminal lacks one. The
  // cursor address's row and column parts (the other parameter 0) add up.
  struct Motions {
    std::vector<size_t> Column, Row, Right, Left, Down, Up, Erase, AddressRow, AddressColumn;
    std::vector<size_t> RepeatTail;  // by the count
  };
  Motions motions_;
  // The cheapest moves along and across, and the address's length, between
  // each two places, by from * (columnPlaces_ or rowPlaces_) + to.
  int rowPlaces_ = 0;
  int columnPlaces_ = 0;
  std::vector<Along> alongs_;
  std::vector<Across> acrosses_;
  std::vector<size_t> addresses_;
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
  bool repeatsWide_ = false;  // glyphs beyond ASCII may be repeated, through repeatTail_
};

// The UTF-8 form of a glyph.
void AppendUtf8(std::string& out, char32_t code);

}  // namespace textwin::terminal
