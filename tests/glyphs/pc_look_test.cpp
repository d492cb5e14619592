// The PC screen's look, as every renderer of it in pixels takes it: the
// palette, what attributes show on both adapters and in both blink phases,
// and the cursor shape's scan lines in a 16-line cell.
#include <gtest/gtest.h>

#include <cstdint>

#include <glyphs/pc_look.h>

namespace textwin::glyphs {
namespace {

TEST(PcLook, PaletteIsTheVgasWithBrown) {
  // Each of red, green and blue is AAh when its bit is set, plus 55h with
  // intensity; dark yellow (colour 6) is brown, its green halved.
  for (int colour = 0; colour < 16; ++colour) {
    // One colour part from its bit. Colour 12 (1100b) has red and intensity: red is AAh + 55h =
    // FFh, green and blue are 55h each, so the entry is FF5555h.
    const auto part = [&](int bit) {
      return (colour & bit ? 0xAAu : 0u) + (colour & 0x08 ? 0x55u : 0u);
    };
    // Only colour 6 is the exception, giving AA5500h instead of AAAA00h. Colour 14, its bright
    // partner, follows the rule and stays FFFF55h.
    const uint32_t green = colour == 6 ? 0x55u : part(0x02);
    EXPECT_EQ(Palette[colour], part(0x04) << 16 | green << 8 | part(0x01)) << colour;
  }
}

// In colour the low four bits are the foreground, the next three the background and the top bit
// blinks: CFh is 15 on 4, blinking. In mono the colours are not taken as numbers: the cases give
// normal, intense, reverse, underline or hidden, and 1Ah shows as White on Black because its
// intensity bit is set.
TEST(PcLook, AttributesShowAsTheAdapterShowsThem) {
  struct Case {
    const char* what;
    uint8_t attribute;
    bool mono;
    // The phase matters only with the top bit set: 8Eh is hidden in the off phase, while 1Fh shows
    // in both.
    bool blinkOn;
    uint8_t foreground, background;
    // A hidden cell still reports its colours, as 8Eh does with 14 on 0, but no underline: mono
    // 81h in its off phase has Underline false.
    bool hidden, underline;
  };
  const Case cases[] = {
      {"yellow on blue", 0x1E, false, true, 14, 1, false, false},
      {"dark grey: intensity is the foreground's", 0x08, false, true, 8, 0, false, false},
      {"the blink bit is no bright background", 0xF0, false, true, 0, 7, false, false},
      {"blinking, in its on phase", 0xCF, false, true, 15, 4, false, false},
      {"blinking, in its off phase", 0x8E, false, false, 14, 0, true, false},
      {"the off phase leaves others alone", 0x1F, false, false, 15, 1, false, false},
      {"in colour 01h is blue, no underline", 0x01, false, true, 1, 0, false, false},
      {"mono normal", 0x07, true, true, LightGrey, Black, false, false},
      {"mono intense", 0x0F, true, true, White, Black, false, false},
      {"mono reverse", 0x70, true, true, Black, LightGrey, false, false},
      {"mono reverse, blink and intensity aside", 0xF8, true, true, Black, LightGrey, false, false},
      {"mono underline", 0x01, true, true, LightGrey, Black, false, true},
      {"mono intense underline", 0x09, true, true, White, Black, false, true},
      {"mono blue on blue is no underline", 0x11, true, true, LightGrey, Black, false, false},
      {"mono other colours are normal, or intense", 0x1A, true, true, White, Black, false, false},
      {"mono black on black hides", 0x00, true, true, Black, Black, true, false},
      {"mono hidden, blink and intensity aside", 0x88, true, true, Black, Black, true, false},
      {"mono blinking underline, off phase", 0x81, true, false, LightGrey, Black, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const AttributeLook look = LookOf(c.attribute, c.mono, c.blinkOn);
    EXPECT_EQ(look.Foreground, c.foreground);
    EXPECT_EQ(look.Background, c.background);
    EXPECT_EQ(look.Hidden, c.hidden);
    EXPECT_EQ(look.Underline, c.underline);
  }
}

// The expected lines follow from scaling 8 lines in colour, or 14 in mono, to 16. The first is
// start * 16 / lines and the last (end + 1) * 16 / lines - 1, both rounded down. Mono 11 to 12
// gives 176 / 14 = 12 and 208 / 14 - 1 = 13.
TEST(PcLook, CursorShapesStretchToTheCell) {
  struct Case {
    const char* what;
    uint8_t start, end;
    bool mono;
    // In order: First, Last, Split, StartsPastCell. A colour start of 11 would scale to 22, so
    // First is held at 15 and StartsPastCell is set; an end beyond the cell is held at 15 with no
    // flag.
    CursorLines expected;
  };
  const Case cases[] = {
      {"the colour adapter's underline cursor", 6, 7, false, {12, 15, false, false}},
      {"the colour adapter's block", 0, 7, false, {0, 15, false, false}},
      {"one line of 8 is two of 16", 7, 7, false, {14, 15, false, false}},
      {"the monochrome adapter's underline", 11, 12, true, {12, 13, false, false}},
      {"the monochrome adapter's block", 0, 13, true, {0, 15, false, false}},
      {"start below end splits it", 6, 1, false, {12, 3, true, false}},
      {"lines beyond the cell stay in it", 6, 31, false, {12, 15, false, false}},
      {"the hidden bit is not a line", 0x26, 7, false, {12, 15, false, false}},
      {"a monochrome shape in colour starts past the cell", 11, 12, false, {15, 15, false, true}},
      {"the monochrome adapter's last line is in its cell", 13, 13, true, {14, 15, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CursorLines lines = CursorLinesOf(c.start, c.end, c.mono);
    EXPECT_EQ(lines.First, c.expected.First);
    EXPECT_EQ(lines.Last, c.expected.Last);
    EXPECT_EQ(lines.Split, c.expected.Split);
    EXPECT_EQ(lines.StartsPastCell, c.expected.StartsPastCell);
  }
}

}  // namespace
}  // namespace textwin::glyphs
