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

void AppendTimes(std::string& out, const std::string& piece, int times) {
  for (int i = 0; i < times; ++i)
    out += piece;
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
  // The moves between every two places, weighed once: routes are planned
  // by the thousand.
  if (rowPlaces_ == rows + 1 && columnPlaces_ == columns + 1) return;
  rowPlaces_ = rows + 1;
  columnPlaces_ = columns + 1;
  expansions_.CursorAddress.Reset(caps_.CursorAddress, rowPlaces_, columnPlaces_);
  // Along a row: the cheapest move by each number of cells either way, then
  // between each two places that or the column's address, which wins a tie.
  // The moves from one place to all are a slice of those by -from to
  // columnPlaces_ - 1 - from cells, copied whole.
  const int places = columnPlaces_;
  std::vector<Along> moves(2 * static_cast<size_t>(places) - 1);  // by d cells at places - 1 + d
  moves[places - 1] = Along{Along::Stay, 0};
  for (int n = 1; n < places; ++n) {
    moves[places - 1 + n] = MeasureMove(n, true);
    moves[places - 1 - n] = MeasureMove(n, false);
  }
  alongs_.resize(static_cast<size_t>(places) * places);
  for (int from = 0; from < places; ++from) {
    Along* row = &alongs_[static_cast<size_t>(from) * places];
    std::copy_n(&moves[places - 1 - from], places, row);
    for (int to = 0; to < places; ++to) {
      const size_t address = motions_.Column[to];
      if (to != from && address != None && address <= row[to].Cost)
        row[to] = Along{Along::Address, to, address};
    }
  }
  acrosses_.resize(static_cast<size_t>(rowPlaces_) * rowPlaces_);
  addresses_.resize(static_cast<size_t>(rowPlaces_) * columnPlaces_);
  for (int row = 0; row < rowPlaces_; ++row) {
    for (int to = 0; to < rowPlaces_; ++to)
      acrosses_[static_cast<size_t>(row) * rowPlaces_ + to] = MeasureAcross(row, to);
    for (int column = 0; column < columnPlaces_; ++column)
      addresses_[static_cast<size_t>(row) * columnPlaces_ + column] = MeasureAddress(row, column);
  }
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
}

size_t RoutePlanner::MeasureAddress(int row, int column) const {
  if (row == 0 && column == 0 && !caps_.Home.empty()) return caps_.Home.size();
  if (caps_.CursorAddress.empty()) return None;
  // Each parameter is sent in its own place: the lengths of the row's part
  // and the column's add up.
  const size_t rowPart = motions_.AddressRow[row];
  const size_t columnPart = motions_.AddressColumn[column];
  const size_t neither = motions_.AddressRow[0];
  if (rowPart == None || columnPart == None || neither == None) return None;
  return rowPart + columnPart - neither;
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

RoutePlanner::Across RoutePlanner::MeasureAcross(int from, int to) const {
  Across best{Across::Stay, 0};
  if (from == to) return best;
  best.Cost = None;
  const int n = to > from ? to - from : from - to;
  const std::string& one = to > from ? caps_.Down1 : caps_.Up1;
  const std::vector<size_t>& many = to > from ? motions_.Down : motions_.Up;
  if (!one.empty() && n <= MaxOnes) Consider(best, one.size() * n, Across{Across::One, n});
  Consider(best, many[n], Across{Across::Many, n});
  Consider(best, motions_.Row[to], Across{Across::Address, to});
  return best;
}

inline void RoutePlanner::ConsiderRewrite(Along& best, const Rewrites& rewrites, int row, int from,
                                          int to) const {
  if (to <= from || to - from > MaxRewrite) return;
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
  const Across& across = MovesAcross(cursor.Row, row);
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

void RoutePlanner::Emit(const Route& route, int fromRow, int row, int column,
                        std::string& out) const {
  if (route.Absolute) {
    out += row == 0 && column == 0 && !caps_.Home.empty()
               ? caps_.Home
               : expansions_.CursorAddress.Get(row, column);
    return;
  }
  if (route.Return) out += caps_.CarriageReturn;
  const Across& across = route.Vertically;
  const bool down = row > fromRow;
  switch (across.How) {
    case Across::Stay:
      break;
    case Across::One:
      AppendTimes(out, down ? caps_.Down1 : caps_.Up1, across.Count);
      break;
    case Across::Many:
      out += (down ? expansions_.Down : expansions_.Up).Get(across.Count);
      break;
    case Across::Address:
      out += expansions_.RowAddress.Get(row);
      break;
  }
  const Along& along = route.Horizontally;
  if (along.Return) out += caps_.CarriageReturn;
  switch (along.How) {
    case Along::Stay:
    case Along::Rewrite:  // the caller's to write
      break;
    case Along::Address:
      out += expansions_.ColumnAddress.Get(column);
      break;
    case Along::Right:
      out += expansions_.Right.Get(along.Count);
      break;
    case Along::Right1:
      AppendTimes(out, caps_.Right1, along.Count);
      break;
    case Along::Left:
      out += expansions_.Left.Get(along.Count);
      break;
    case Along::Left1:
      AppendTimes(out, caps_.Left1, along.Count);
      break;
  }
}

}  // namespace textwin::terminal
