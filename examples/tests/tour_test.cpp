// The tour's colours as a VGA shows them: every text it writes, at every
// step, stands out from its background by at least 4.5:1, the contrast
// ratio the web's accessibility guidelines (WCAG 2) ask of text, in colour
// and on the monochrome adapter. Text under a shadow is dimmed on purpose
// (the toolkit's see-through shadow) and is not counted.
#include <gtest/gtest.h>
#include <textwin/testing.h>

#include <cmath>
#include <cstdio>
#include <string>

#include <glyphs/pc_look.h>
#include <textwin/windows/frames.h>

#include "../tour.h"

namespace {

using textwin::testing::Pc;

constexpr double LeastContrast = 4.5;

// WCAG 2's relative luminance of a 0xRRGGBB colour.
double Luminance(uint32_t rgb) {
  const auto linear = [](uint32_t channel) {
    const double s = channel / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(rgb >> 16 & 0xFF) + 0.7152 * linear(rgb >> 8 & 0xFF) +
         0.0722 * linear(rgb & 0xFF);
}

double Contrast(uint8_t foreground, uint8_t background) {
  const double a = Luminance(textwin::glyphs::Palette[foreground]);
  const double b = Luminance(textwin::glyphs::Palette[background]);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

TEST(TourContrast, TheFormulaGivesTheGuidelinesFigures) {
  EXPECT_NEAR(Contrast(15, 0), 21.0, 0.01);  // white on black, the most there is
  EXPECT_NEAR(Contrast(7, 7), 1.0, 0.01);
  EXPECT_NEAR(Contrast(15, 3), 2.9, 0.05);  // white on cyan: too little
}

// Every visible character on the screen whose colours stand out too
// little, with its place.
std::string FaintTexts(const Pc& pc, bool mono, const char* step) {
  std::string faint;
  for (int row = 1; row <= pc.Rows(); ++row) {
    for (int column = 1; column <= 80; ++column) {
      const uint8_t ch = pc.CharAt(column, row), attr = pc.AttrAt(column, row);
      if (ch == ' ' || ch == 0 || attr == textwin::ShadowAttr) continue;
      const textwin::glyphs::AttributeLook look = textwin::glyphs::LookOf(attr, mono, true);
      if (look.Hidden) continue;
      const double contrast = Contrast(look.Foreground, look.Background);
      if (contrast < LeastContrast && faint.size() < 600) {
        char line[120];
        std::snprintf(line, sizeof line, "%s: row %d, column %d, attribute %02X: %.1f:1\n", step,
                      row, column, attr, contrast);
        faint += line;
      }
    }
  }
  return faint;
}

TEST(TourContrast, EveryTextStandsOutAtLeastFourAndAHalfToOne) {
  for (const uint8_t mode : {uint8_t{3}, uint8_t{7}}) {
    const bool mono = mode == 7;
    SCOPED_TRACE(mono ? "monochrome" : "colour");
    Pc pc(mode, 25);
    pc.Run([] { tour::Run(); });
    ASSERT_TRUE(pc.Shows("Press Enter to begin"));
    std::string faint = FaintTexts(pc, mono, "main window");
    pc.Press("Enter");
    ASSERT_TRUE(pc.Shows("Enter moves on, Esc cancels."));
    pc.Type("ada");
    faint += FaintTexts(pc, mono, "form");
    pc.Press("Enter").Type("x1").Press("Enter").Type("hi").Press("Enter");
    ASSERT_TRUE(pc.Shows("You entered:"));
    faint += FaintTexts(pc, mono, "result");
    pc.Press("Space");
    ASSERT_TRUE(pc.Shows("Nine windows are open"));
    faint += FaintTexts(pc, mono, "cascade");
    pc.Press("Enter");
    ASSERT_TRUE(pc.Shows("That was the tour."));
    faint += FaintTexts(pc, mono, "farewell");
    pc.Press("Space");
    ASSERT_TRUE(pc.Ended());
    EXPECT_EQ(faint, "");
  }
}

}  // namespace
