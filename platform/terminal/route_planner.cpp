#include "route_planner.h"

#include <algorithm>
#include <memory>

namespace textwin::terminal {

namespace {

// Moves by one cell repeated, weighed up to this many.
constexpr int MaxOnes = 4;

// Keeps the cheaper of the best route so far and a candidate.
template <typename Route>
void Consider(Route& best, size_t cost, Route candidate) {
  if (cost < best.Cost) {
    candidate.Cost = cost;
    best = candidate;
  }
}

// Whether `cap` does nothing with its parameters but print them in decimal,
// perhaps one more than given: its expansions then differ in length only
// where the parameters differ in their number of digits.
bool PrintsDecimal(const std::string& cap) {
  for (size_t i = 0; i < cap.size(); ++i) {
    if (cap[i] != '%') continue;
    if (++i == cap.size()) return false;
    if (cap[i] == 'p' && i + 1 < cap.size() && cap[i + 1] >= '1' && cap[i + 1] <= '9') {
      ++i;
    } else if (cap[i] != 'd' && cap[i] != 'i' && cap[i] != '%') {
      return false;
    }
  }
  return true;
}

void AppendTimes(Output& out, const Padded& piece, int times) {
  for (int i = 0; i < times; ++i)
    out.Append(piece);
}

}  // namespace

void MeasureLengths(const std::string& cap, size_t count, int which, std::vector<size_t>& lengths) {
  lengths.assign(count, None);
  if (cap.empty()) return;
  // A motion that expands to nothing moves nothing: the terminal has none.
  auto lengthOf = [&](int n) {
    const size_t length = (which == 1 ? Expand(cap, n) : Expand(cap, 0, n)).size();
    return length == 0 ? None : length;
  };
  const int counts = static_cast<int>(count);
  if (!PrintsDecimal(cap)) {
    for (int n = 0; n < counts; ++n)
      lengths[n] = lengthOf(n);
    return;
  }
  // Most differ only in their number of digits: the numbers from one power
  // of ten to before the next are as long, but for the last (9, 99), one
  // more than which has a digit more.
  for (int from = 0, more = 10; from < counts; from = more, more *= 10) {
    const int last = more - 1;
    std::fill(&lengths[from], &lengths[0] + std::min(last, counts), lengthOf(from));
    if (last < counts) lengths[last] = lengthOf(last);
  }
}

void RoutePlanner::Measure(int rows, int columns) {
  MeasureCounts(static_cast<size_t>(std::max(rows, columns)) + 1);
  if (rowPlaces_ == rows + 1 && columnPlaces_ == columns + 1) return;
  rowPlaces_ = rows + 1;
  columnPlaces_ = columns + 1;
  expansions_.CursorAddress.Reset(caps_.CursorAddress, rowPlaces_, columnPlaces_);
  // The cheapest move by each number of places either way, weighed once:
  // routes are planned by the thousand.
  alongs_.resize(2 * static_cast<size_t>(columnPlaces_) - 1);
  alongs_[columnPlaces_ - 1] = Along{Along::Stay, 0};
  for (int n = 1; n < columnPlaces_; ++n) {
    alongs_[columnPlaces_ - 1 + n] = MeasureMove(n, true);
    alongs_[columnPlaces_ - 1 - n] = MeasureMove(n, false);
  }
  acrosses_.resize(2 * static_cast<size_t>(rowPlaces_) - 1);
  acrosses_[rowPlaces_ - 1] = Across{Across::Stay, 0};
  for (int n = 1; n < rowPlaces_; ++n) {
    acrosses_[rowPlaces_ - 1 + n] = MeasureRows(n, true);
    acrosses_[rowPlaces_ - 1 - n] = MeasureRows(n, false);
  }
  alongCosts_.resize(alongs_.size());
  for (size_t i = 0; i < alongs_.size(); ++i)
    alongCosts_[i] = alongs_[i].Cost;
  acrossCosts_.resize(acrosses_.size());
  for (size_t i = 0; i < acrosses_.size(); ++i)
    acrossCosts_[i] = acrosses_[i].Cost;
  // Each parameter of the cursor address is sent in its own place: the
  // lengths of the row's part and the column's (the other 0) add up.
  homes_ = !caps_.Home.empty();
  // Every length is written below, so the table is not filled first. Rows
  // whose part is as long as the row before's are that row again: a decimal
  // address has a few lengths of row only.
  addresses_ =
      std::make_unique_for_overwrite<size_t[]>(static_cast<size_t>(rowPlaces_) * columnPlaces_);
  const size_t neither = caps_.CursorAddress.empty() ? None : motions_.AddressRow[0];
  const size_t* before = nullptr;
  size_t partBefore = None;
  for (int row = 0; row < rowPlaces_; ++row) {
    const size_t rowPart = neither == None ? None : motions_.AddressRow[row];
    size_t* lengths = &addresses_[static_cast<size_t>(row) * columnPlaces_];
    if (before != nullptr && rowPart == partBefore) {
      std::copy(before, before + columnPlaces_, lengths);
    } else {
      for (int column = 0; column < columnPlaces_; ++column) {
        const size_t columnPart = motions_.AddressColumn[column];
        lengths[column] =
            rowPart == None || columnPart == None ? None : rowPart + columnPart - neither;
      }
    }
    before = lengths;
    partBefore = rowPart;
  }
  if (homes_) addresses_[0] = caps_.Home.size();
  // The fewest bytes that any way right along a row takes, the address included.
  cheapestRight_ = homes_ ? caps_.Home.size() : None;
  for (size_t i = columnPlaces_; i < alongCosts_.size(); ++i)
    cheapestRight_ = std::min(cheapestRight_, alongCosts_[i]);
  size_t rowPart = None;
  size_t columnPart = None;
  for (int row = 0; row < rowPlaces_; ++row)
    rowPart = std::min(rowPart, motions_.AddressRow[row]);
  for (int column = 0; column < columnPlaces_; ++column) {
    columnPart = std::min(columnPart, motions_.AddressColumn[column]);
    cheapestRight_ = std::min(cheapestRight_, motions_.Column[column]);
  }
  if (neither != None && rowPart != None && columnPart != None)
    cheapestRight_ = std::min(cheapestRight_, rowPart + columnPart - neither);
}

void RoutePlanner::MeasureCounts(size_t count) {
  if (motions_.Right.size() == count) return;
  MeasureLengths(caps_.ColumnAddress, count, 1, motions_.Column);
  MeasureLengths(caps_.RowAddress, count, 1, motions_.Row);
  MeasureLengths(caps_.Right, count, 1, motions_.Right);
  MeasureLengths(caps_.Left, count, 1, motions_.Left);
  MeasureLengths(caps_.Down, count, 1, motions_.Down);
  MeasureLengths(caps_.Up, count, 1, motions_.Up);
  MeasureLengths(caps_.CursorAddress, count, 1, motions_.AddressRow);
  MeasureLengths(caps_.CursorAddress, count, 2, motions_.AddressColumn);
  const int size = static_cast<int>(count);
  Expansions& e = expansions_;
  e.ColumnAddress.Reset(caps_.ColumnAddress, size);
  e.RowAddress.Reset(caps_.RowAddress, size);
  e.Right.Reset(caps_.Right, size);
  e.Left.Reset(caps_.Left, size);
  e.Down.Reset(caps_.Down, size);
  e.Up.Reset(caps_.Up, size);
  home_ = Padded(caps_.Home);
  carriageReturn_ = Padded(caps_.CarriageReturn);
  right1_ = Padded(caps_.Right1);
  left1_ = Padded(caps_.Left1);
  down1_ = Padded(caps_.Down1);
  up1_ = Padded(caps_.Up1);
}

RoutePlanner::Along RoutePlanner::MeasureMove(int n, bool right) const {
  Along best{Along::Stay, 0, None};
  Consider(best, (right ? motions_.Right : motions_.Left)[n],
           Along{right ? Along::Right : Along::Left, n});
  const std::string& one = right ? caps_.Right1 : caps_.Left1;
  if (!one.empty() && n <= MaxOnes)
    Consider(best, one.size() * n, Along{right ? Along::Right1 : Along::Left1, n});
  return best;
}

RoutePlanner::Across RoutePlanner::MeasureRows(int n, bool down) const {
  Across best{Across::Stay, 0, None};
  const std::string& one = down ? caps_.Down1 : caps_.Up1;
  const std::vector<size_t>& many = down ? motions_.Down : motions_.Up;
  if (!one.empty() && n <= MaxOnes) Consider(best, one.size() * n, Across{Across::One, n});
  Consider(best, many[n], Across{Across::Many, n});
  return best;
}

// Inlined in Go: a route is sent by the thousand, and the calls cost
// more than most of the moves.
inline void RoutePlanner::GoToAddress(int row, int column, Output& out) const {
  if (row == 0 && column == 0 && homes_) {
    out.Append(home_);
  } else {
    expansions_.CursorAddress.AppendTo(out, row, column);
  }
}

inline void RoutePlanner::GoAcross(int from, int to, Output& out) const {
  if (from == to) return;
  const Across& move = acrosses_[rowPlaces_ - 1 + to - from];
  if (motions_.Row[to] < move.Cost) {
    expansions_.RowAddress.AppendTo(out, to);
    return;
  }
  const bool down = to > from;
  switch (move.How) {
    case Across::Stay:
      break;
    case Across::One:
      AppendTimes(out, down ? down1_ : up1_, move.Count);
      break;
    case Across::Many:
      (down ? expansions_.Down : expansions_.Up).AppendTo(out, move.Count);
      break;
  }
}

inline void RoutePlanner::GoAlong(int from, int to, Output& out) const {
  if (from == to) return;
  const Along& move = alongs_[columnPlaces_ - 1 + to - from];
  const size_t address = motions_.Column[to];
  if (address <= move.Cost && address != None) {
    expansions_.ColumnAddress.AppendTo(out, to);
    return;
  }
  switch (move.How) {
    case Along::Stay:
      break;
    case Along::Right:
      expansions_.Right.AppendTo(out, move.Count);
      break;
    case Along::Right1:
      AppendTimes(out, right1_, move.Count);
      break;
    case Along::Left:
      expansions_.Left.AppendTo(out, move.Count);
      break;
    case Along::Left1:
      AppendTimes(out, left1_, move.Count);
      break;
  }
}

int RoutePlanner::Go(const Cursor& cursor, int row, int column, Way way, Output& out) const {
  if (cursor.Known && row == cursor.Row && column == cursor.Column) return 0;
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
