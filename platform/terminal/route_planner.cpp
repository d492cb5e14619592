#include "route_planner.h"

#include <algorithm>
#include <cstring>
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

std::string Times(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i)
    text += piece;
  return text;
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
  addressStride_ = static_cast<size_t>(columnPlaces_);
  cursorAddress_.Reset(caps_.CursorAddress, rowPlaces_, columnPlaces_);
  // What the cheapest move by each number of places either way costs,
  // weighed once: routes are planned by the thousand. Their bytes are made
  // as they are sent.
  alongCosts_.resize(2 * static_cast<size_t>(columnPlaces_) - 1);
  alongCosts_[columnPlaces_ - 1] = 0;
  for (int n = 1; n < columnPlaces_; ++n) {
    alongCosts_[columnPlaces_ - 1 + n] = MeasureMove(n, true).Cost;
    alongCosts_[columnPlaces_ - 1 - n] = MeasureMove(n, false).Cost;
  }
  acrossCosts_.resize(2 * static_cast<size_t>(rowPlaces_) - 1);
  acrossCosts_[rowPlaces_ - 1] = 0;
  for (int n = 1; n < rowPlaces_; ++n) {
    acrossCosts_[rowPlaces_ - 1 + n] = MeasureRows(n, true).Cost;
    acrossCosts_[rowPlaces_ - 1 - n] = MeasureRows(n, false).Cost;
  }
  alongCost_ = &alongCosts_[columnPlaces_ - 1];
  acrossCost_ = &acrossCosts_[rowPlaces_ - 1];
  starts_.resize(columnPlaces_);
  returns_.assign(columnPlaces_, None);
  for (int column = 0; column < columnPlaces_; ++column) {
    starts_[column] = AlongCost(0, column);
    const size_t least = std::min<size_t>(starts_[column], column <= MaxRewrite ? column : None);
    if (!caps_.CarriageReturn.empty() && least != None)
      returns_[column] = caps_.CarriageReturn.size() + least;
  }
  alongs_.assign(alongCosts_.size(), Ready{});
  acrosses_.assign(acrossCosts_.size(), Ready{});
  columns_.assign(columnPlaces_, Ready{});
  rows_.assign(rowPlaces_, Ready{});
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
  home_ = Padded(caps_.Home);
  carriageReturn_ = Padded(caps_.CarriageReturn);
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

std::string RoutePlanner::Make(Part part, int n) const {
  switch (part) {
    case Part::Along: {
      const Along move = MeasureMove(n < 0 ? -n : n, n > 0);
      switch (move.How) {
        case Along::Stay:
          return {};
        case Along::Right:
          return Expand(caps_.Right, move.Count);
        case Along::Right1:
          return Times(caps_.Right1, move.Count);
        case Along::Left:
          return Expand(caps_.Left, move.Count);
        case Along::Left1:
          return Times(caps_.Left1, move.Count);
      }
      break;
    }
    case Part::Across: {
      const Across move = MeasureRows(n < 0 ? -n : n, n > 0);
      switch (move.How) {
        case Across::Stay:
          return {};
        case Across::One:
          return Times(n > 0 ? caps_.Down1 : caps_.Up1, move.Count);
        case Across::Many:
          return Expand(n > 0 ? caps_.Down : caps_.Up, move.Count);
      }
      break;
    }
    case Part::Column:
      return Expand(caps_.ColumnAddress, n);
    case Part::Row:
      return Expand(caps_.RowAddress, n);
  }
  return {};
}

void RoutePlanner::SendUnready(Ready& ready, Part part, int n, Output& out) const {
  const std::string text = Make(part, n);
  out.Append(text);
  if (text.size() > sizeof ready.Bytes) {
    ready.Size = Ready::Long;
    return;
  }
  std::memcpy(ready.Bytes, text.data(), text.size());
  ready.Size = static_cast<uint8_t>(text.size());
}

}  // namespace textwin::terminal
