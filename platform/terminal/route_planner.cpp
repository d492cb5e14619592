#include "route_planner.h"

#include <algorithm>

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

// The smallest number that has as many digits as `n`, and one more than it
// as many as n + 1 has.
int SameDigits(int n) {
  int power = 1;
  while (power <= n / 10)
    power *= 10;
  if (n + 1 == power * 10) return n;  // 9, 99: one more has a digit more
  return n < 10 ? 0 : power;
}

void AppendTimes(Output& out, const Padded& piece, int times) {
  for (int i = 0; i < times; ++i)
    out.Append(piece);
}

}  // namespace

void MeasureLengths(const std::string& cap, size_t count, int which, std::vector<size_t>& lengths) {
  lengths.assign(count, None);
  if (cap.empty()) return;
  // Most differ only in their number of digits.
  const bool decimal = PrintsDecimal(cap);
  for (int n = 0; n < static_cast<int>(count); ++n) {
    const int same = SameDigits(n);
    if (decimal && same != n) {
      lengths[n] = lengths[same];
      continue;
    }
    // A motion that expands to nothing moves nothing: the terminal has none.
    const size_t length = (which == 1 ? Expand(cap, n) : Expand(cap, 0, n)).size();
    lengths[n] = length == 0 ? None : length;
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
  // The costs between each two places, from the moves by their difference
  // and the addresses of the columns and rows.
  alongCosts_.resize(static_cast<size_t>(columnPlaces_) * columnPlaces_);
  for (int from = 0; from < columnPlaces_; ++from) {
    size_t* costs = &alongCosts_[static_cast<size_t>(from) * columnPlaces_];
    const Along* moves = &alongs_[columnPlaces_ - 1 - from];
    for (int to = 0; to < columnPlaces_; ++to)
      costs[to] = std::min(moves[to].Cost, motions_.Column[to]);
    costs[from] = 0;
  }
  acrossCosts_.resize(static_cast<size_t>(rowPlaces_) * rowPlaces_);
  for (int from = 0; from < rowPlaces_; ++from) {
    size_t* costs = &acrossCosts_[static_cast<size_t>(from) * rowPlaces_];
    const Across* moves = &acrosses_[rowPlaces_ - 1 - from];
    for (int to = 0; to < rowPlaces_; ++to)
      costs[to] = std::min(moves[to].Cost, motions_.Row[to]);
    costs[from] = 0;
  }
  // Each parameter of the cursor address is sent in its own place: the
  // lengths of the row's part and the column's (the other 0) add up.
  homes_ = !caps_.Home.empty();
  addresses_.assign(static_cast<size_t>(rowPlaces_) * columnPlaces_, None);
  const size_t neither = motions_.AddressRow[0];
  for (int row = 0; row < rowPlaces_ && !caps_.CursorAddress.empty() && neither != None; ++row) {
    const size_t rowPart = motions_.AddressRow[row];
    if (rowPart == None) continue;
    size_t* lengths = &addresses_[static_cast<size_t>(row) * columnPlaces_];
    for (int column = 0; column < columnPlaces_; ++column) {
      const size_t columnPart = motions_.AddressColumn[column];
      lengths[column] = columnPart == None ? None : rowPart + columnPart - neither;
    }
  }
  if (homes_) addresses_[0] = caps_.Home.size();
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
  padded_ = {Padded(caps_.Home),  Padded(caps_.CarriageReturn), Padded(caps_.Right1),
             Padded(caps_.Left1), Padded(caps_.Down1),          Padded(caps_.Up1)};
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

inline void RoutePlanner::ConsiderRewrite(Along& best, const Rewrites& rewrites, int row, int from,
                                          int to) const {
  // Each cell written costs a byte at least.
  if (to <= from || to - from > MaxRewrite || static_cast<size_t>(to - from) >= best.Cost) return;
  const size_t bytes = rewrites.RewriteCost(row, from, to, best.Cost);
  if (bytes != None) Consider(best, bytes, Along{Along::Rewrite, to - from});
}

RoutePlanner::Route RoutePlanner::Plan(const Cursor& cursor, int row, int column,
                                       const Rewrites& rewrites) const {
  Route plan;
  plan.Row = row;
  plan.Column = column;
  if (cursor.Known && row == cursor.Row && column == cursor.Column) return plan;
  plan.Cost = AddressLength(row, column);
  plan.Absolute = true;
  if (!cursor.Known) return plan;
  const Across across = MovesAcross(cursor.Row, row);
  // Routes that cost as much as the address before they go along are passed over.
  if (across.Cost >= plan.Cost) return plan;
  // Along the row from where the cursor stands, or from the row's start
  // after a carriage return.
  Along along = MovesAlong(cursor.Column, column);
  ConsiderRewrite(along, rewrites, row, cursor.Column, column);
  const size_t carriageReturn = caps_.CarriageReturn.size();
  Along fromStart{Along::Stay, 0, None};
  if (column < cursor.Column && carriageReturn > 0 && carriageReturn + across.Cost < plan.Cost) {
    fromStart = MovesAlong(0, column);
    ConsiderRewrite(fromStart, rewrites, row, 0, column);
    if (row == cursor.Row && fromStart.Cost != None) {
      Along returning = fromStart;
      returning.Return = true;
      Consider(along, carriageReturn + fromStart.Cost, returning);
    }
  }
  if (along.Cost != None && across.Cost + along.Cost < plan.Cost) {
    plan = Route{row, column, false, false, across, along, across.Cost + along.Cost};
  }
  if (row != cursor.Row && cursor.Column != 0 && fromStart.Cost != None &&
      carriageReturn + across.Cost + fromStart.Cost < plan.Cost) {
    plan = Route{
        row, column, false, true, across, fromStart, carriageReturn + across.Cost + fromStart.Cost};
  }
  return plan;
}

void RoutePlanner::Emit(const Route& route, int fromRow, int row, int column, Output& out) const {
  if (route.Absolute) {
    if (row == 0 && column == 0 && homes_) {
      out.Append(padded_.Home);
    } else {
      expansions_.CursorAddress.AppendTo(out, row, column);
    }
    return;
  }
  if (route.Return) out.Append(padded_.CarriageReturn);
  const Across& across = route.Vertically;
  const bool down = row > fromRow;
  switch (across.How) {
    case Across::Stay:
      break;
    case Across::One:
      AppendTimes(out, down ? padded_.Down1 : padded_.Up1, across.Count);
      break;
    case Across::Many:
      (down ? expansions_.Down : expansions_.Up).AppendTo(out, across.Count);
      break;
    case Across::Address:
      expansions_.RowAddress.AppendTo(out, row);
      break;
  }
  const Along& along = route.Horizontally;
  if (along.Return) out.Append(padded_.CarriageReturn);
  switch (along.How) {
    case Along::Stay:
    case Along::Rewrite:  // the caller's to write
      break;
    case Along::Address:
      expansions_.ColumnAddress.AppendTo(out, column);
      break;
    case Along::Right:
      expansions_.Right.AppendTo(out, along.Count);
      break;
    case Along::Right1:
      AppendTimes(out, padded_.Right1, along.Count);
      break;
    case Along::Left:
      expansions_.Left.AppendTo(out, along.Count);
      break;
    case Along::Left1:
      AppendTimes(out, padded_.Left1, along.Count);
      break;
  }
}

}  // namespace textwin::terminal
