// What the screen encoder sends besides glyphs: the cursor's motions, whose
// lengths are measured once for the terminal's size so that routes can be
// weighed before any is written, then the bytes of the route chosen; and
// renditions, each change of pen in as few sequences as the terminal takes.
#include <algorithm>
#include <string>
#include <vector>

#include "encoder_internals.h"
#include "screen_encoder.h"

namespace textwin::terminal {

namespace {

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

// A rendition sequence ESC [ params m at the end of `cap`: where it starts.
size_t TrailingSgr(const std::string& cap) {
  if (cap.size() < 3 || cap.back() != 'm') return None;
  const size_t start = cap.rfind("\x1b[");
  if (start == std::string::npos) return None;
  for (size_t i = start + 2; i + 1 < cap.size(); ++i) {
    if ((cap[i] < '0' || cap[i] > '9') && cap[i] != ';') return None;
  }
  return start;
}

}  // namespace

void ScreenEncoder::MeasureMotions(int rows, int columns) {
  MeasureCounts(static_cast<size_t>(std::max(rows, columns)) + 1);
  // The moves between every two places, weighed once: routes are planned
  // by the thousand. A place is a row or column, or the one past the last.
  if (rowPlaces_ == rows + 1 && columnPlaces_ == columns + 1) return;
  rowPlaces_ = rows + 1;
  columnPlaces_ = columns + 1;
  expansions_.CursorAddress.Reset(caps_.CursorAddress, rowPlaces_, columnPlaces_);
  alongs_.resize(static_cast<size_t>(columnPlaces_) * columnPlaces_);
  for (int from = 0; from < columnPlaces_; ++from) {
    for (int to = 0; to < columnPlaces_; ++to)
      alongs_[static_cast<size_t>(from) * columnPlaces_ + to] = MeasureAlong(from, to);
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

void ScreenEncoder::MeasureCounts(size_t count) {
  if (motions_.Right.size() == count) return;
  // The length of `cap` expanded with each parameter in its place `which`
  // (1 or 2, the other 0); most differ only in their number of digits.
  auto measure = [count](const std::string& cap, std::vector<size_t>& lengths, int which) {
    lengths.assign(count, None);
    if (cap.empty()) return;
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
  };
  measure(caps_.ColumnAddress, motions_.Column, 1);
  measure(caps_.RowAddress, motions_.Row, 1);
  measure(caps_.Right, motions_.Right, 1);
  measure(caps_.Left, motions_.Left, 1);
  measure(caps_.Down, motions_.Down, 1);
  measure(caps_.Up, motions_.Up, 1);
  measure(caps_.EraseChars, motions_.Erase, 1);
  measure(repeatTail_, motions_.RepeatTail, 2);
  measure(caps_.CursorAddress, motions_.AddressRow, 1);
  measure(caps_.CursorAddress, motions_.AddressColumn, 2);
  const int size = static_cast<int>(count);
  Expansions& e = expansions_;
  e.ColumnAddress.Reset(caps_.ColumnAddress, size);
  e.RowAddress.Reset(caps_.RowAddress, size);
  e.Right.Reset(caps_.Right, size);
  e.Left.Reset(caps_.Left, size);
  e.Down.Reset(caps_.Down, size);
  e.Up.Reset(caps_.Up, size);
  e.Erase.Reset(caps_.EraseChars, size);
  // The repeat's character is ASCII, where it is sent through terminfo.
  constexpr int AsciiGlyphs = 0x80;
  e.Repeat.Reset(caps_.Repeat, AsciiGlyphs, size);
  e.RepeatTail.Reset(repeatTail_, 1, size);
}

size_t ScreenEncoder::MeasureAddress(int row, int column) const {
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

ScreenEncoder::Along ScreenEncoder::MeasureAlong(int from, int to) const {
  Along best{Along::Stay, 0};
  if (from == to) return best;
  best.Cost = None;
  Consider(best, motions_.Column[to], Along{Along::Address, to});
  if (to > from) {
    const int n = to - from;
    Consider(best, motions_.Right[n], Along{Along::Right, n});
    if (!caps_.Right1.empty() && n <= 4)
      Consider(best, caps_.Right1.size() * n, Along{Along::Right1, n});
  } else {
    const int n = from - to;
    Consider(best, motions_.Left[n], Along{Along::Left, n});
    if (!caps_.Left1.empty() && n <= 4)
      Consider(best, caps_.Left1.size() * n, Along{Along::Left1, n});
  }
  return best;
}

ScreenEncoder::Across ScreenEncoder::MeasureAcross(int from, int to) const {
  Across best{Across::Stay, 0};
  if (from == to) return best;
  best.Cost = None;
  const int n = to > from ? to - from : from - to;
  const std::string& one = to > from ? caps_.Down1 : caps_.Up1;
  const std::vector<size_t>& many = to > from ? motions_.Down : motions_.Up;
  if (!one.empty() && n <= 4) Consider(best, one.size() * n, Across{Across::One, n});
  Consider(best, many[n], Across{Across::Many, n});
  Consider(best, motions_.Row[to], Across{Across::Address, to});
  return best;
}

void ScreenEncoder::Emit(const RoutePlan& plan, int row, int column, std::string& out) const {
  if (plan.Absolute) {
    out += row == 0 && column == 0 && !caps_.Home.empty()
               ? caps_.Home
               : expansions_.CursorAddress.Get(row, column);
    return;
  }
  if (plan.Return) out += caps_.CarriageReturn;
  const Across& across = plan.Vertically;
  const bool down = row > row_;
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
  const Along& along = plan.Horizontally;
  if (along.Return) out += caps_.CarriageReturn;
  switch (along.How) {
    case Along::Stay:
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
    case Along::Rewrite:
      for (int i = column - along.Count; i < column; ++i)
        PutUtf8(out, shown_.At(row, i).Glyph);
      break;
  }
}

void ScreenEncoder::AppendCap(const std::string& cap, std::string& out) {
  const size_t sgr = TrailingSgr(cap);
  if (sgr == None) {
    out += cap;
    return;
  }
  out.append(cap, 0, sgr);
  const std::string params = cap.substr(sgr + 2, cap.size() - sgr - 3);
  if (sgr == 0 && sgrEnd_ == out.size() && sgrEnd_ > 0) {
    // Join the rendition just sent: ESC [ a m ESC [ b m becomes ESC [ a;b m.
    out.pop_back();
    if (out.back() == '[') out += '0';
    out += ';';
    out += params.empty() ? "0" : params;
  } else {
    out += "\x1b[";
    out += params;
  }
  out += 'm';
  sgrEnd_ = out.size();
}

void ScreenEncoder::ChangePen(const Pen& want, std::string& out) {
  const bool dropsFlag = (pen_.Flags & ~want.Flags) != 0;
  const bool dropsColour = (want.Fg < 0 && pen_.Fg >= 0) || (want.Bg < 0 && pen_.Bg >= 0);
  if (dropsFlag || dropsColour) {
    AppendCap(caps_.AttributesOff, out);
    pen_ = Pen{};
  }
  const std::pair<uint8_t, const std::string*> flags[] = {{BoldFlag, &caps_.Bold},
                                                          {BlinkFlag, &caps_.Blink},
                                                          {UnderlineFlag, &caps_.Underline},
                                                          {ReverseFlag, &caps_.Reverse}};
  for (const auto& [flag, cap] : flags) {
    if ((want.Flags & flag) && !(pen_.Flags & flag)) AppendCap(*cap, out);
  }
  if (want.Fg >= 0 && want.Fg != pen_.Fg) {
    AppendCap(expansions_.Foreground.Get(want.Fg), out);
  }
  if (want.Bg >= 0 && want.Bg != pen_.Bg) {
    AppendCap(expansions_.Background.Get(want.Bg), out);
  }
  pen_ = want;
}

}  // namespace textwin::terminal
