// The cursor's routes on a terminal. The lengths of its motions are measured
// once for the terminal's size, by their count; from them the cheapest route
// between any two places is weighed before a byte of it is written, and the
// route chosen is sent. The planner knows the terminal's capabilities and
// nothing of what it shows: where a route may write the cells in between
// again instead of moving over them, the caller says what that costs, and
// writes them. Measure comes first; places beyond the size measured are
// misuse.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "capabilities.h"
#include "expansions.h"
#include "output.h"

namespace textwin::terminal {

// A length, or a cost, that cannot be had.
constexpr size_t None = static_cast<size_t>(-1);

// The length of `cap` expanded with each parameter below `count` in its place
// `which` (1 or 2, the other 0); None where it expands to nothing.
void MeasureLengths(const std::string& cap, size_t count, int which, std::vector<size_t>& lengths);

class RoutePlanner {
 public:
  // Cells in between worth writing again rather than moving over, at most.
  static constexpr int MaxRewrite = 8;

  // `caps` outlives the planner.
  explicit RoutePlanner(const Capabilities& caps) : caps_(caps) {}

  // Where the cursor stands, where that is known.
  struct Cursor {
    bool Known = false;
    int Row = 0;
    int Column = 0;
  };
  // What writing the cells of `row` from `from` to before `to` again costs,
  // where they can be written so and that costs less than `below`; None
  // otherwise.
  class Rewrites {
   public:
    virtual size_t RewriteCost(int row, int from, int to, size_t below) const = 0;

   protected:
    ~Rewrites() = default;
  };

  // For a terminal of `rows` by `columns`; again only when that changes.
  void Measure(int rows, int columns);
  // How the cheapest route goes: by the address; along the row after going
  // across; along the row from its start after a carriage return, on the
  // same row (ReturnAlong) or before going across (ReturnFirst). Along the
  // row it moves, or writes the cells in between again (Rewrites).
  struct Way {
    enum How : uint8_t { Address, Along, ReturnAlong, ReturnFirst } Goes = Address;
    bool Rewrites = false;
  };
  // What the cheapest route from `cursor` to (row, column) costs, and `way`
  // how it goes: weighed for every candidate, so defined below for the
  // caller to inline.
  size_t Cost(const Cursor& cursor, int row, int column, const Rewrites& rewrites, Way& way) const;
  // Appends the motions of the route from `cursor` to (row, column) that goes
  // `way`, as Cost found it. Where it writes cells again, it returns how
  // many: those before `column`, for the caller to write after these;
  // otherwise 0.
  int Go(const Cursor& cursor, int row, int column, Way way, Output& out) const {
    if (cursor.Known && row == cursor.Row && column == cursor.Column) return 0;
    return GoElsewhere(cursor, row, column, way, out);
  }
  // Go, to a place other than where a known cursor stands.
  int GoElsewhere(const Cursor& cursor, int row, int column, Way way, Output& out) const;
  // The length of a move right by `count` cells; None where there is none.
  size_t RightLength(int count) const { return motions_.Right[count]; }
  // The fewest bytes that any move right or any address takes: cells
  // written again in fewer are the cheapest way past them, unweighed.
  size_t CheapestRight() const { return cheapestRight_; }
  // The length of the shortest way to (row, column) from anywhere.
  size_t AddressLength(int row, int column) const {
    return addresses_[static_cast<size_t>(row) * addressStride_ + column];
  }

 private:
  void MeasureCounts(size_t count);
  // A move along a row or across rows by a number of places, not
  // addressing the place.
  struct Along {
    enum Way { Stay, Right, Right1, Left, Left1 } How;
    int Count;  // cells to go
    size_t Cost = 0;
  };
  struct Across {
    enum Way { Stay, One, Many } How;
    int Count;
    size_t Cost = 0;
  };
  // The cheapest move by `n` cells right or left, and by `n` rows down or up.
  Along MeasureMove(int n, bool right) const;
  Across MeasureRows(int n, bool down) const;
  // What writing the cells in between again costs instead of moving along,
  // where that comes cheaper than `below`; None otherwise.
  size_t RewriteCost(const Rewrites& rewrites, int row, int from, int to, size_t below) const;
  // The bytes of one part of a route, made the first time it is sent and
  // kept where a whole block of them may be copied (output.h): a route goes
  // out as a copy or two. A part too long for the room is made every time.
  struct Ready {
    static constexpr uint8_t Unmade = 0xff;
    static constexpr uint8_t Long = 0xfe;
    char Bytes[PaddedRoom - 1];
    uint8_t Size = Unmade;
  };
  static_assert(sizeof(Ready) == PaddedRoom && PaddedRoom - 1 < Ready::Long);
  // The parts: moves by a difference of places, addresses by the place.
  enum class Part : uint8_t { Along, Across, Column, Row };
  std::string Make(Part part, int n) const;
  void Send(Ready& ready, Part part, int n, Output& out) const {
    if (ready.Size >= Ready::Long) [[unlikely]] {
      SendUnready(ready, part, n, out);
    } else {
      out.AppendPadded(ready.Bytes, ready.Size);
    }
  }
  [[gnu::noinline]] void SendUnready(Ready& ready, Part part, int n, Output& out) const;
  // Appends the cheapest way from one column to another, or from one row to
  // another, as AlongCost and AcrossCost weigh them.
  void GoAlong(int from, int to, Output& out) const;
  void GoAcross(int from, int to, Output& out) const;
  void GoToAddress(int row, int column, Output& out) const;
  // What the cheapest ways between two columns and between two rows cost:
  // the moves by their difference, or the address of the place.
  // The move by no places costs nothing, which no address beats.
  size_t AlongCost(int from, int to) const {
    return std::min(alongCost_[to - from], motions_.Column[to]);
  }
  size_t AcrossCost(int from, int to) const {
    return std::min(acrossCost_[to - from], motions_.Row[to]);
  }

  const Capabilities& caps_;
  mutable ExpansionTable cursorAddress_;  // made as it is asked for
  // The motions' lengths in bytes by their parameter, up to the terminal's
  // size. The cursor address's row and column parts (the other parameter 0)
  // add up.
  struct Motions {
    std::vector<size_t> Column, Row, Right, Left, Down, Up, AddressRow, AddressColumn;
  };
  Motions motions_;
  // The motions without parameters, padded to be sent.
  Padded home_, carriageReturn_;
  // What the cheapest moves along and across by each difference d of places
  // cost, at places - 1 + d, and their bytes the same way; the addresses of
  // rows and columns by the place. A place is a row or column, or the one
  // past the last.
  int rowPlaces_ = 0;
  int columnPlaces_ = 0;
  std::vector<size_t> alongCosts_, acrossCosts_;
  const size_t* alongCost_ = nullptr;  // by the difference, into those
  const size_t* acrossCost_ = nullptr;
  // By column: AlongCost(0, column); and the least a route there from the
  // row's start after a carriage return can cost, a byte a cell written
  // again, None without a carriage return.
  std::vector<size_t> starts_, returns_;
  mutable std::vector<Ready> alongs_, acrosses_, columns_, rows_;
  // The address's length by row * columnPlaces_ + column: looked up by the
  // thousand.
  std::unique_ptr<size_t[]> addresses_;
  size_t addressStride_ = 0;  // columnPlaces_, as the index wants it
  size_t cheapestRight_ = None;
  bool homes_ = false;  // the top left corner has a sequence of its own
};

inline size_t RoutePlanner::Cost(const Cursor& cursor, int row, int column,
                                 const Rewrites& rewrites, Way& way) const {
  way = Way{};
  if (cursor.Known && row == cursor.Row && column == cursor.Column) return 0;
  const size_t address = AddressLength(row, column);
  if (!cursor.Known) return address;
  const size_t across = AcrossCost(cursor.Row, row);
  // Routes that cost as much as the address before they go along are passed over.
  if (across >= address) return address;
  // Along the row from where the cursor stands: rightwards moving or
  // writing the cells in between again.
  size_t along = AlongCost(cursor.Column, column);
  size_t best = address;
  if (column > cursor.Column) {
    const size_t rewrite = RewriteCost(rewrites, row, cursor.Column, column, along);
    const bool rewritten = rewrite != None;
    if (rewritten) along = rewrite;
    if (along != None && across + along < best) {
      best = across + along;
      way = Way{Way::Along, rewritten};
    }
    return best;
  }
  if (along != None && across + along < best) {
    best = across + along;
    way = Way{Way::Along, false};
  }
  // Leftwards, or from the row's start after a carriage return, weighed
  // only where the least it could cost is below the best so far (at the
  // cursor's column the best is the rows alone, which nothing is below).
  if (returns_[column] < best - across) {
    const size_t carriageReturn = carriageReturn_.Size;
    size_t fromStart = starts_[column];
    const size_t again = RewriteCost(rewrites, row, 0, column, fromStart);
    if (again != None) fromStart = again;
    if (fromStart != None && carriageReturn + across + fromStart < best &&
        (row == cursor.Row ? carriageReturn + fromStart < along : cursor.Column != 0)) {
      best = carriageReturn + across + fromStart;
      way = Way{row == cursor.Row ? Way::ReturnAlong : Way::ReturnFirst, again != None};
    }
  }
  return best;
}

inline size_t RoutePlanner::RewriteCost(const Rewrites& rewrites, int row, int from, int to,
                                        size_t below) const {
  // Each cell written costs a byte at least.
  if (static_cast<unsigned>(to - from - 1) >= MaxRewrite || static_cast<size_t>(to - from) >= below)
    return None;
  const size_t bytes = rewrites.RewriteCost(row, from, to, below);
  return bytes < below ? bytes : None;
}

// Go and its parts are defined here for the caller to inline: a route is
// sent by the thousand, and the calls cost more than most of the moves.
inline void RoutePlanner::GoToAddress(int row, int column, Output& out) const {
  if (row == 0 && column == 0 && homes_) {
    out.Append(home_);
  } else {
    cursorAddress_.AppendTo(out, row, column);
  }
}

inline void RoutePlanner::GoAcross(int from, int to, Output& out) const {
  if (from == to) return;
  const size_t move = rowPlaces_ - 1 + to - from;
  if (motions_.Row[to] < acrossCosts_[move]) {
    Send(rows_[to], Part::Row, to, out);
  } else {
    Send(acrosses_[move], Part::Across, to - from, out);
  }
}

inline void RoutePlanner::GoAlong(int from, int to, Output& out) const {
  if (from == to) return;
  const size_t move = columnPlaces_ - 1 + to - from;
  const size_t address = motions_.Column[to];
  if (address <= alongCosts_[move] && address != None) {
    Send(columns_[to], Part::Column, to, out);
  } else {
    Send(alongs_[move], Part::Along, to - from, out);
  }
}

inline int RoutePlanner::GoElsewhere(const Cursor& cursor, int row, int column, Way way,
                                     Output& out) const {
  if (way.Goes == Way::Address) {
    GoToAddress(row, column, out);
    return 0;
  }
  if (way.Goes == Way::ReturnFirst) out.Append(carriageReturn_);
  GoAcross(cursor.Row, row, out);
  if (way.Goes == Way::ReturnAlong) out.Append(carriageReturn_);
  const int from = way.Goes == Way::Along ? cursor.Column : 0;
  if (way.Rewrites) return column - from;
  GoAlong(from, column, out);
  return 0;
}

}  // namespace textwin::terminal
