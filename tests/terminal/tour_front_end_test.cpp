// The tour on a pseudo-terminal as a first run meets it: the monochrome
// adapter on a light and a dark terminal, keys typed while it animates,
// a locale without arrows.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <utility>
#include <vector>

#include "pty_session.h"

namespace textwin::testing {
namespace {

const std::string Demo = TEXTWIN_DEMO;

// The terminal's own colours, which the program cannot know: a dark theme
// (light grey on black) and a light one (black on white).
struct Theme {
  const char* Name;
  int Fg;
  int Bg;
};
constexpr Theme Dark{"dark", 7, 0};
constexpr Theme Light{"light", 0, 15};

// The colours a cell shows in: foreground and background.
std::pair<int, int> Seen(const ModelPen& pen, const Theme& theme) {
  int fg = pen.Fg < 0 ? theme.Fg : pen.Fg;
  int bg = pen.Bg < 0 ? theme.Bg : pen.Bg;
  if (pen.Reverse) std::swap(fg, bg);
  return {fg, bg};
}

// Each cell of the PC screen looks the same on both themes (a blank by its
// background alone); what differs is reported by its place.
std::string Differences(const ModelTerminal& model) {
  std::string report;
  for (int row = 0; row < model.Rows(); ++row) {
    for (int column = 0; column < model.Columns(); ++column) {
      const ModelCell& cell = model.At(row, column);
      auto dark = Seen(cell.Pen, Dark), light = Seen(cell.Pen, Light);
      if (cell.Glyph == U' ') dark.first = light.first = 0;
      if (dark != light && report.size() < 400) {
        report += "cell " + std::to_string(row) + "," + std::to_string(column) + ": " +
                  std::to_string(dark.first) + " on " + std::to_string(dark.second) + " dark, " +
                  std::to_string(light.first) + " on " + std::to_string(light.second) + " light\n";
      }
    }
  }
  return report;
}

TEST(Tour, MonochromeLooksLikeTheAdapterOnLightAndDarkTerminals) {
  PtySession session({Demo, "--mono"});
  ASSERT_TRUE(session.WaitFor("Press Enter to begin, Esc to leave:"));
  session.Pump(100);
  const ModelTerminal& model = session.Model();
  EXPECT_EQ(Differences(model), "") << session.Screen();
  // Light on black: the screen, the shadow right of the main window, and
  // the window itself in reverse, black on light grey.
  for (const Theme& theme : {Dark, Light}) {
    SCOPED_TRACE(theme.Name);
    EXPECT_EQ(Seen(model.At(0, 0).Pen, theme).second, 0) << "the screen";
    EXPECT_EQ(Seen(model.At(5, 77).Pen, theme).second, 0) << "the shadow";
    ASSERT_EQ(model.At(2, 5).Glyph, U't');  // of "textwin: framed, ..."
    EXPECT_EQ(Seen(model.At(2, 5).Pen, theme), std::make_pair(0, 7)) << "the window";
  }
  session.Type("\r");
  ASSERT_TRUE(session.WaitFor("Enter moves on, Esc cancels."));
  session.Pump(100);
  EXPECT_EQ(Differences(model), "") << session.Screen();
  session.Signal(SIGTERM);
  int status = 0;
  ASSERT_TRUE(session.WaitExit(status));
}

// Keys typed while the cascade closes, or while the toolkit's report of a
// tenth window pauses before the program ends, and any the tour never read,
// are dropped when the terminal is given back: none is left for the shell.
TEST(Tour, KeysTypedDuringTheCascadeNeverReachTheNextProgram) {
  struct Case {
    const char* what;
    const char* key;  // in the cascade
    int exitStatus;
  };
  const Case cases[] = {{"the nine closing", "\r", 0}, {"a tenth window's report", "t", 9}};
  for (const Case& c : cases) {
    PtySession session({Demo});
    ASSERT_TRUE(session.WaitFor("Press Enter to begin, Esc to leave:")) << c.what;
    session.Type("\r");
    ASSERT_TRUE(session.WaitFor("Enter moves on, Esc cancels.")) << c.what;
    session.Type("\x1b");
    ASSERT_TRUE(session.WaitFor("You cancelled the form with Esc")) << c.what;
    session.Type("x");
    ASSERT_TRUE(session.WaitFor("Nine windows are open")) << c.what;
    session.Type(c.key);
    session.Pump(100);
    session.Type("\r\r\r\r");
    int status = 0;
    ASSERT_TRUE(session.WaitExit(status)) << c.what;
    EXPECT_EQ(PtySession::ShellStatus(status), c.exitStatus) << c.what;
    EXPECT_EQ(session.UnreadInput(), 0) << c.what;
  }
}

// Where the locale has no arrows, the field's keys say "<-" and "->".
TEST(Tour, TheKeysRowSpellsTheArrowsWhereTheLocaleHasNone) {
  struct Case {
    const char* locale;
    const char* row;
  };
  const Case cases[] = {
      {"LC_ALL=C", "Enter next  Esc cancel  <- -> Home End  Ctrl+<- -> word  Bksp Del  ^Y clear"},
      {"LC_ALL=C.UTF-8",
       "Enter next  Esc cancel  \u2190\u2192 Home End move  Ctrl+\u2190\u2192 word"},
  };
  for (const Case& c : cases) {
    SessionOptions options;
    options.Environment = {c.locale};
    PtySession session({Demo}, options);
    ASSERT_TRUE(session.WaitFor("Press Enter to begin, Esc to leave:")) << c.locale;
    session.Type("\r");
    EXPECT_TRUE(session.WaitFor(c.row)) << c.locale << "\n" << session.Screen();
    session.Signal(SIGTERM);
    int status = 0;
    ASSERT_TRUE(session.WaitExit(status)) << c.locale;
  }
}

}  // namespace
}  // namespace textwin::testing
