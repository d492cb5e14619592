// The screen encoder's pieces: each reached by the cheapest route, pass by
// pass, and written with the fewest bytes (repeats and erases where they
// come cheaper). How they are found is piece_finder.cpp's.
#include "screen_encoder.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "encoder_internals.h"

namespace textwin::terminal {

namespace {

// How far left of the cursor the piece below it may start to be weighed
// as the next: a strip's width, about.
constexpr int BelowReach = 2;
// What entering a strip below its top costs later, about: the part above
// ends with a jump instead of stepping down into it.
constexpr size_t StripBreak = 4;
// How far past where it is looked for first a candidate is walked to
// before it is searched for.
constexpr size_t NearSteps = 3;
// The most passes left among which the next is weighed.
constexpr size_t WeighedPasses = 6;

// PC colour numbers run blue, green, cyan, red; ANSI ones red, green, yellow, blue.
constexpr int AnsiOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr uint8_t BrightBit = 8;
}  // namespace

ScreenEncoder::State::State(Capabilities caps) : caps_(std::move(caps)) {
  // A pen is made of its foreground's part, its background's part and the
  // attributes the terminal has; each part is worked out once.
  const bool ansi = !caps_.Foreground.empty();
  const bool colour = caps_.Colours >= 8 && (ansi || !caps_.PcForeground.empty());
  // Attributes the terminal cannot show are left out, so that no change of
  // them is ever asked for.
  shownFlags_ = BoldFlag | BlinkFlag | UnderlineFlag | ReverseFlag;
  if (caps_.Bold.empty()) shownFlags_ &= ~BoldFlag;
  if (caps_.Blink.empty()) shownFlags_ &= ~BlinkFlag;
  if (caps_.Underline.empty()) shownFlags_ &= ~UnderlineFlag;
  if (caps_.Reverse.empty()) shownFlags_ &= ~ReverseFlag;
  if (!caps_.EnterAcs.empty() && !caps_.ExitAcs.empty()) shownFlags_ |= AltCharsetFlag;
  // Each part leaves the others' bytes clear; the default colours are -1.
  for (Pen& pen : foregrounds_)
    pen.Bg = 0;
  for (Pen& pen : backgrounds_)
    pen.Fg = 0;
  for (int fg = 0; fg < 16; ++fg) {
    const int base = fg & 7;
    const bool bright = (fg & BrightBit) != 0;
    Pen& pen = foregrounds_[fg];
    if (colour) {
      pen.Fg = static_cast<int8_t>(ansi ? AnsiOfPc[base] : base);
      // Sixteen colours take the bright ones as they are; eight show them bold.
      if (bright && caps_.Colours >= 16) pen.Fg += 8;
    }
    // Without colours, bold stands in for brightness; but dark grey (text
    // under a shadow) is dimmer than the window, never bolder: plain.
    const bool darkGrey = base == 0;
    if (bright && !(colour && caps_.Colours >= 16) && (colour || !darkGrey))
      pen.Flags = BoldFlag & shownFlags_;
  }
  for (int bg = 0; bg < 8; ++bg) {
    if (colour) backgrounds_[bg].Bg = static_cast<int8_t>(ansi ? AnsiOfPc[bg] : bg);
  }
  // Colour indices run to 15 at most: bright foregrounds on 16 colours.
  constexpr int ColourIndices = 16;
  expansions_.Foreground.Reset(ansi ? caps_.Foreground : caps_.PcForeground, ColourIndices);
  expansions_.Background.Reset(ansi ? caps_.Background : caps_.PcBackground, ColourIndices);
  // Repeating through the sequence's own tail needs the character to be
  // its first parameter, sent as it is and used nowhere else.
  const std::string head = "%p1%c";
  if (caps_.Repeat.compare(0, head.size(), head) == 0 &&
      caps_.Repeat.find("%p1", head.size()) == std::string::npos) {
    repeatTail_ = caps_.Repeat.substr(head.size());
  }
  repeats_ = !caps_.Repeat.empty();
  cornerScrolls_ = caps_.AutoMargins && !caps_.LateWrap;
  erases_ = caps_.BackColourErase && !(caps_.ClearLine.empty() && caps_.EraseChars.empty());
  clearLine_ = Padded(caps_.ClearLine);
  placed_ = {Style{}, PenOf(Style{})};
}

bool ScreenEncoder::State::Probe(std::string& bytes) {
  if (repeatTail_.empty() || caps_.Repeat.empty() || caps_.CursorReport.empty()) return false;
  bytes += Expand(caps_.CursorAddress, 0, 0);
  utf8::Append(bytes, ProbeGlyph);
  bytes += Expand(repeatTail_, 0, ProbeCount) + caps_.CursorReport;
  cursor_ = CursorState::Unknown;
  // Nothing shows yet where the encoder has drawn nothing: the next frame
  // draws it all. Otherwise the cells the probe wrote over are written
  // again as they were, and the cursor put back.
  if (!valid_) return true;
  Output& out = output_;
  out.Clear();
  sgrEnd_ = None;
  planned_.Row = -1;
  const int cells = std::min(ProbeCount, shown_.Columns);
  MoveTo(0, 0, out);
  for (int column = 0; column < cells; ++column) {
    const Cell& cell = shown_.At(0, column);
    SetPen(cell, PenOf(cell.Look), out);
    out.Advance(utf8::Encode(cell.Glyph, out.Reserve(utf8::MaxLength)));
  }
  cursor_ = cells < shown_.Columns ? CursorState::Known : CursorState::Unknown;
  row_ = 0;
  column_ = cells;
  if (shown_.CursorVisible) MoveTo(shown_.CursorRow, shown_.CursorColumn, out);
  bytes.append(out.View());
  return true;
}

inline void ScreenEncoder::State::SetPen(const Cell& cell, const Pen& preferred, Output& out) {
  // A blank shows only its background, underline and reverse, so any pen
  // with those will do: the one in force, else the one its neighbours use.
  if (Fits(cell, pen_)) return;
  ChangePen(Fits(cell, preferred) ? preferred : PenOf(cell.Look), out);
}

inline size_t ScreenEncoder::State::RewriteCost(int row, int from, int to, size_t below) const {
  const Cell* shown = &shown_.At(row, 0);
  size_t bytes = 0;
  for (int column = from; column < to; ++column) {
    if (bytes >= below || !Fits(shown[column], pen_)) return None;
    bytes += utf8::Length(shown[column].Glyph);
  }
  return bytes;
}

inline void ScreenEncoder::State::MoveTo(int row, int column, Output& out) {
  if (cursor_ != CursorState::Known || row != row_ || column != column_) Travel(row, column, out);
}

// Out of line: MoveTo is asked for everywhere, and mostly stays.
[[gnu::noinline]] void ScreenEncoder::State::Travel(int row, int column, Output& out) {
  // The way weighed while choosing the piece holds for its first cell.
  RoutePlanner::Way way = planned_.Way;
  if (planned_.Row != row || planned_.Column != column)
    planner_.Cost(At(), row, column, *this, way);
  planned_.Row = -1;
  if (const int again = planner_.GoElsewhere(At(), row, column, way, out)) {
    char* bytes = out.Reserve(utf8::MaxLength * again);
    size_t length = 0;
    for (int i = column - again; i < column; ++i)
      length += utf8::Encode(shown_.At(row, i).Glyph, bytes + length);
    out.Advance(length);
  }
  cursor_ = CursorState::Known;
  row_ = row;
  column_ = column;
}

inline int ScreenEncoder::State::BlanksEnd(const Cell* cells, int from, int to,
                                           const Cell& first) const {
  // Most are copies of the first.
  const Pen pen = PenOf(first.Look);
  for (;;) {
    from = SameCellsEnd(cells, from, to, first);
    if (from == to || !IsBlank(cells[from]) || !BlankFits(cells[from].Look, pen)) break;
    ++from;
  }
  return from;
}

inline int ScreenEncoder::State::EraseRun(Line& line, int column, bool& toLineEnd) {
  toLineEnd = false;
  const Cell& first = line.Wanted[column];
  if (!erases_ || (first.Look.Flags & shownFlags_ & BlankLookFlags) != 0) return 0;
  const int columns = line.Columns;
  auto& run = line.Blanks;
  if (column >= run.End) {
    // Blanks of one look all look like each other, so the run found holds
    // for every blank of it.
    const int copies = SameCellsEnd(line.Wanted, column + 1, columns, first);
    const int end = BlanksEnd(line.Wanted, copies, columns, first);
    const int lastChanged = LastMarked(line.ToWrite, column, end);
    run.End = end;
    run.LastChanged = lastChanged;
    run.Following = FirstMarked(line.ToWrite, end, columns);
    // The copies of the first are the run that a repeat of it would send.
    auto& same = line.Same;
    same.End = std::min(copies, line.Corner > column ? line.Corner : columns);
    same.Last = same.End == end ? lastChanged : LastMarked(line.ToWrite, column, same.End);
  }
  const int lastChanged = run.LastChanged;
  const int following = run.Following;
  const int blanks = lastChanged - column + 1;
  // After blanks the cursor stands past them; after an erase, at its start.
  // A move right is weighed as nothing where the terminal has none.
  auto right = [this](int n) { return caps_.Right.empty() ? 0 : planner_.RightLength(n); };
  size_t writeCost = blanks;
  size_t eraseCost = eraseLengths_[blanks];
  if (eraseCost != None && following < columns) {
    eraseCost += right(following - column);
    if (following > lastChanged + 1) writeCost += right(following - lastChanged - 1);
  }
  const size_t lineCost = caps_.ClearLine.empty() ? None : caps_.ClearLine.size();
  const bool clearsLine =
      run.End == columns && lineCost != None && lineCost <= eraseCost && lineCost < writeCost;
  const bool erases = eraseCost != None && eraseCost < writeCost;
  if (!clearsLine && !erases) return 0;
  // Or a repeat of the blank, where it sends them all: it leaves the
  // cursor past them as writing does, often cheaper than an erase and a move.
  size_t repeatCost = None;
  if (blanks > 1 && SameRun(line, column).Last == lastChanged) {
    repeatCost = BlankRepeatLength(blanks);
    if (repeatCost != None) repeatCost += writeCost - blanks;
  }
  if (clearsLine && lineCost < repeatCost) {
    toLineEnd = true;
    return columns - column;
  }
  if (erases && eraseCost < repeatCost) return blanks;
  return 0;
}

ScreenEncoder::State::Step ScreenEncoder::State::Weigh(Line& line, int column) {
  const Cell& cell = line.Wanted[column];
  if (IsBlank(cell) && !LoneBlank(line.Wanted, column, line.Columns)) {
    bool toLineEnd = false;
    if (const int count = EraseRun(line, column, toLineEnd))
      return {toLineEnd ? Step::EraseLine : Step::Erase, column + count - 1};
  }
  // A run of the same cell, which a repeat may send in a few bytes.
  if (column + 1 < line.Columns && line.Wanted[column + 1] == cell && column + 1 != line.Corner &&
      Repeats(cell.Glyph)) {
    const int last = RepeatedRun(line, column);
    if (last > column) return {Step::Repeat, last};
  }
  return {Step::Write, column};
}

bool ScreenEncoder::State::EncodePiece(const Frame& next, const Piece& piece, Output& out) {
  const int row = piece.Row;
  Line line{&next.At(row, 0), &shown_.At(row, 0), Pending(row), row,
            next.Columns,     Corner(next, row),  {},           {}};
  const Cell* wanted = line.Wanted;
  uint8_t* toWrite = line.ToWrite;
  const int columns = line.Columns;
  const int corner = line.Corner;
  for (int column = piece.First; column <= piece.Last; ++column) {
    if (column == corner || !toWrite[column]) continue;
    const Cell& cell = wanted[column];
    const Step step = RunsOn(wanted, column, columns, repeats_, repeatsWide_)
                          ? Weigh(line, column)
                          : Step{Step::Write, column};
    if (step.Does == Step::Erase || step.Does == Step::EraseLine) {
      if (!EraseCells(line, piece, column, step, out)) return false;
      column = step.Last;
      continue;
    }

    // A repeat may start where the cursor stands, a little before: the
    // cells in between then go in it instead of a move over them.
    if (step.Does == Step::Repeat && cursor_ == CursorState::Known && row_ == row &&
        column_ < column && column - column_ <= RoutePlanner::MaxRewrite &&
        RepeatsFromCursor(line, column, step.Last)) {
      column = column_;
      planned_.Row = -1;
    }
    // After the last column the next character wraps to the next row by itself.
    const bool wraps = cursor_ == CursorState::Wrapping && row == row_ + 1 && column == 0;
    if (!wraps) MoveTo(row, column, out);
    // Every cell of a piece takes its pen.
    if (!(pen_ == piece.Look)) SetPen(cell, piece.Look, out);
    int last = step.Last;
    if (step.Does == Step::Repeat) {
      out.Append(repeat_);
      std::fill(line.Shown + column, line.Shown + last + 1, cell);
      std::fill(toWrite + column, toWrite + last + 1, 0);
    } else {
      // The glyph, and while the pen in force is the piece's, those of the
      // cells that follow: a blank fits the piece's pen like the cells
      // around it, and may fit the pen in force where the piece's is not.
      const bool beforeCorner = corner > column && corner <= piece.Last;
      const int stretchLast = !(pen_ == piece.Look) ? column
                              : beforeCorner        ? corner - 1
                                                    : piece.Last;
      last = WriteStretch(line, column, stretchLast, out);
    }
    column = last;
    if (column == columns - 1) {
      cursor_ = caps_.AutoMargins ? CursorState::Wrapping : CursorState::Unknown;
      row_ = row;
    } else {
      cursor_ = CursorState::Known;
      row_ = row;
      column_ = column + 1;
    }
  }
  return true;
}

bool ScreenEncoder::State::EraseCells(Line& line, const Piece& piece, int column, Step step,
                                      Output& out) {
  MoveTo(line.Row, column, out);
  SetPen(line.Wanted[column], piece.Look, out);
  if (step.Does == Step::EraseLine) {
    out.Append(clearLine_);
  } else {
    expansions_.Erase.AppendTo(out, step.Last - column + 1);
  }
  std::copy(line.Wanted + column, line.Wanted + step.Last + 1, line.Shown + column);
  std::fill(line.ToWrite + column, line.ToWrite + step.Last + 1, 0);
  // The cursor stays at the erase's start: the rest of the piece is a
  // move away, no nearer than a piece below may be.
  return step.Does == Step::EraseLine || line.Blanks.Following > piece.Last;
}

inline int ScreenEncoder::State::WriteStretch(Line& line, int column, int last, Output& out) {
  const Cell* wanted = line.Wanted;
  Cell* shown = line.Shown;
  uint8_t* toWrite = line.ToWrite;
  char* bytes = out.Reserve(utf8::MaxLength * static_cast<size_t>(last - column + 1));
  char* end = bytes;
  // Cells are copied whole: a copy made of a cell's parts costs more.
  auto write = [&](int i, char32_t glyph) {
    if (glyph < 0x80) {
      *end++ = static_cast<char>(glyph);
    } else {
      end += utf8::Encode(glyph, end);
    }
    std::memcpy(shown + i, wanted + i, sizeof(Cell));
    toWrite[i] = 0;
  };
  write(column, wanted[column].Glyph);
  // Most cells do not run on (RunsOn): written at once, up to one that
  // does, or one of the gaps, or the row's last, which never does.
  const bool repeatsAscii = repeats_;
  const bool repeatsWide = repeatsWide_;
  const int columns = line.Columns;
  const int beforeLast = std::min(last, columns - 2);
  int i = column + 1;
  while (i <= last) {
    for (; i <= beforeLast && toWrite[i]; ++i) {
      const char32_t glyph = wanted[i].Glyph;
      if (wanted[i + 1].Glyph == glyph &&
          (glyph == U' ' || (glyph < 0x80 ? repeatsAscii : repeatsWide)))
        break;
      write(i, glyph);
    }
    if (i > last) break;
    if (!toWrite[i]) {
      // Cells that show as they should, up to one still to write: written
      // again where that is the cheapest way past them, as a move there
      // would have it.
      int to = i + 1;
      while (to <= last && !toWrite[to] && to - i < RoutePlanner::MaxRewrite)
        ++to;
      if (to > last || !toWrite[to]) break;
      if (!RewritesCheaply(line.Row, i, to) && !RewritesGap(line.Row, i, to)) break;
      for (; i < to; ++i)
        end += utf8::Encode(shown[i].Glyph, end);
      continue;
    }
    if (i < columns - 1 && Weigh(line, i).Does != Step::Write) break;
    write(i, wanted[i].Glyph);
    ++i;
  }
  out.Advance(static_cast<size_t>(end - bytes));
  return i - 1;
}

bool ScreenEncoder::State::RepeatsFromCursor(const Line& line, int column, int last) {
  const Cell& cell = line.Wanted[column];
  for (int i = column_; i < column; ++i) {
    if (!SameLook(line.Wanted[i], cell)) return false;
  }
  // Reaching the run goes right, or writes the cells between again.
  const size_t reach = std::min(planner_.RightLength(column - column_),
                                RewriteCost(line.Row, column_, column, None));
  std::string& text = repeatFrom_;
  if (!Repeat(cell.Glyph, last - column_ + 1, text) || text.size() > reach + repeat_.size())
    return false;
  repeat_.swap(text);
  return true;
}

bool ScreenEncoder::State::RewritesGap(int row, int from, int to) const {
  RoutePlanner::Way way;
  planner_.Cost({true, row, from}, row, to, *this, way);
  return way.Goes == RoutePlanner::Way::Along && way.Rewrites;
}

inline int ScreenEncoder::State::FirstToWrite(const Piece& piece) const {
  const uint8_t* toWrite = Pending(piece.Row);
  int column = piece.First;
  while (column <= piece.Last && !toWrite[column])
    ++column;
  return column;
}

inline size_t ScreenEncoder::State::RouteCost(const Piece& piece, Planned& plan) const {
  plan.Row = -1;
  const int column = FirstToWrite(piece);
  if (column > piece.Last) return 0;  // written already, by a repeat or an erase
  if (column == 0 && cursor_ == CursorState::Wrapping && piece.Row == row_ + 1) return 0;
  plan.Row = piece.Row;
  plan.Column = column;
  return planner_.Cost(At(), piece.Row, column, *this, plan.Way);
}

void ScreenEncoder::State::Redraw(const Frame& next, Output& out) {
  pen_ = Pen{};
  AppendCap(caps_.AttributesOff, out);
  planner_.Measure(next.Rows, next.Columns);
  MeasureCounts(static_cast<size_t>(std::max(next.Rows, next.Columns)) + 1);
  // Clearing in the most common background saves writing its blanks.
  const Cell* common = nullptr;
  if (caps_.BackColourErase && !next.Cells.empty()) {
    int counts[16] = {};
    int best = 0;
    // A blank's pen differs from its look only in the bold of bright
    // foregrounds, so its background and blank-looking flags are read off
    // the look itself, at a few instructions a cell.
    for (const Cell& cell : next.Cells) {
      if (!IsBlank(cell) || (cell.Look.Flags & shownFlags_ & BlankLookFlags) != 0) continue;
      const int bg = backgrounds_[cell.Look.Bg == DefaultColour ? 8 : cell.Look.Bg & 7].Bg;
      if (bg < 0 || bg >= 16) continue;
      if (++counts[bg] > best) {
        best = counts[bg];
        common = &cell;
      }
    }
    if (common != nullptr) ChangePen(PenOf(common->Look), out);
  }
  shown_.Resize(next.Rows, next.Columns, common != nullptr ? *common : Cell{});
  out.Append(caps_.Clear);
  cursor_ = CursorState::Known;
  row_ = 0;
  column_ = 0;
  valid_ = true;
}

inline size_t ScreenEncoder::State::FirstFrom(const size_t* order, size_t from, size_t end,
                                              size_t near, int row, int column) const {
  // The pieces left of a pass stay in reading order, and the one sought is
  // mostly `near` or a step or two after it: walked to, before a search.
  const Piece* pieces = pieces_.data();
  auto before = [&](size_t k) {
    const Piece& piece = pieces[order[k]];
    return piece.Row < row || (piece.Row == row && piece.Last < column);
  };
  if (near > from && !before(near - 1)) {
    end = near;
  } else {
    for (size_t steps = 0;; ++near, ++steps) {
      if (near == end || !before(near)) return near;
      if (steps == NearSteps) break;
    }
    from = near + 1;
  }
  while (from < end) {
    const size_t middle = from + (end - from) / 2;
    if (before(middle)) {
      from = middle + 1;
    } else {
      end = middle;
    }
  }
  return from;
}

bool ScreenEncoder::State::Continues(const size_t* order, size_t from, size_t at,
                                     const Piece& piece) const {
  // The pieces left stay in reading order: those above it come just before.
  const Piece* pieces = pieces_.data();
  for (size_t k = at; k-- > from;) {
    const Piece& above = pieces[order[k]];
    if (above.Row == piece.Row) continue;
    if (above.Row + 1 < piece.Row) return false;
    if (above.Last + BelowReach < piece.First) return false;
    if (above.First <= piece.Last + 1 && FirstToWrite(above) <= above.Last) return true;
  }
  return false;
}

inline size_t ScreenEncoder::State::Choose(const Frame& next, const size_t* order, size_t from,
                                           size_t end, size_t after, size_t& best,
                                           Planned& plan) const {
  const Piece* pieces = pieces_.data();
  best = from;
  size_t bestCost = RouteCost(pieces[order[from]], plan);
  if (bestCost == 0 || from + 1 == end || cursor_ == CursorState::Unknown) return bestCost;
  const int column = cursor_ == CursorState::Wrapping ? next.Columns : column_;
  const size_t onRow = FirstFrom(order, from, end, after, row_, column);
  auto weigh = [&](size_t j) __attribute__((always_inline)) {
    const Piece& piece = pieces[order[j]];
    Planned way;
    size_t cost = RouteCost(piece, way);
    // Only a candidate that the charge would keep from being taken is
    // asked whether it breaks a strip.
    if (cost >= bestCost) return;
    if (cost > 0 && cost + StripBreak > bestCost && Continues(order, from, j, piece))
      cost += StripBreak;
    if (cost < bestCost) {
      best = j;
      bestCost = cost;
      plan = way;
    }
  };
  if (onRow != from && onRow < end) weigh(onRow);
  // The row below is sought only where there is still a route to beat.
  if (bestCost == 0) return 0;
  const size_t below = FirstFrom(order, onRow, end, onRow, row_ + 1, column - BelowReach);
  if (below != onRow && below < end) weigh(below);
  return bestCost;
}

size_t ScreenEncoder::State::PenChangeCost(const Pen& from, const Pen& to) {
  if (from == to) return 0;
  for (const PenChange& known : penChanges_) {
    if (known.From == from && known.To == to) return known.Bytes;
  }
  // Sent at the end of the frame's bytes, as it would be after a move
  // (joined to no rendition), and taken back.
  Output& out = output_;
  const Pen was = pen_;
  const size_t sgrEnd = sgrEnd_;
  const size_t size = out.Size();
  pen_ = from;
  sgrEnd_ = None;
  ChangePen(to, out);
  const size_t bytes = out.Size() - size;
  while (out.Size() > size)
    out.PopBack();
  pen_ = was;
  sgrEnd_ = sgrEnd;
  PenChange& slot = penChanges_[penChangeNext_++ % std::size(penChanges_)];
  slot = {from, to, bytes};
  return bytes;
}

size_t ScreenEncoder::State::NextPass() {
  size_t pass = None;
  size_t passCost = None;
  const bool firstPenLeft = passes_.front().Group == 0;
  for (size_t k = 0; k < passes_.size(); ++k) {
    const Pass& candidate = passes_[k];
    const Pen& look = looks_[candidate.Group];
    size_t cost = PenChangeCost(pen_, look);
    // Another before the pass of the pen in force when the frame began
    // costs setting that pen again.
    if (firstPenLeft && k > 0) cost += PenChangeCost(look, looks_[0]);
    // Then the way to its first piece in reading order, where a pass mostly
    // starts: weighed only where the pens leave it a chance.
    if (cost >= passCost) continue;
    Planned plan;
    cost += RouteCost(pieces_[order_[candidate.From]], plan);
    if (cost < passCost) {
      pass = k;
      passCost = cost;
    }
  }
  return pass;
}

void ScreenEncoder::State::WritePass(const Frame& next, size_t from, size_t end, Output& out) {
  const Piece* pieces = pieces_.data();
  size_t* order = order_.data();
  // Where the pieces after the one written last begin: the cursor stands
  // at its end, mostly, and the first after the cursor is there.
  size_t after = from;
  for (size_t i = from; i < end; ++i) {
    size_t best;
    Choose(next, order, i, end, after, best, planned_);
    // The one taken goes first, the others staying in reading order.
    const size_t taken = order[best];
    for (size_t k = best; k > i; --k)
      order[k] = order[k - 1];
    order[i] = taken;
    after = best + 1;
    if (EncodePiece(next, pieces[taken], out)) continue;
    // Left unfinished, its rest goes back among the others, and is chosen
    // again with them. Unsigned, i steps back past zero and forth again.
    for (size_t k = i; k < best; ++k)
      order[k] = order[k + 1];
    order[best] = taken;
    after = best;
    --i;
  }
}

void ScreenEncoder::State::Encode(const Frame& next, std::string& bytes) {
  Output& out = output_;
  out.Clear();
  sgrEnd_ = None;
  const bool redraws = !valid_ || shown_.Rows != next.Rows || shown_.Columns != next.Columns;
  const bool hinted = !redraws && next.Previous != 0 && next.Previous == encoded_ &&
                      next.Changed.size() == static_cast<size_t>(next.Rows);
  if (redraws) Redraw(next, out);
  FindPieces(next, hinted);
  encoded_ = next.Generation;
  // The passes, each a run of order_, in the order of their pens: the one
  // in force first, then as met in reading order.
  passes_.clear();
  for (size_t group = 0, from = 0; group < looks_.size(); from = passStarts_[group++]) {
    if (passStarts_[group] > from) passes_.push_back({from, passStarts_[group], group});
  }
  // The next pass the one whose pen and first piece cost least to reach;
  // ties to the earlier. Among many pens, weighing every pair would cost
  // more than it saves: the next as met, until few are left.
  while (!passes_.empty()) {
    const size_t k = passes_.size() == 1 || passes_.size() > WeighedPasses ? 0 : NextPass();
    const Pass pass = passes_[k];
    passes_.erase(passes_.begin() + static_cast<std::ptrdiff_t>(k));
    WritePass(next, pass.From, pass.End, out);
  }
  planned_.Row = -1;
  shown_.CursorVisible = next.CursorVisible;
  shown_.CursorRow = next.CursorRow;
  shown_.CursorColumn = next.CursorColumn;
  if (next.CursorVisible) {
    MoveTo(next.CursorRow, next.CursorColumn, out);
    if (cursorShown_ != 1) out.Append(caps_.CursorNormal);
    cursorShown_ = 1;
  } else if (cursorShown_ != 0) {
    out.Append(caps_.CursorInvisible);
    cursorShown_ = 0;
    // Terminals differ in whether a pending wrap outlasts this: a move next.
    if (cursor_ == CursorState::Wrapping) cursor_ = CursorState::Unknown;
  }
  bytes.append(out.View());
}

ScreenEncoder::ScreenEncoder(Capabilities caps)
    : state_(std::make_unique<State>(std::move(caps))) {}
ScreenEncoder::~ScreenEncoder() = default;
ScreenEncoder::ScreenEncoder(ScreenEncoder&&) noexcept = default;
ScreenEncoder& ScreenEncoder::operator=(ScreenEncoder&&) noexcept = default;

void ScreenEncoder::Invalidate() { state_->Invalidate(); }
bool ScreenEncoder::Probe(std::string& out) { return state_->Probe(out); }
void ScreenEncoder::AllowWideRepeat(bool allow) { state_->AllowWideRepeat(allow); }
void ScreenEncoder::Encode(const Frame& next, std::string& out) { state_->Encode(next, out); }

}  // namespace textwin::terminal
