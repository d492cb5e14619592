// What the screen encoder sends to change its pen: each change in as few
// sequences as the terminal takes, adjoining renditions joined into one; and
// the lengths of the erase and the repeat, weighed against writing cells.
#include <string>
#include <utility>
#include <vector>

#include "encoder_internals.h"
#include "route_planner.h"

namespace textwin::terminal {

namespace {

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

void ScreenEncoder::Workings::MeasureCounts(size_t count) {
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

void ScreenEncoder::Workings::AppendCap(const std::string& cap, std::string& out) {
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

void ScreenEncoder::Workings::ChangePen(const Pen& want, std::string& out) {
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

}  // namespace textwin::terminal
