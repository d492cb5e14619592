// Pictures of the screen: what each cell's pixels show, the cursor, the
// glyph set's order, and PNG files that decode to the picture drawn.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <glyphs/beyond_8x16.h>
#include <glyphs/pc_look.h>
#include <platform/emulated/emulated_pc.h>
#include <platform/emulated/glyph_table.h>

#include "../../pictures/glyphs.h"
#include "../../pictures/png.h"
#include "../../pictures/screen_image.h"
#include "../../pictures/screen_shot.h"

namespace pictures {
namespace {

constexpr uint8_t FullBlock = 0xDB;
constexpr uint8_t LowerHalf = 0xDC;
constexpr uint8_t UpperHalf = 0xDF;
constexpr uint8_t HorizontalLine = 0xC4;  // a line-drawing character: 9th column drawn
constexpr uint8_t LightShade = 0xB0;      // before C0h: 9th column blank

// A screen of blanks in attribute 07h with one cell set.
TextScreen OneCell(uint8_t ch, uint8_t attr, bool mono = false, int row = 0, int column = 0) {
  // The cells are sized from the screen's own default row count, and the fields not set here, the
  // cursor's among them, keep their defaults. A test that needs another height must change Rows
  // and Cells together.
  TextScreen screen;
  screen.Mono = mono;
  screen.Cells.assign(static_cast<size_t>(screen.Rows) * Columns, 0x0720);
  // The attribute is the high byte and the character the low one, so a full block in 1Eh is stored
  // as 1EDBh. Row and column count from 0: row 3, column 10 is index 250.
  screen.Cells[static_cast<size_t>(row) * Columns + column] = static_cast<uint16_t>(attr << 8 | ch);
  return screen;
}

// The distinct colours in the cell's pixels rows `top` to `bottom`.
std::vector<uint8_t> ColoursIn(const Image& image, int row, int column, int top = 0,
                               int bottom = CellHeight - 1) {
  // Both ends of the range are included. A result of one colour means that every pixel looked at
  // has it, which is how the tests below show that a cell or pixel row is uniform.
  std::vector<uint8_t> seen;
  for (int y = top; y <= bottom; ++y) {
    for (int x = 0; x < CellWidth; ++x) {
      const uint8_t colour = image.At(column * CellWidth + x, row * CellHeight + y);
      if (std::find(seen.begin(), seen.end(), colour) == seen.end()) seen.push_back(colour);
    }
  }
  // Sorted, so the result does not depend on which pixel was met first.
  std::sort(seen.begin(), seen.end());
  return seen;
}

TEST(GlyphSetTest, EveryByteHasItsOwnGlyphInOrder) {
  // Blank glyphs are those of blanks; every other byte draws something.
  for (int ch = 0; ch < 256; ++ch) {
    const uint8_t* glyph = Glyph(static_cast<uint8_t>(ch));
    int lit = 0;
    for (int y = 0; y < GlyphRows; ++y)
      lit += __builtin_popcount(glyph[y]);
    const bool blank = ch == 0x00 || ch == 0x20 || ch == 0xFF;
    EXPECT_EQ(lit == 0, blank) << "byte " << std::hex << ch;
  }
  // The blocks, whose shapes tell their places apart.
  for (int y = 0; y < GlyphRows; ++y)
    EXPECT_EQ(Glyph(FullBlock)[y], 0xFF) << y;
  // The halves are opposites in their first and last rows, so glyphs swapped between DCh and DFh
  // fail here.
  EXPECT_EQ(Glyph(LowerHalf)[0], 0x00);
  EXPECT_EQ(Glyph(LowerHalf)[GlyphRows - 1], 0xFF);
  EXPECT_EQ(Glyph(UpperHalf)[0], 0xFF);
  EXPECT_EQ(Glyph(UpperHalf)[GlyphRows - 1], 0x00);
}

TEST(ScreenImageTest, CellsShowTheirAttributes) {
  struct Case {
    const char* what;
    uint8_t attr;
    bool mono;
    uint8_t fg, bg;  // the block's colour, the blank's around it
  };
  // In colour the low four bits are the foreground and the next three the background. CFh
  // therefore gives 15 on 4, not on 12, its top bit being blink.
  const Case cases[] = {
      {"yellow on blue", 0x1E, false, 14, 1},
      {"blink shows its visible phase", 0xCF, false, 15, 4},
      {"mono reverse", 0x70, true, 0, 7},
      {"mono 00h shows nothing", 0x00, true, 0, 0},
  };
  for (const Case& c : cases) {
    // A full block beside a blank of the same attribute.
    TextScreen screen = OneCell(FullBlock, c.attr, c.mono, 3, 10);
    // OneCell leaves the neighbour in 07h, so it needs the attribute under test as well. A blank
    // shows only the background, and the block only the foreground, its ninth column included.
    screen.Cells[3 * Columns + 11] = static_cast<uint16_t>(c.attr << 8 | ' ');
    const Image image = DrawScreen(screen, false);
    EXPECT_EQ(ColoursIn(image, 3, 10), std::vector<uint8_t>{c.fg}) << c.what;
    EXPECT_EQ(ColoursIn(image, 3, 11), std::vector<uint8_t>{c.bg}) << c.what;
  }
}

// A program's loaded glyphs: the picture of the emulated PC draws each byte
// as the character the table gives it, '?' for one no glyph set has.
TEST(ScreenImageTest, LoadedGlyphsShowAsTheTableSays) {
  textwin::emulated::PowerOn();
  textwin::emulated::LoadGlyph(0x80, U'ő');
  textwin::emulated::LoadGlyph(0x81, U'\u0531');
  textwin::emulated::PutCell(1, 1, 0x80, 0x0F);
  textwin::emulated::PutCell(2, 1, 0x81, 0x0F);
  const Image image = DrawScreen(EmulatedScreen(), false);
  // Compares a cell of the top row with a glyph, bit 80h being the leftmost pixel. Only the
  // glyph's own eight columns are compared, not the ninth. The colours follow from attribute 0Fh,
  // white on black.
  auto drawn = [&](int column, const uint8_t* rows) {
    for (int y = 0; y < CellHeight; ++y) {
      for (int x = 0; x < 8; ++x) {
        const uint8_t wanted = rows[y] & (0x80 >> x) ? textwin::glyphs::White : 0;
        if (image.At(column * CellWidth + x, y) != wanted) return false;
      }
    }
    return true;
  };
  // PutCell counts columns and rows from 1, the picture's cells from 0, so the character put at
  // column 1 is looked for at 0.
  EXPECT_TRUE(drawn(0, textwin::glyphs::GlyphOf(U'ő')));
  EXPECT_TRUE(drawn(1, Glyph('?')));
  // The emulated PC outlives this test, so it is powered on again rather than left with these
  // glyphs and cells.
  textwin::emulated::PowerOn();
}

TEST(ScreenImageTest, MonoUnderlineIsTheCellsLastPixelRow) {
  const Image image = DrawScreen(OneCell(' ', 0x09, true, 0, 0), false);
  EXPECT_EQ(ColoursIn(image, 0, 0, CellHeight - 1, CellHeight - 1), std::vector<uint8_t>{15});
  EXPECT_EQ(ColoursIn(image, 0, 0, 0, CellHeight - 2), std::vector<uint8_t>{0});
}

TEST(ScreenImageTest, LineDrawingCharactersJoinAcrossTheNinthColumn) {
  for (const uint8_t ch : {HorizontalLine, LightShade}) {
    const Image image = DrawScreen(OneCell(ch, 0x1F), false);
    bool ninthLit = false, eighthLit = false;
    for (int y = 0; y < CellHeight; ++y) {
      ninthLit |= image.At(8, y) == 15;
      eighthLit |= image.At(7, y) == 15;
    }
    // Both glyphs must reach the eighth column. Otherwise the shade's dark ninth column could come
    // from its shape and not from the rule for its character code.
    EXPECT_TRUE(eighthLit) << std::hex << int{ch};
    EXPECT_EQ(ninthLit, ch == HorizontalLine) << std::hex << int{ch};
  }
}

TEST(ScreenImageTest, CursorCoversItsScanLinesWhenAskedFor) {
  struct Case {
    const char* what;
    bool mono;
    uint8_t start, end;
    bool withCursor;
    int top, bottom;  // pixel rows in the foreground colour; top > bottom: none
  };
  const Case cases[] = {
      {"colour underline, of 8 lines", false, 6, 7, true, 12, 15},
      {"mono underline, of 14 lines", true, 11, 12, true, 12, 13},
      {"hidden", false, 0x26, 7, true, 1, 0},
      {"start after end shows none", false, 7, 6, true, 1, 0},
      {"start past the adapter's cell shows none", false, 11, 12, true, 1, 0},
      {"not asked for", false, 6, 7, false, 1, 0},
  };
  for (const Case& c : cases) {
    TextScreen screen = OneCell(' ', 0x1E, c.mono, 24, 79);  // the bottom-right cell
    screen.CursorRow = 24;
    screen.CursorColumn = 79;
    screen.CursorStart = c.start;
    screen.CursorEnd = c.end;
    screen.CursorVisible = (c.start & 0x20) == 0;
    const Image image = DrawScreen(screen, c.withCursor);
    // The same attribute 1Eh is yellow on blue in colour, but bright on black in mono.
    const uint8_t fg = c.mono ? 15 : 14, bg = c.mono ? 0 : 1;
    for (int y = 0; y < CellHeight; ++y) {
      const bool lit = y >= c.top && y <= c.bottom;
      // One pixel row at a time, so the cursor must span all nine columns and leave the rows above
      // and below it alone.
      EXPECT_EQ(ColoursIn(image, 24, 79, y, y), std::vector<uint8_t>{lit ? fg : bg})
          << c.what << ", pixel row " << y;
    }
  }
}

TEST(ScreenImageTest, ThePictureIsAsTallAsTheScreensRows) {
  for (const int rows : {25, 43, 50}) {
    TextScreen screen;
    screen.Rows = rows;
    screen.Cells.assign(static_cast<size_t>(rows) * Columns, 0x1700 | FullBlock);
    screen.Cells.back() = 0x1720;
    const Image image = DrawScreen(screen, false);
    EXPECT_EQ(image.Width, 720);
    EXPECT_EQ(image.Height, rows * 16);
    EXPECT_EQ(image.At(0, image.Height - 1), 7) << rows;                // the last row drawn
    EXPECT_EQ(image.At(image.Width - 2, image.Height - 1), 1) << rows;  // its last cell blank
  }
}

// --- PNG ---

uint32_t Word(const std::string& bytes, size_t at) {
  // PNG numbers have their high byte first. Each char goes through uint8_t because a signed one of
  // 80h or more would spread its sign over the other bytes.
  return static_cast<uint32_t>(
      static_cast<uint8_t>(bytes[at]) << 24 | static_cast<uint8_t>(bytes[at + 1]) << 16 |
      static_cast<uint8_t>(bytes[at + 2]) << 8 | static_cast<uint8_t>(bytes[at + 3]));
}

// Decodes what EncodePng writes (4-bit indexed, no filters), checking every
// chunk's CRC; the palette comes back in `palette`.
Image Decode(const std::string& png, std::string& palette) {
  Image image;
  // EXPECT and not ASSERT throughout, because a failed ASSERT returns without a value and this
  // function must return an Image.
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1A\n", 8));
  std::string compressed;
  // A chunk is its data and 12 bytes more: length, type and CRC, four each. IHDR with 13 bytes of
  // data takes 25, so the next chunk starts at 33.
  for (size_t at = 8; at + 12 <= png.size();) {
    const uint32_t length = Word(png, at);
    const std::string type = png.substr(at + 4, 4), data = png.substr(at + 8, length);
    // The CRC covers the type and the data, but not the length.
    const std::string typed = png.substr(at + 4, 4 + length);
    EXPECT_EQ(Word(png, at + 8 + length),
              crc32(0, reinterpret_cast<const Bytef*>(typed.data()), typed.size()))
        << type;
    if (type == "IHDR") {
      image.Width = static_cast<int>(Word(data, 0));
      image.Height = static_cast<int>(Word(data, 4));
      // Bit depth 4, colour type 3 (indexed), then compression, filter and interlace methods 0.
      // The count of 5 is needed because the string holds zero bytes.
      EXPECT_EQ(data.substr(8), std::string("\x04\x03\0\0\0", 5));
    }
    if (type == "PLTE") palette = data;
    // The IDAT chunks together hold one zlib stream, so they are joined before unpacking.
    if (type == "IDAT") compressed += data;
    at += 12 + length;
  }
  // A filter byte, then two pixels a byte, rounded up: 3 bytes for a width of 3, 361 for 720.
  const size_t stride = 1 + (image.Width + 1) / 2;
  std::string raw(stride * image.Height, '\0');
  // Holds the room available going in and the bytes unpacked coming out, so the check after the
  // call catches a picture that is too short.
  uLongf size = raw.size();
  EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(raw.data()), &size,
                       reinterpret_cast<const Bytef*>(compressed.data()), compressed.size()),
            Z_OK);
  EXPECT_EQ(size, raw.size());
  for (int y = 0; y < image.Height; ++y) {
    EXPECT_EQ(raw[y * stride], 0) << "filter of row " << y;
    for (int x = 0; x < image.Width; ++x) {
      const uint8_t pair = static_cast<uint8_t>(raw[y * stride + 1 + x / 2]);
      // The left pixel is the high half. In a row of odd width the last byte's low half is padding
      // and is never read.
      image.Pixels.push_back(x % 2 == 0 ? pair >> 4 : pair & 0x0F);
    }
  }
  return image;
}

TEST(PngTest, FilesDecodeToThePictureDrawn) {
  // Odd and even widths: pixels are packed two a byte.
  Image small;
  small.Width = 3;
  small.Height = 2;
  small.Pixels = {1, 14, 15, 0, 7, 8};
  TextScreen screen = OneCell('A', 0x4E, false, 12, 40);
  screen.Rows = 43;
  // Keeps the 2000 cells already there and adds 18 rows in another attribute.
  screen.Cells.resize(43 * Columns, 0x3120);
  for (const Image& image : {small, DrawScreen(screen, false)}) {
    std::string palette;
    const Image back = Decode(EncodePng(image), palette);
    EXPECT_EQ(back.Width, image.Width);
    EXPECT_EQ(back.Height, image.Height);
    EXPECT_EQ(back.Pixels, image.Pixels);
    // ASSERT, since the loop below reads up to byte 47.
    ASSERT_EQ(palette.size(), 48u);
    for (int colour = 0; colour < 16; ++colour) {
      const uint32_t rgb = static_cast<uint8_t>(palette[3 * colour]) << 16 |
                           static_cast<uint8_t>(palette[3 * colour + 1]) << 8 |
                           static_cast<uint8_t>(palette[3 * colour + 2]);
      EXPECT_EQ(rgb, textwin::glyphs::Palette[colour]) << colour;
    }
  }
}

// --- Screens taken ---

TEST(ScreenShotTest, DumpsAndTheEmulatedPcGiveTheScreenAndCursor) {
  const std::string path = ::testing::TempDir() + "screen_shot_test.dmp";
  // Six bytes lead the dump: video mode (7 is mono), rows, cursor row and column, cursor start and
  // end lines. The cells follow, character before attribute.
  std::string dump = {7, 25, 24, 79, 0x0B, 0x0C};
  for (int cell = 0; cell < 25 * Columns; ++cell) {
    // The periods 251 and 7 share no factor, so a pair of bytes recurs only after 1757 cells and a
    // shifted row shows.
    dump += static_cast<char>(cell % 251);
    dump += static_cast<char>(cell % 7 + 0x70);
  }
  // The temporary stream closes at the end of the statement, so the file is complete before
  // ReadDump opens it.
  std::ofstream(path, std::ios::binary) << dump;
  TextScreen screen;
  ASSERT_TRUE(ReadDump(path, screen));
  EXPECT_TRUE(screen.Mono);
  EXPECT_EQ(screen.Rows, 25);
  EXPECT_TRUE(screen.CursorVisible);
  EXPECT_EQ(screen.CursorRow, 24);
  EXPECT_EQ(screen.CursorColumn, 79);
  EXPECT_EQ(screen.CursorStart, 0x0B);
  EXPECT_EQ(screen.CursorEnd, 0x0C);
  ASSERT_EQ(screen.Cells.size(), 25u * Columns);
  // The last cell: 1999 % 7 is 4 and 1999 % 251 is 242, giving 74F2h.
  EXPECT_EQ(screen.Cells[1999], (1999 % 7 + 0x70) << 8 | 1999 % 251);
  // One byte short, or no rows: no dump.
  std::ofstream(path, std::ios::binary) << dump.substr(0, dump.size() - 1);
  EXPECT_FALSE(ReadDump(path, screen));
  // With no rows, six bytes are the full length, so only the row count can have it refused.
  std::ofstream(path, std::ios::binary) << std::string("\x03\x00\x00\x00\x06\x07", 6);
  EXPECT_FALSE(ReadDump(path, screen));
  std::remove(path.c_str());

  textwin::emulated::PowerOn(3, 50);
  // The bottom-right cell of 50 rows, hence the last one in Cells.
  textwin::emulated::PutCell(80, 50, 'z', 0x4F);
  const TextScreen emulated = EmulatedScreen();
  EXPECT_FALSE(emulated.Mono);
  EXPECT_EQ(emulated.Rows, 50);
  EXPECT_EQ(emulated.Cells.back(), 0x4F00 | 'z');
  EXPECT_TRUE(emulated.CursorVisible);
  EXPECT_EQ(emulated.CursorStart, 6);
  EXPECT_EQ(emulated.CursorEnd, 7);
}

}  // namespace
}  // namespace pictures
