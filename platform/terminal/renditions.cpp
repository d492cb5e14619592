// What the screen encoder sends to change its pen: each change in as few
// sequences as the terminal takes, adjoining renditions joined into one; and
// the erase and the repeat, weighed against writing cells.
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "encoder_internals.h"
#include "route_planner.h"

namespace textwin::terminal {

namespace {

// A rendition sequence ESC [ params m at the end of `cap`: where it starts.
size_t TrailingSgr(std::string_view cap) {
  if (cap.size() < 3 || cap.back() != 'm') return None;
  const size_t start = cap.rfind("\x1b[");
  if (start == std::string_view::npos) return None;
  for (size_t i = start + 2; i + 1 < cap.size(); ++i) {
    if ((cap[i] < '0' || cap[i] > '9') && cap[i] != ';') return None;
  }
  return start;
}

}  // namespace

void ScreenEncoder::State::MeasureCounts(size_t count) {
  if (eraseLengths_.size() == count) return;
  MeasureLengths(caps_.EraseChars, count, 1, eraseLengths_);
  repeatTailLengths_.assign(count, Unmeasured);
  const int size = static_cast<int>(count);
  expansions_.Erase.Reset(caps_.EraseChars, size);
  // The repeat's character is ASCII, where it is sent through terminfo.
  constexpr int AsciiGlyphs = 0x80;
  expansions_.Repeat.Reset(caps_.Repeat, AsciiGlyphs, size);
  expansions_.RepeatTail.Reset(repeatTail_, 1, size);
}

void ScreenEncoder::State::AppendCap(std::string_view cap, Output& out) {
  const size_t sgr = TrailingSgr(cap);
  if (sgr == None) {
    out.Append(cap);
    return;
  }
  out.Append(cap.substr(0, sgr));
  const std::string_view params = cap.substr(sgr + 2, cap.size() - sgr - 3);
  if (sgr == 0 && sgrEnd_ == out.Size() && sgrEnd_ > 0) {
    // Join the rendition just sent: ESC [ a m ESC [ b m becomes ESC [ a;b m.
    out.PopBack();
    if (out.Back() == '[') out.Put('0');
    out.Put(';');
    out.Append(params.empty() ? std::string_view("0") : params);
  } else {
    out.Append("\x1b[", 2);
    out.Append(params);
  }
  out.Put('m');
  sgrEnd_ = out.Size();
}

void ScreenEncoder::State::ChangePen(const Pen& want, Output& out) {
  // The alternate character set has sequences of its own both ways; the
  // attributes are turned off all together.
  const bool dropsFlag = (pen_.Flags & ~want.Flags & ~AltCharsetFlag) != 0;
  const bool dropsColour = (want.Fg < 0 && pen_.Fg >= 0) || (want.Bg < 0 && pen_.Bg >= 0);
  if (dropsFlag || dropsColour) {
    AppendCap(caps_.AttributesOff, out);
    // Most terminals' sgr0 leaves the alternate set too; where it does not,
    // that is asked for.
    if ((pen_.Flags & AltCharsetFlag) &&
        caps_.AttributesOff.find(caps_.ExitAcs) == std::string::npos)
      AppendCap(caps_.ExitAcs, out);
    pen_ = Pen{};
  }
  if ((pen_.Flags & AltCharsetFlag) && !(want.Flags & AltCharsetFlag))
    AppendCap(caps_.ExitAcs, out);
  if ((want.Flags & AltCharsetFlag) && !(pen_.Flags & AltCharsetFlag))
    AppendCap(caps_.EnterAcs, out);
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

bool ScreenEncoder::State::Repeat(char32_t glyph, int count, std::string& text) const {
  if (count < 2 || caps_.Repeat.empty()) return false;
  if (glyph < 0x80) {
    // A printable character is sent as it is, before the sequence's tail.
    const bool printable = glyph >= U' ' && glyph < 0x7F;
    if (printable && !repeatTail_.empty()) {
      text.assign(1, static_cast<char>(glyph));
      text += expansions_.RepeatTail.Get(0, count);
    } else {
      text.assign(expansions_.Repeat.Get(static_cast<int>(glyph), count));
    }
    return !text.empty();
  }
  // terminfo's repeat passes the character as one byte; others are sent
  // first and the rest of the sequence repeats them, where the terminal has
  // been seen to do that.
  if (!repeatsWide_) return false;
  text.clear();
  utf8::Append(text, glyph);
  text += expansions_.RepeatTail.Get(0, count);
  return true;
}

size_t ScreenEncoder::State::RepeatTailLength(int count) {
  size_t& length = repeatTailLengths_[count];
  if (length == Unmeasured) {
    const std::string_view expanded = expansions_.RepeatTail.Get(0, count);
    length = expanded.empty() ? None : expanded.size();
  }
  return length;
}

int ScreenEncoder::State::RepeatedRun(Line& line, int column) {
  const Cell& cell = line.Wanted[column];
  const char32_t glyph = cell.Glyph;
  if (!Repeats(glyph)) return column;
  auto& run = line.Same;
  if (column >= run.End) {
    // The run goes up to the corner at most, which is never written.
    const int end = line.Corner > column ? line.Corner : line.Columns;
    const int i = SameCellsEnd(line.Wanted, column + 1, end, cell);
    const int last = LastMarked(line.ToWrite, column, i);
    run.End = i;
    run.Last = last;
  }
  const int count = run.Last - column + 1;
  if (count < 2) return column;
  // A glyph sent before the repeat's tail costs its bytes and the tail's,
  // known once measured: no need to make the sequence to find that it
  // costs too much.
  const bool printable = glyph >= U' ' && glyph < 0x7F;
  const size_t glyphLength = utf8::Length(glyph);
  if (printable || glyph >= 0x80) {
    const size_t tail = RepeatTailLength(count);
    if (tail != None && glyphLength + tail >= count * glyphLength) return column;
  }
  const bool repeats = Repeat(glyph, count, repeat_) && repeat_.size() < count * glyphLength;
  return repeats ? run.Last : column;
}

}  // namespace textwin::terminal
