// The emulated PC's glyph table as a program and a front end meet it: code
// page 437 until a glyph is loaded, the screen's text read through the
// table, typed characters found in it or given a freed byte, characters
// that cannot fill one cell refused, and power-on bringing code page 437
// back.
#include <gtest/gtest.h>

#include <platform/emulated/emulated_pc.h>
#include <platform/emulated/glyph_table.h>

namespace textwin::emulated {
namespace {

TEST(GlyphTable, ShowsAndReadsThroughWhatIsLoaded) {
  PowerOn();
  PutCell(1, 1, 0x80, 0x07);
  PutCell(2, 1, 'A', 0x07);
  EXPECT_EQ(RowAsUtf8(1, 1, 2), "ÇA");
  EXPECT_FALSE(GlyphsLoaded());
  const uint32_t changes = ScreenChanges();

  EXPECT_TRUE(LoadGlyph(0x80, U'ж'));
  EXPECT_TRUE(LoadGlyph('A', U'ő'));
  EXPECT_GT(ScreenChanges(), changes) << "a front end must redraw";
  EXPECT_EQ(RowAsUtf8(1, 1, 2), "жő");
  EXPECT_EQ(ByteShowing(U'ж'), 0x80);
  EXPECT_EQ(ByteShowing(U'Ç'), -1) << "its byte shows another character now";
  EXPECT_EQ(ByteShowing(U'A'), -1);
  EXPECT_EQ(ByteShowing(U'B'), 'B');

  // One cell a character: no controls, combining marks, zero-width or wide ones.
  for (const char32_t refused : {U'\u0007', U'\u0301', U'\u2060', U'日', U'😀'}) {
    EXPECT_FALSE(LoadGlyph(0x81, refused)) << static_cast<uint32_t>(refused);
  }
  EXPECT_EQ(GlyphCharacter(0x81), U'ü');

  // Character 0 gives the byte its own glyph back.
  LoadGlyph('A', 0);
  EXPECT_EQ(ByteShowing(U'A'), 'A');

  PowerOn();
  EXPECT_FALSE(GlyphsLoaded());
  EXPECT_EQ(GlyphCharacter(0x80), U'Ç');
}

TEST(GlyphTable, TypedCharactersTakeFreedBytesOnlyUntilTheyRunOut) {
  PowerOn();
  EXPECT_EQ(ByteForTyped(U'ä'), 0x84) << "a code page 437 character is its byte";
  EXPECT_EQ(ByteForTyped(U'ж'), -1) << "nothing freed, nothing taken";
  FreeGlyph(0xE0);
  FreeGlyph(0x84);
  EXPECT_EQ(ByteForTyped(U'ä'), 0x84) << "a freed byte that shows it already";
  EXPECT_EQ(ByteForTyped(U'ж'), 0xE0) << "0x84 is in use again, so the next free one";
  EXPECT_EQ(ByteForTyped(U'ж'), 0xE0);
  EXPECT_EQ(GlyphCharacter(0xE0), U'ж');
  EXPECT_EQ(ByteForTyped(U'ő'), -1) << "every freed byte is taken";
  EXPECT_EQ(ByteForTyped(U'日'), -1);
}

}  // namespace
}  // namespace textwin::emulated
