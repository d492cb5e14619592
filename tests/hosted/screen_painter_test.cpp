#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include <glyphs/beyond_8x16.h>
#include <platform/hosted/screen_painter.h>

namespace textwin::hosted {
namespace {

constexpr uint32_t Black = Pixel(0x00, 0x00, 0x00);
constexpr uint32_t Blue = Pixel(0x00, 0x00, 0xAA);
constexpr uint32_t Red = Pixel(0xAA, 0x00, 0x00);
constexpr uint32_t LightGrey = Pixel(0xAA, 0xAA, 0xAA);
constexpr uint32_t Yellow = Pixel(0xFF, 0xFF, 0x55);
constexpr uint32_t White = Pixel(0xFF, 0xFF, 0xFF);
constexpr uint8_t Blank = 0;

// A screen of blanks in light grey on black, cells set by the test.
class PainterTest : public ::testing::Test {
 protected:
  explicit PainterTest(int rows = 25) { Resize(rows); }
  void Resize(int rows) {
    cells.assign(static_cast<size_t>(rows) * ScreenColumns, 0x0720);
    screen.Cells = cells.data();
    screen.Rows = rows;
  }
  void Put(int column, int row, uint8_t ch, uint8_t attribute) {
    cells[static_cast<size_t>(row) * ScreenColumns + column] =
        static_cast<uint16_t>(attribute << 8 | ch);
  }
  // A table of what each byte shows, code page 437's to begin with.
  void UseGlyphTable() {
    for (int byte = 0; byte < 256; ++byte)
      table[byte] = glyphs::Cp437Character(static_cast<uint8_t>(byte));
    screen.Glyphs = table;
  }
  ScreenPainter::Touched Paint(BlinkPhases phases = {}) { return painter.Paint(screen, phases); }
  // The cell's pixels, a row of 8 at a time.
  std::vector<uint32_t> CellPixels(int column, int row) const {
    std::vector<uint32_t> pixels;
    for (int line = 0; line < CellHeight; ++line) {
      const uint32_t* from = painter.Pixels() +
                             static_cast<size_t>(row * CellHeight + line) * painter.Width() +
                             column * CellWidth;
      pixels.insert(pixels.end(), from, from + CellWidth);
    }
    return pixels;
  }
  // A glyph as it should look, with `filled` scan lines drawn whole.
  static std::vector<uint32_t> Expected(uint8_t glyph, uint32_t fg, uint32_t bg,
                                        int filledFirst = -1, int filledLast = -2) {
    return ExpectedRows(glyphs::Cp437_8x16[glyph], fg, bg, filledFirst, filledLast);
  }
  static std::vector<uint32_t> ExpectedRows(const uint8_t* rows, uint32_t fg, uint32_t bg,
                                            int filledFirst = -1, int filledLast = -2) {
    std::vector<uint32_t> pixels;
    for (int line = 0; line < CellHeight; ++line) {
      const bool filled = line >= filledFirst && line <= filledLast;
      for (int x = 0; x < CellWidth; ++x)
        pixels.push_back(filled || rows[line] & (0x80 >> x) ? fg : bg);
    }
    return pixels;
  }

  std::vector<uint16_t> cells;
  char32_t table[256] = {};
  ScreenState screen;
  ScreenPainter painter;
};

TEST_F(PainterTest, FirstPaintDrawsEveryCellInItsGlyphAndColours) {
  Put(3, 2, 'A', 0x1F);
  Put(4, 2, 0xC9, 0x4E);  // a frame's corner, touching the cell beside it
  const ScreenPainter::Touched touched = Paint();
  EXPECT_EQ(painter.Width(), 640);
  EXPECT_EQ(painter.Height(), 400);
  EXPECT_EQ(touched.First, 0);
  EXPECT_EQ(touched.Last, 399);
  EXPECT_EQ(CellPixels(3, 2), Expected('A', White, Blue));
  EXPECT_EQ(CellPixels(4, 2), Expected(0xC9, Yellow, Red));
  EXPECT_EQ(CellPixels(5, 2), Expected(' ', LightGrey, Black));
}

// Loaded glyphs: each byte drawn as the character the table gives it, a
// change of the table redrawing its cells; a character no glyph set has is
// left to the page's font, its cell in its background.
TEST_F(PainterTest, BytesShowTheCharactersTheTableLoadsThemWith) {
  UseGlyphTable();
  table[0x80] = U'ж';
  table[0x81] = U'ő';
  table[0x82] = U'\u201C';  // “
  table[0x83] = U'\u0531';  // Armenian, in none of the fonts
  screen.FindGlyph = glyphs::GlyphOf;
  for (uint8_t byte = 0x80; byte <= 0x84; ++byte)
    Put(byte - 0x80, 0, byte, 0x1F);
  Paint();
  for (const char32_t shown : {U'ж', U'ő', U'\u201C'}) {
    const int column = shown == U'ж' ? 0 : shown == U'ő' ? 1 : 2;
    ASSERT_NE(glyphs::GlyphOf(shown), nullptr);
    EXPECT_EQ(CellPixels(column, 0), ExpectedRows(glyphs::GlyphOf(shown), White, Blue)) << column;
  }
  EXPECT_EQ(CellPixels(3, 0), Expected(' ', White, Blue));
  ASSERT_EQ(painter.FontCells().size(), 1u);
  EXPECT_EQ(painter.FontCells()[0].Character, U'\u0531');
  EXPECT_EQ(painter.FontCells()[0].Column, 3);
  EXPECT_EQ(painter.FontCells()[0].Foreground, White);
  EXPECT_EQ(CellPixels(4, 0), Expected(0x84, White, Blue))
      << "a byte not loaded is code page 437's";

  table[0x80] = U'Ж';
  const ScreenPainter::Touched touched = Paint();
  EXPECT_EQ(touched.First, 0);
  EXPECT_EQ(CellPixels(0, 0), ExpectedRows(glyphs::GlyphOf(U'Ж'), White, Blue));
}

// A host that keeps to code page 437's glyphs (the default finder) still
// draws the code page's characters in whatever byte, and leaves the others
// to the page's font.
TEST_F(PainterTest, WithCodePage437AloneOtherCharactersGoToTheFont) {
  UseGlyphTable();
  table[0x80] = U'A';
  table[0x81] = U'ж';
  Put(0, 0, 0x80, 0x1F);
  Put(1, 0, 0x81, 0x1F);
  Paint();
  EXPECT_EQ(CellPixels(0, 0), Expected('A', White, Blue));
  EXPECT_EQ(CellPixels(1, 0), Expected(' ', White, Blue));
  ASSERT_EQ(painter.FontCells().size(), 1u);
  EXPECT_EQ(painter.FontCells()[0].Character, U'ж');
}

TEST_F(PainterTest, RepaintsOnlyTheRowsOfCellsThatChanged) {
  Paint();
  EXPECT_LT(Paint().Last, Paint().First) << "nothing changed, nothing touched";
  Put(10, 5, 'x', 0x1F);
  Put(70, 7, 'y', 0x1F);
  const ScreenPainter::Touched touched = Paint();
  EXPECT_EQ(touched.First, 5 * 16);
  EXPECT_EQ(touched.Last, 8 * 16 - 1);
  EXPECT_EQ(CellPixels(10, 5), Expected('x', White, Blue));
  EXPECT_EQ(CellPixels(70, 7), Expected('y', White, Blue));
  EXPECT_EQ(CellPixels(11, 5), Expected(' ', LightGrey, Black));
}

TEST_F(PainterTest, BlinkingCharactersFollowThePhase) {
  Put(0, 0, 'B', 0x8E);
  Paint({true, true});
  EXPECT_TRUE(painter.Blinking());
  EXPECT_EQ(CellPixels(0, 0), Expected('B', Yellow, Black));
  const ScreenPainter::Touched off = Paint({false, true});
  EXPECT_EQ(off.First, 0);
  EXPECT_EQ(off.Last, 15);
  EXPECT_EQ(CellPixels(0, 0), Expected(Blank, Yellow, Black));
  Put(0, 0, 'B', 0x0E);
  Paint({false, true});
  EXPECT_EQ(CellPixels(0, 0), Expected('B', Yellow, Black));
  EXPECT_FALSE(painter.Blinking()) << "no blinking cell, no cursor";
}

TEST_F(PainterTest, CursorCoversItsScanLinesInTheCharactersColour) {
  Put(9, 19, 'k', 0x1E);
  screen.CursorVisible = true;
  screen.CursorColumn = 9;
  screen.CursorRow = 19;
  Paint({true, true});
  EXPECT_TRUE(painter.Blinking());
  EXPECT_EQ(CellPixels(9, 19), Expected('k', Yellow, Blue, 12, 15));
  Paint({true, false});
  EXPECT_EQ(CellPixels(9, 19), Expected('k', Yellow, Blue)) << "the cursor's off phase";
  screen.CursorColumn = 10;
  screen.CursorRow = 21;
  Paint({true, true});
  EXPECT_EQ(CellPixels(9, 19), Expected('k', Yellow, Blue));
  EXPECT_EQ(CellPixels(10, 21), Expected(' ', LightGrey, Black, 12, 15));
  // A shape whose start is below its end shows none, as on the VGA.
  screen.CursorStart = 6;
  screen.CursorEnd = 1;
  Paint({true, true});
  EXPECT_EQ(CellPixels(10, 21), Expected(' ', LightGrey, Black)) << "start below end";
  screen.CursorStart = 6;
  screen.CursorEnd = 7;
  screen.CursorVisible = false;
  Paint({true, true});
  EXPECT_EQ(CellPixels(10, 21), Expected(' ', LightGrey, Black)) << "hidden";
}

TEST_F(PainterTest, MonochromeUnderlineIsAScanLineOfItsOwn) {
  screen.Mono = true;
  Put(0, 0, 'u', 0x01);
  Put(1, 0, 'u', 0x70);
  Paint();
  EXPECT_EQ(CellPixels(0, 0), Expected('u', LightGrey, Black, 15, 15));
  EXPECT_EQ(CellPixels(1, 0), Expected('u', Black, LightGrey));
}

TEST_F(PainterTest, AnotherRowCountOrInvalidatingDrawsAllAgain) {
  Paint();
  Resize(50);
  Put(79, 49, 'z', 0x1F);
  ScreenPainter::Touched touched = Paint();
  EXPECT_EQ(painter.Height(), 800);
  EXPECT_EQ(touched.First, 0);
  EXPECT_EQ(touched.Last, 799);
  EXPECT_EQ(CellPixels(79, 49), Expected('z', White, Blue));
  painter.Invalidate();
  touched = Paint();
  EXPECT_EQ(touched.First, 0);
  EXPECT_EQ(touched.Last, 799);
}

TEST(Glyphs, BoxPiecesAndBlocksReachTheCellsEdges) {
  // Lines that join across cells: double horizontal (CDh) at both sides,
  // single vertical (B3h) at top and bottom, the full block (DBh) everywhere.
  const uint8_t* horizontal = glyphs::Cp437_8x16[0xCD];
  bool joinsSideways = false;
  for (int line = 0; line < glyphs::GlyphHeight; ++line)
    joinsSideways |= horizontal[line] == 0xFF;
  EXPECT_TRUE(joinsSideways);
  const uint8_t* vertical = glyphs::Cp437_8x16[0xB3];
  EXPECT_NE(vertical[0], 0);
  EXPECT_EQ(vertical[0], vertical[glyphs::GlyphHeight - 1]);
  for (int line = 0; line < glyphs::GlyphHeight; ++line)
    EXPECT_EQ(glyphs::Cp437_8x16[0xDB][line], 0xFF);
}

}  // namespace
}  // namespace textwin::hosted
