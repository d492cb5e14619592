// The video memory beside the visible screen, kept in a pattern that only a
// stray write changes: every word of both screen buffers past the rows the
// current mode shows (and all of the other mode's buffer) holds a value of
// its own offset, so that a block moved there shows as well as a fill.
#include <cstring>
#include <string>
#include <vector>

#include <textwin/pc/pc.h>

#include "session.h"

namespace textwin::testing::kit {

namespace {

constexpr uint32_t SegmentBytes = 0x10000;

uint16_t Pattern(uint32_t offset) { return static_cast<uint16_t>(0x9A5B ^ (offset * 0x0101)); }

struct Guarded {
  pc::Segment segment;
  uint32_t from;  // the first offset past what the screen shows
};

std::vector<Guarded> Regions() {
  const bool mono = pc::ReadVideoMode() == pc::MonoVideoMode;
  const uint32_t visible = static_cast<uint32_t>(pc::TextRows()) * pc::RowBytes;
  return {{pc::ColourVideoSegment, mono ? 0 : visible}, {pc::MonoVideoSegment, mono ? visible : 0}};
}

std::string Hex4(uint32_t value) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (int shift = 12; shift >= 0; shift -= 4)
    out += digits[value >> shift & 15];
  return out;
}

}  // namespace

void GuardOffScreen() {
  for (const Guarded& region : Regions()) {
    for (uint32_t offset = region.from; offset < SegmentBytes; offset += 2)
      pc::PokeWord(region.segment, static_cast<uint16_t>(offset), Pattern(offset));
  }
}

// Checked after every call a host makes, so the words are compared with
// memcmp against the pattern made once, and searched word by word only where
// something differs.
std::string OffScreenWrite() {
  static const std::vector<uint16_t> pattern = [] {
    std::vector<uint16_t> words(SegmentBytes / 2);
    for (uint32_t offset = 0; offset < SegmentBytes; offset += 2)
      words[offset / 2] = Pattern(offset);
    return words;
  }();
  static std::vector<uint16_t> words(SegmentBytes / 2);
  for (const Guarded& region : Regions()) {
    const uint32_t count = (SegmentBytes - region.from) / 2;
    if (count == 0) continue;
    pc::PeekWords(region.segment, static_cast<uint16_t>(region.from), words.data(),
                  static_cast<uint16_t>(count));
    const uint16_t* expected = pattern.data() + region.from / 2;
    if (std::memcmp(words.data(), expected, count * sizeof(uint16_t)) == 0) continue;
    for (uint32_t i = 0; i < count; ++i) {
      if (words[i] == expected[i]) continue;
      const uint32_t offset = region.from + 2 * i;
      GuardOffScreen();
      std::string where = Hex4(region.segment) + ":" + Hex4(offset);
      const bool shown = region.from != 0;
      if (shown) {
        where += ", row " + std::to_string(offset / pc::RowBytes + 1) + " of the " +
                 std::to_string(pc::TextRows()) + "-row screen";
      } else {
        where += ", the other adapter's memory";
      }
      return where;
    }
  }
  return "";
}

}  // namespace textwin::testing::kit
