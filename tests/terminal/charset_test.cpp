#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <platform/hosted/cp437.h>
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
      // A set whose own form is more than one byte: ASCII's stand-in.
      {"EUC-JP", true, 0x84, U'a', false},
      {"EUC-JP", true, 0x94, U'o', false},
      {"ANSI_X3.4-1968", true, 0xF8, U'f', true},  // degree in the line-drawing set
      {"ANSI_X3.4-1968", true, 0xDA, U'l', true},
      {"ANSI_X3.4-1968", false, 0xC4, U'-', false},
      {"ANSI_X3.4-1968", true, 0x00, U' ', false},
      {"ANSI_X3.4-1968", true, 0x1B, U'<', false},  // arrows, which xterm's set lacks
      {"ANSI_X3.4-1968", true, 0x1A, U'>', false},
      {"ANSI_X3.4-1968", true, 0x18, U'^', false},
      {"ANSI_X3.4-1968", true, 0x19, U'v', false},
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

// In UTF-8 the single line pieces, and they alone, go in the line-drawing
// set, where the terminal honours it there: not where terminfo says U8#1,
// nor where NCURSES_NO_UTF8_ACS is set to other than 0, nor where the set's
// characters are no ASCII (and so no one byte of UTF-8).
TEST(Charset, InUtf8SingleLinesGoInTheLineDrawingSetWhereTheTerminalHonoursIt) {
  struct Case {
    const char* type;
    const char* noUtf8Acs;  // NCURSES_NO_UTF8_ACS, nullptr for unset
    uint8_t ch;
    char32_t sent;
    bool alternate;
  };
  const Case cases[] = {
      {"xterm-256color", nullptr, 0xDA, U'l', true},
      {"xterm-256color", nullptr, 0xC4, U'q', true},
      {"xterm-256color", nullptr, 0xB3, U'x', true},
      {"xterm-256color", nullptr, 0xC5, U'n', true},
      {"xterm-256color", nullptr, 0xD9, U'j', true},
      {"xterm-256color", nullptr, 0xCD, U'\u2550', false},  // double: the set has none
      {"xterm-256color", nullptr, 0xD5, U'\u2552', false},  // double and single
      {"xterm-256color", nullptr, 0xB1, U'\u2592', false},  // shade: UTF-8 has its own
      {"xterm-256color", nullptr, 0xF8, U'\u00B0', false},  // degree
      {"xterm-256color", nullptr, 'q', U'q', false},
      {"xterm-256color", "0", 0xC4, U'q', true},
      {"xterm-256color", "", 0xC4, U'q', true},
      {"xterm-256color", "1", 0xC4, U'\u2500', false},
      {"linux", nullptr, 0xC4, U'\u2500', false},  // U8#1
      {"tmux-256color", nullptr, 0xDA, U'\u250C', false},
      {"ansi", nullptr, 0xC4, U'\u2500', false},  // its line characters are code page bytes
  };
  const char* const before = std::getenv("NCURSES_NO_UTF8_ACS");
  const std::string kept = before != nullptr ? before : "";
  for (const Case& c : cases) {
    if (c.noUtf8Acs != nullptr) {
      setenv("NCURSES_NO_UTF8_ACS", c.noUtf8Acs, 1);
    } else {
      unsetenv("NCURSES_NO_UTF8_ACS");
    }
    Charset charset;
    ASSERT_TRUE(LoadCharset("UTF-8", Load(c.type), charset));
    EXPECT_TRUE(charset.Utf8);
    const std::string what = std::string(c.type) + " " + (c.noUtf8Acs ? c.noUtf8Acs : "-") +
                             " byte " + std::to_string(c.ch);
    // Without Utf8Lines every glyph goes as it is.
    const char32_t sent = charset.Utf8Lines ? charset.Glyphs[c.ch] : hosted::Cp437ToUnicode(c.ch);
    EXPECT_EQ(sent, c.sent) << what;
    EXPECT_EQ(charset.Utf8Lines && charset.Flags[c.ch] == AltCharsetFlag, c.alternate) << what;
  }
  if (before != nullptr) {
    setenv("NCURSES_NO_UTF8_ACS", kept.c_str(), 1);
  } else {
    unsetenv("NCURSES_NO_UTF8_ACS");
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

// A framed screen with a umlaut on xterm, in Latin-1 and in UTF-8: the
// single lines in the line-drawing set, the double ones too in Latin-1
// (as single ones), in UTF-8 as they are; the text in the locale's set,
// nothing stray, every cell as it should be.
TEST(Charset, AFrameAndTextShowOnXtermInEachSet) {
  struct Case {
    const char* codeset;
    const char* row;
  };
  const Case cases[] = {
      {"ISO-8859-1", "  \u250C\u2500\u2500\u2510 \u00E4b \u250C\u2500\u2510 "},
      {"UTF-8", "  \u2554\u2550\u2550\u2557 \u00E4b \u250C\u2500\u2510 "},
  };
  const Capabilities caps = Load("xterm-256color");
  for (const Case& c : cases) {
    Charset charset;
    ASSERT_TRUE(LoadCharset(c.codeset, caps, charset));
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
    if (!charset.Utf8) NarrowToBytes(out);
    testing::ModelTerminal model(25, 80);
    model.Latin1 = !charset.Utf8;
    model.Feed(out);
    UseGlyphs(nullptr, nullptr);
    EXPECT_TRUE(model.Faults.empty()) << c.codeset << ": " << model.Faults.front();
    EXPECT_EQ(model.RowText(1).rfind(c.row, 0), 0u) << c.codeset << ": " << model.RowText(1);
    EXPECT_EQ(out.find("\xe2\x94"), std::string::npos) << c.codeset;  // no single line as UTF-8
    EXPECT_EQ(model.At(1, 7).Pen.Bg, 6) << c.codeset;                 // black on cyan, ACS or not
    EXPECT_EQ(model.At(1, 2).Pen.Bg, 6) << c.codeset;
    EXPECT_EQ(model.At(1, 10).Pen, model.At(1, 7).Pen) << c.codeset;
  }
}

}  // namespace
}  // namespace textwin::terminal
