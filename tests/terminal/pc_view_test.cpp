#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

#include <platform/terminal/pc_view.h>

namespace textwin::terminal {
namespace {

TEST(PcView, EveryCodePage437ByteIsAGlyphNeverAControlCharacter) {
  std::set<char32_t> glyphs;
  for (int ch = 0; ch < 256; ++ch) {
    const char32_t glyph = PcCell(static_cast<uint8_t>(ch), 0x07, false).Glyph;
    EXPECT_GE(glyph, U' ') << "byte " << ch;
    EXPECT_FALSE(glyph >= 0x7F && glyph < 0xA0) << "byte " << ch;
    glyphs.insert(glyph);
  }
  // Byte 0 shows as a blank, as 20h does; every other byte has a glyph of its own.
  EXPECT_EQ(glyphs.size(), 255u);
  EXPECT_EQ(PcCell(0x01, 0x07, false).Glyph, U'\u263A');
  EXPECT_EQ(PcCell(0x7F, 0x07, false).Glyph, U'\u2302');
  EXPECT_EQ(PcCell(0xC9, 0x07, false).Glyph, U'\u2554');
  EXPECT_EQ(PcCell(0x84, 0x07, false).Glyph, U'\u00E4');
}

TEST(PcView, ColourAttributesKeepThePcColourNumbers) {
  struct Case {
    uint8_t attr;
    uint8_t fg, bg, flags;
  };
  const Case cases[] = {
      {0x07, 7, 0, 0},          {0x1F, 15, 1, 0},        {0x4E, 14, 4, 0},
      {0x9E, 14, 1, BlinkFlag}, {0xF0, 0, 7, BlinkFlag}, {0x08, 8, 0, 0},
  };
  for (const Case& c : cases) {
    const Style style = PcCell('A', c.attr, false).Look;
    EXPECT_EQ(style.Fg, c.fg) << std::hex << +c.attr;
    EXPECT_EQ(style.Bg, c.bg) << std::hex << +c.attr;
    EXPECT_EQ(style.Flags, c.flags) << std::hex << +c.attr;
  }
}

TEST(PcView, MonochromeShowsTheAdaptersRenditionsLightOnBlack) {
  // In the adapter's own shades, never the terminal's default colours: a
  // light terminal would show them dark on light.
  struct Case {
    uint8_t attr;
    bool visible;
    uint8_t fg;
    uint8_t flags;
  };
  const Case cases[] = {
      {0x07, true, 7, 0},
      {0x0F, true, 15, 0},
      {0x01, true, 7, UnderlineFlag},
      {0x09, true, 15, UnderlineFlag},
      {0x70, true, 7, ReverseFlag},  // light grey on black, reversed: black on light grey
      {0xF0, true, 7, ReverseFlag | BlinkFlag},
      {0x87, true, 7, BlinkFlag},
      {0x00, false, 7, 0},
      {0x08, false, 7, 0},  // the shadow attribute: black on black
      {0x88, false, 7, 0},
  };
  for (const Case& c : cases) {
    const Cell cell = PcCell('A', c.attr, true);
    EXPECT_EQ(cell.Glyph, c.visible ? U'A' : U' ') << std::hex << +c.attr;
    EXPECT_EQ(cell.Look.Flags, c.flags) << std::hex << +c.attr;
    EXPECT_EQ(cell.Look.Fg, c.fg) << std::hex << +c.attr;
    EXPECT_EQ(cell.Look.Bg, 0) << std::hex << +c.attr;
  }
}

PcScreen NumberedScreen(int rows) {
  PcScreen screen;
  screen.Rows = rows;
  screen.Cells.resize(static_cast<size_t>(rows) * PcColumns);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < PcColumns; ++column) {
      screen.Cells[row * PcColumns + column] = static_cast<uint16_t>(0x1F00 | ('0' + row % 10));
    }
  }
  screen.CursorVisible = true;
  screen.CursorRow = 3;
  screen.CursorColumn = 5;
  return screen;
}

std::string RowText(const Frame& frame, int row) {
  std::string text;
  for (int column = 0; column < frame.Columns; ++column) {
    const char32_t glyph = frame.At(row, column).Glyph;
    text += glyph < 0x80 ? static_cast<char>(glyph) : '?';
  }
  return text;
}

TEST(PcView, TerminalOfTheScreensSizeShowsAllOfIt) {
  Frame frame;
  ComposeFrame(NumberedScreen(25), 25, 80, frame);
  EXPECT_EQ(RowText(frame, 24), std::string(80, '4'));
  EXPECT_TRUE(frame.CursorVisible);
  EXPECT_EQ(frame.CursorRow, 3);
  EXPECT_EQ(frame.CursorColumn, 5);
}

// A larger terminal shows the screen in its middle (tests/terminal/placement_test.cpp),
// blanks around it as the screen's corner looks.
TEST(PcView, LargerTerminalShowsTheScreenInItsMiddleAndItsCornerAround) {
  Frame frame;
  const PcScreen screen = NumberedScreen(25);
  ComposeFrame(screen, 30, 100, frame);
  ASSERT_EQ(frame.Rows, 30);
  ASSERT_EQ(frame.Columns, 100);
  EXPECT_EQ(RowText(frame, 2).substr(10, 80), std::string(80, '0'));
  EXPECT_EQ(RowText(frame, 26).substr(10, 80), std::string(80, '4'));
  const Cell corner = PcCell(' ', static_cast<uint8_t>(screen.Cells[0] >> 8), false);
  for (const auto& [row, column] : {std::pair{0, 0}, {2, 9}, {2, 90}, {29, 99}, {27, 50}})
    EXPECT_TRUE(frame.At(row, column) == corner) << row << "," << column;
  EXPECT_TRUE(frame.CursorVisible);
  EXPECT_EQ(frame.CursorRow, 3 + 2);
  EXPECT_EQ(frame.CursorColumn, 5 + 10);
}

TEST(PcView, SmallerTerminalShowsWhatFitsAboveANotice) {
  Frame frame;
  ComposeFrame(NumberedScreen(25), 20, 60, frame);
  EXPECT_EQ(RowText(frame, 0), std::string(60, '0'));
  EXPECT_EQ(RowText(frame, 18), std::string(60, '8'));
  const std::string notice = RowText(frame, 19);
  EXPECT_NE(notice.find("60x20"), std::string::npos) << notice;
  EXPECT_NE(notice.find("80x25"), std::string::npos) << notice;
  EXPECT_EQ(frame.At(19, 1).Look.Flags, ReverseFlag);
  EXPECT_TRUE(frame.CursorVisible);  // (5, 3) is still in view

  // Rows enough but too narrow: the notice takes the last row all the same,
  // and a cursor out of view is not shown.
  PcScreen screen = NumberedScreen(25);
  screen.CursorColumn = 70;
  ComposeFrame(screen, 25, 60, frame);
  EXPECT_EQ(RowText(frame, 23), std::string(60, '3'));
  EXPECT_NE(RowText(frame, 24).find("60x25"), std::string::npos);
  EXPECT_FALSE(frame.CursorVisible);

  // A 50-row screen on a 25-row terminal.
  ComposeFrame(NumberedScreen(50), 25, 80, frame);
  EXPECT_NE(RowText(frame, 24).find("80x50"), std::string::npos);
}

}  // namespace
}  // namespace textwin::terminal

namespace textwin::terminal {
namespace {

// Composing only what changed since the last screen gives the frame that
// composing afresh gives, notice included.
TEST(PcView, ComposingFromTheLastScreenMatchesComposingAfresh) {
  // Screens that change a few cells anywhere, on terminals narrower than the
  // screen, as wide, and wider; and one taller, the screen between rows of
  // its corner's colour; in colour and in the monochrome adapter's
  // renditions, hidden ones among them.
  std::mt19937 random(5);
  const struct {
    int rows, columns;
    bool mono;
  } terminals[] = {{25, 70, false},  {25, 79, false},  {25, 80, false},
                   {25, 100, false}, {40, 100, false}, {25, 76, true}};
  for (const auto [rows, columns, mono] : terminals) {
    PcScreen last = NumberedScreen(25);
    last.Mono = mono;
    Frame kept;
    ComposeFrame(last, rows, columns, kept);
    for (int step = 0; step < 40; ++step) {
      PcScreen screen = last;
      for (int change = 0; change < 6; ++change)
        screen.Cells[random() % screen.Cells.size()] = static_cast<uint16_t>(random());
      const Frame before = kept;
      ComposeFrame(screen, rows, columns, kept, &last);
      Frame fresh;
      ComposeFrame(screen, rows, columns, fresh);
      const std::string where = std::to_string(rows) + "x" + std::to_string(columns) +
                                (mono ? " mono" : "") + " terminal, step " + std::to_string(step);
      ASSERT_TRUE(kept.Cells == fresh.Cells) << where;
      // It says where it changed: every cell that differs from the frame
      // before lies there, and it names the frame before.
      ASSERT_EQ(kept.Previous, before.Generation);
      for (int row = 0; row < rows; ++row) {
        const Frame::Span& changed = kept.Changed[row];
        for (int column = 0; column < kept.Columns; ++column) {
          if (kept.At(row, column) == before.At(row, column)) continue;
          ASSERT_TRUE(row >= kept.ChangedRows.First && row <= kept.ChangedRows.Last)
              << where << ", cell " << row << "," << column;
          ASSERT_TRUE(column >= changed.First && column <= changed.Last)
              << where << ", cell " << row << "," << column;
        }
      }
      last = screen;
    }
  }

  for (const int rows : {25, 20}) {
    PcScreen first = NumberedScreen(25);
    Frame kept;
    ComposeFrame(first, rows, 80, kept);
    PcScreen second = first;
    second.Cells[3 * PcColumns + 7] = 0x4E41;
    second.Cells[0] = 0x0720;
    second.CursorVisible = false;
    ComposeFrame(second, rows, 80, kept, &first);
    Frame fresh;
    ComposeFrame(second, rows, 80, fresh);
    EXPECT_TRUE(kept.Cells == fresh.Cells) << rows << " rows";
    EXPECT_FALSE(kept.CursorVisible);
  }
}

}  // namespace
}  // namespace textwin::terminal
