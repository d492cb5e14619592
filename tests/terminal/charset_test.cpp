#include <gtest/gtest.h>

#include <string>

#include <platform/terminal/capabilities.h>
#include <platform/terminal/charset.h>
#include <platform/terminal/pc_view.h>
#include <platform/terminal/screen_encoder.h>

#include "model_terminal.h"

namespace textwin::terminal {
namespace {

Capabilities Load(const char* type) {
  Capabilities caps;
  std::string error;
  EXPECT_TRUE(LoadCapabilities(type, -1, caps, error)) << error;
  return caps;
}

// How code page 437 bytes go out in a Latin-1 and a C locale, on a terminal
// with line drawing (xterm) and on one without.
TEST(Charset, EachGlyphGoesOutInTheLocalesSetOrTheLineDrawingSetOrCloseBy) {
  Capabilities plain = Load("xterm-256color");
  plain.EnterAcs.clear();
  plain.ExitAcs.clear();
  struct Case {
    const char* codeset;
    bool lineDrawing;
    uint8_t ch;
    char32_t sent;
    bool alternate;
  };
  const Case cases[] = {
      {"ISO-8859-1", true, 'A', U'A', false},
      {"ISO-8859-1", true, 0x84, 0xE4, false},  // a umlaut, Latin-1's own
      {"ISO-8859-1", true, 0xF8, 0xB0, false},  // degree
      {"ISO-8859-1", true, 0x9C, 0xA3, false},  // pound
      {"ISO-8859-1", true, 0xC9, U'l', true},   // double corner: a single one
      {"ISO-8859-1", true, 0xCD, U'q', true},   // double line
      {"ISO-8859-1", true, 0xB3, U'x', true},
      {"ISO-8859-1", true, 0xC5, U'n', true},
      {"ISO-8859-1", true, 0xB1, U'a', true},  // shade
      {"ISO-8859-1", false, 0xC9, U'+', false},
      {"ISO-8859-1", false, 0xCD, U'-', false},
      {"ISO-8859-1", false, 0xBA, U'|', false},
      {"ANSI_X3.4-1968", true, 0x84, U'a', false},  // transliterated
      {"ANSI_X3.4-1968", true, 0xF8, U'f', true},   // degree in the line-drawing set
      {"ANSI_X3.4-1968", true, 0xDA, U'l', true},
      {"ANSI_X3.4-1968", false, 0xC4, U'-', false},
      {"ANSI_X3.4-1968", true, 0x00, U' ', false},
  };
  for (const Case& c : cases) {
    Charset charset;
    ASSERT_TRUE(LoadCharset(c.codeset, c.lineDrawing ? Load("xterm-256color") : plain, charset));
    EXPECT_FALSE(charset.Utf8);
    EXPECT_EQ(charset.Glyphs[c.ch], c.sent) << c.codeset << " byte " << +c.ch;
    EXPECT_EQ(charset.Flags[c.ch] == AltCharsetFlag, c.alternate) << c.codeset << " " << +c.ch;
  }
  // Whatever is sent is a printable byte of the set.
  Charset latin1;
  ASSERT_TRUE(LoadCharset("ISO-8859-1", plain, latin1));
  for (int ch = 0; ch < 256; ++ch) {
    const char32_t sent = latin1.Glyphs[ch];
    EXPECT_TRUE((sent >= 0x20 && sent < 0x7F) || (sent >= 0xA0 && sent < 0x100)) << ch;
  }
}

TEST(Charset, TypedBytesAreReadInTheLocalesSet) {
  Charset charset;
  ASSERT_TRUE(LoadCharset("ISO-8859-1", Load("xterm-256color"), charset));
  EXPECT_EQ(charset.Typed[0xE4 - 0x80], 0x84);  // a umlaut
  EXPECT_EQ(charset.Typed[0xC9 - 0x80], 0x90);  // capital e acute
  EXPECT_EQ(charset.Typed[0xA4 - 0x80], 0);     // the currency sign: no glyph
  // UTF-8 needs no tables; an unknown set falls back to it.
  EXPECT_TRUE(LoadCharset("UTF-8", Load("xterm-256color"), charset));
  EXPECT_TRUE(charset.Utf8);
  EXPECT_FALSE(LoadCharset("NO-SUCH-SET", Load("xterm-256color"), charset));
  EXPECT_TRUE(charset.Utf8);
}

TEST(Charset, NarrowingGivesEachGlyphItsByte) {
  std::string out = "a\xc3\xa4\x1b[1m\xc2\xb0\x1b(0q";
  NarrowToBytes(out);
  EXPECT_EQ(out, "a\xe4\x1b[1m\xb0\x1b(0q");
}

// A framed screen with a umlaut on a Latin-1 xterm: the frame in the
// line-drawing set, the text in Latin-1, nothing stray.
TEST(Charset, AFrameAndTextShowOnALatin1Terminal) {
  const Capabilities caps = Load("xterm-256color");
  Charset charset;
  ASSERT_TRUE(LoadCharset("ISO-8859-1", caps, charset));
  UseGlyphs(&charset.Glyphs, &charset.Flags);
  PcScreen screen;
  screen.Cells.assign(25 * PcColumns, 0x1F20);
  const uint8_t top[] = {0xC9, 0xCD, 0xCD, 0xBB, ' ', 0x84, 'b', ' ', 0xDA, 0xC4, 0xBF};
  for (size_t i = 0; i < sizeof top; ++i)
    screen.Cells[PcColumns + 2 + i] = static_cast<uint16_t>(0x3000 | top[i]);
  Frame frame;
  ComposeFrame(screen, 25, 80, frame);
  ScreenEncoder encoder(caps);
  std::string out;
  encoder.Encode(frame, out);
  NarrowToBytes(out);
  testing::ModelTerminal model(25, 80);
  model.Latin1 = true;
  model.Feed(out);
  UseGlyphs(nullptr, nullptr);
  EXPECT_TRUE(model.Faults.empty()) << model.Faults.front();
  EXPECT_EQ(model.RowText(1).rfind("  \u250C\u2500\u2500\u2510 \u00E4b \u250C\u2500\u2510 ", 0), 0u)
      << model.RowText(1);
  EXPECT_EQ(model.At(1, 7).Pen.Bg, 6);  // black on cyan, ACS or not
  EXPECT_EQ(model.At(1, 2).Pen.Bg, 6);
}

}  // namespace
}  // namespace textwin::terminal
