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
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "capabilities.h"

namespace textwin::terminal {

// Colours are PC colour numbers (0-15 foreground, 0-7 background), or the
// terminal's own default.
constexpr uint8_t DefaultColour = 0xFF;
// AltCharsetFlag: the glyph is a character of the terminal's alternate
// (line-drawing) character set, sent between its smacs and rmacs.
enum StyleFlag : uint8_t {
  BoldFlag = 1,
  BlinkFlag = 2,
  UnderlineFlag = 4,
  ReverseFlag = 8,
  AltCharsetFlag = 16,
};
constexpr uint8_t StyleFlags = 31;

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
  // The rows whose Changed may be other than none, from First to Last: the
  // rows past them are passed over.
  Span ChangedRows{0, std::numeric_limits<int>::max()};
  uint64_t Generation = 0;
  uint64_t Previous = 0;

  void Resize(int rows, int columns, Cell fill = Cell{}) {
    Rows = rows;
    Columns = columns;
    Cells.assign(static_cast<size_t>(rows) * columns, fill);
    Changed.clear();
    ChangedRows = Span{0, std::numeric_limits<int>::max()};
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
  ~ScreenEncoder();
  ScreenEncoder(ScreenEncoder&&) noexcept;
  ScreenEncoder& operator=(ScreenEncoder&&) noexcept;

  // The terminal's contents, rendition and cursor are unknown.
  void Invalidate();

  // terminfo's repeat takes a one-byte character; many terminals repeat any
  // character, some (tmux) only ASCII. Probe appends what finds out: a
  // glyph and its repeat at the top-left corner, then a cursor report,
  // whose answer stands in column ProbeCount + 1 (1-based) where the repeat
  // worked; then what writes those cells again as they were, and puts the
  // cursor back. False, with nothing appended, where the terminal has no
  // repeat to try or no cursor report.
  static constexpr char32_t ProbeGlyph = U'\u2550';
  static constexpr int ProbeCount = 3;
  bool Probe(std::string& out);
  // Whether glyphs beyond ASCII may be repeated.
  void AllowWideRepeat(bool allow);
  // Appends to `out` what turns the terminal's contents into `next`; nothing
  // when they are alike already.
  void Encode(const Frame& next, std::string& out);

 private:
  // What the encoder keeps between frames (encoder_internals.h).
  class State;
  std::unique_ptr<State> state_;
};

}  // namespace textwin::terminal
