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

}  // namespace
}  // namespace textwin::terminal
