#include <gtest/gtest.h>

#include <string>

#include <platform/terminal/capabilities.h>

namespace textwin::terminal {
namespace {

// A terminal that cannot move its cursor or clear itself would show a
// garbled screen: it is refused, as one terminfo does not know is.
TEST(Capabilities, RefusesTerminalsThatCannotShowAScreen) {
  struct Case {
    const char* type;
    bool loads;
    const char* why;  // part of the error
  };
  const Case cases[] = {
      {"xterm-256color", true, ""},
      {"linux", true, ""},
      {"vt100", true, ""},
      {"dumb", false, "cannot move the cursor or clear the screen"},
      {"no-such-terminal-type", false, "has no terminfo description"},
      {"", false, "TERM is not set"},
  };
  for (const Case& c : cases) {
    Capabilities caps;
    std::string error;
    EXPECT_EQ(LoadCapabilities(c.type, -1, caps, error), c.loads) << c.type << ": " << error;
    EXPECT_NE(error.find(c.why), std::string::npos) << c.type << ": " << error;
  }
}

TEST(Capabilities, ReadsLineDrawingAndPasteSequences) {
  Capabilities caps;
  std::string error;
  ASSERT_TRUE(LoadCapabilities("xterm-256color", -1, caps, error)) << error;
  EXPECT_EQ(caps.EnterAcs, "\x1b(0");
  EXPECT_EQ(caps.ExitAcs, "\x1b(B");
  EXPECT_NE(caps.AcsPairs.find("qq"), std::string::npos);
  EXPECT_EQ(caps.PasteOn, "\x1b[?2004h");
  EXPECT_EQ(caps.PasteOff, "\x1b[?2004l");
  // The Linux console has neither bracketed paste nor an alternate screen.
  ASSERT_TRUE(LoadCapabilities("linux", -1, caps, error)) << error;
  EXPECT_EQ(caps.PasteOn, "");
  EXPECT_EQ(caps.EnterScreen, "");
}

// Whether the line-drawing set works in UTF-8 (U8#1 says it does not), and
// sgr0 leaving that set wherever the terminal has one, so that a reset puts
// the terminal in its normal set.
TEST(Capabilities, ReadsWhetherTheLineDrawingSetWorksInUtf8AndResetsLeaveIt) {
  struct Case {
    const char* type;
    bool ignoredInUtf8;
    const char* attributesOff;
  };
  const Case cases[] = {
      {"xterm-256color", false, "\x1b(B\x1b[m"},
      {"vt100", false, "\x1b[m\x0f"},      // rmacs ^O, in sgr0
      {"ansi", false, "\x1b[0;10m"},       // rmacs ESC [ 10 m, among sgr0's own
      {"hurd", false, "\x1b[0m\x1b[10m"},  // rmacs ESC [ 10 m, given
      {"linux", true, "\x1b[m\x0f"},
      {"screen", true, "\x1b[m\x0f"},
      {"tmux-256color", true, "\x1b[m\x0f"},
  };
  for (const Case& c : cases) {
    Capabilities caps;
    std::string error;
    ASSERT_TRUE(LoadCapabilities(c.type, -1, caps, error)) << c.type << ": " << error;
    EXPECT_EQ(caps.AcsIgnoredInUtf8, c.ignoredInUtf8) << c.type;
    EXPECT_EQ(caps.AttributesOff, c.attributesOff) << c.type;
  }
}

// Parameters printed in decimal, one more after %i, are expanded without
// terminfo's interpreter; everything else still goes through it.
TEST(Capabilities, ExpandsParametersAsTerminfoDoes) {
  struct Case {
    const char* cap;
    int first, second;
    const char* expanded;
  };
  const Case cases[] = {
      {"\x1b[%i%p1%d;%p2%dH", 0, 0, "\x1b[1;1H"},
      {"\x1b[%i%p1%d;%p2%dH", 9, 99, "\x1b[10;100H"},
      {"\x1b[%p2%d;%p1%dR", 3, 40, "\x1b[40;3R"},
      {"\x1b[%p1%dX", 120, 0, "\x1b[120X"},
      {"\x1b[%p1%d%%", 7, 0, "\x1b[7%"},
      {"\x1b[%i%p1%dd", -2, 0, "\x1b[-1d"},
      {"\x1b[H", 5, 5, "\x1b[H"},
      // Arithmetic, characters and conditionals: terminfo's own.
      {"\x1b[%p2%{1}%-%db", 0, 5, "\x1b[4b"},
      {"%p1%c\x1b[%p2%{1}%-%db", 'x', 3, "x\x1b[2b"},
      {"\x1b[%?%p1%{8}%<%t3%p1%d%e9%p1%{8}%-%d%;m", 12, 0, "\x1b[94m"},
      {"\x1b[%p1%2dX", 5, 0, "\x1b[ 5X"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Expand(c.cap, c.first, c.second), c.expanded) << c.cap;
}

}  // namespace
}  // namespace textwin::terminal
