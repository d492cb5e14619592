// The terminal programs on a pseudo-terminal in each character set: the
// locale's, and single lines through the terminal's line-drawing set where
// it honours it in UTF-8. Each test asserts on what the user sees, and that
// the terminal is given back in its normal set.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "pty_session.h"
#include "terminal_given_back.h"

namespace textwin::testing {
namespace {

const std::string Demo = TEXTWIN_DEMO;

// Outside UTF-8 the frames are drawn in the terminal's line-drawing set and
// the text in the locale's own set, and typed bytes are read in it: in a C
// locale ASCII only, in a Latin-1 one a umlaut typed is a umlaut.
TEST(FrontEnd, FramesAndTextFollowTheLocalesCharacterSet) {
  const std::string locales = ::testing::TempDir() + "front_end_locales";
  const std::string made = "mkdir -p " + locales + " && localedef -i en_US -f ISO-8859-1 " +
                           locales + "/en_US.ISO-8859-1 2>/dev/null";
  ASSERT_EQ(std::system(made.c_str()), 0) << "localedef could not make a Latin-1 locale";
  struct Case {
    std::vector<std::string> environment;
    bool latin1;
    const char* typed;
    const char* field;
  };
  const Case cases[] = {
      {{"LC_ALL=C"}, false, "\xe4x", "[X"},  // the umlaut dropped, the x capitalised
      {{"LC_ALL=en_US.ISO-8859-1", "LOCPATH=" + locales}, true, "\xe4x", "[\u00E4x"},
  };
  for (const Case& c : cases) {
    SessionOptions options;
    options.Environment = c.environment;
    PtySession session({Demo}, options);
    session.Model().Latin1 = c.latin1;
    ASSERT_TRUE(session.WaitFor("Press Enter to begin")) << c.environment[0];
    // The main window's corner, double on the PC, single in the line-drawing set.
    EXPECT_EQ(session.Model().At(1, 3).Glyph, U'\u250C') << c.environment[0];
    EXPECT_EQ(session.Model().At(1, 4).Glyph, U'\u2500') << c.environment[0];
    session.Type("\r");
    ASSERT_TRUE(session.WaitFor("Enter moves on")) << c.environment[0];
    session.Type(c.typed);
    EXPECT_TRUE(session.WaitFor(c.field)) << c.environment[0] << session.Screen();
    EXPECT_TRUE(session.Model().Faults.empty()) << session.Model().Faults.front();
  }
}

// In UTF-8 the single lines go through the line-drawing set, one byte each,
// where the terminal honours that set there (on a VT100, G1 shifted in,
// once made that set); on one whose terminfo says it does not (U8#1: the
// Linux console, tmux), or with NCURSES_NO_UTF8_ACS=1, they go as UTF-8.
// Either way every cell shows what it would in UTF-8 alone, and the
// terminal is left in its normal set at the end.
TEST(FrontEnd, SingleLinesGoThroughTheLineDrawingSetWhereTheTerminalHonoursIt) {
  struct Case {
    const char* term;
    std::vector<std::string> environment;
    bool lineDrawing;
    bool eightColours;  // bright colours shown its own way
  };
  const Case cases[] = {
      {"xterm-256color", {}, true, false},
      {"xterm-256color", {"NCURSES_NO_UTF8_ACS=0"}, true, false},
      {"xterm-256color", {"NCURSES_NO_UTF8_ACS=1"}, false, false},
      {"vt100", {}, true, true},  // the set shifted in (^N), once made the line-drawing one
      {"linux", {}, false, true},
      {"tmux-256color", {}, false, false},
  };
  // The screens of the first case, which every other shows too.
  std::vector<std::vector<ModelCell>> expected;
  for (const Case& c : cases) {
    const std::string what =
        std::string(c.term) + (c.environment.empty() ? "" : " " + c.environment[0]);
    SessionOptions options;
    options.Term = c.term;
    options.Environment = c.environment;
    PtySession session({Demo}, options);
    std::vector<std::vector<ModelCell>> screens;
    // Each screen of the tour, and the key that moves on: at the last, T
    // tries a tenth window, and the program ends with exit code 9.
    const std::pair<const char*, const char*> tour[] = {{"Press Enter to begin", "\r"},
                                                        {"Enter moves on", "\x1b"},
                                                        {"for the cascade", "x"},
                                                        {"Nine windows are open", "T"}};
    for (const auto& [text, key] : tour) {
      ASSERT_TRUE(session.WaitFor(text)) << what << "\n" << session.Screen();
      std::vector<ModelCell> cells;
      for (int row = 0; row < session.Model().Rows(); ++row) {
        for (int column = 0; column < session.Model().Columns(); ++column)
          cells.push_back(session.Model().At(row, column));
      }
      screens.push_back(cells);
      session.Type(key);
    }
    int status = 0;
    ASSERT_TRUE(session.WaitExit(status)) << what << "\n" << session.Screen();
    EXPECT_EQ(PtySession::ShellStatus(status), 9) << what;
    EXPECT_FALSE(session.Model().InLineDrawingSet()) << what;
    EXPECT_TRUE(session.Model().Faults.empty()) << what << ": " << session.Model().Faults.front();
    const std::string& out = session.Output();
    const bool entersSet =
        out.find("\x1b(0") != std::string::npos || out.find('\x0e') != std::string::npos;
    EXPECT_EQ(entersSet, c.lineDrawing) << what;
    // A horizontal single line in UTF-8.
    EXPECT_EQ(out.find("\u2500") == std::string::npos, c.lineDrawing) << what;
    // The main window's corner, single behind the form.
    EXPECT_EQ(screens[1][1 * session.Model().Columns() + 3].Glyph, U'\u250C') << what;
    if (expected.empty()) {
      expected = screens;
      continue;
    }
    for (size_t screen = 0; screen < screens.size(); ++screen) {
      for (size_t cell = 0; cell < screens[screen].size(); ++cell) {
        const ModelCell& is = screens[screen][cell];
        const ModelCell& was = expected[screen][cell];
        // A blank shows only its background.
        const bool blank = is.Glyph == U' ' && was.Glyph == U' ' && !is.Pen.Underline &&
                           !is.Pen.Reverse && !was.Pen.Underline && !was.Pen.Reverse;
        EXPECT_TRUE(is.Glyph == was.Glyph &&
                    (c.eightColours || (blank ? is.Pen.Bg == was.Pen.Bg : is.Pen == was.Pen)))
            << what << ": screen " << screen << ", row " << cell / 80 << ", column " << cell % 80;
      }
    }
  }
}

// Stopped, continued and ended while the frames have left the terminal in
// its line-drawing set (the tour's screen before the cascade ends so on
// xterm): the redraw on continuing shows the screen as it was, and the way
// out gives the terminal back in its normal set.
TEST(FrontEnd, ARedrawAndTheWayOutFromTheLineDrawingSet) {
  PtySession session({Demo});
  ASSERT_TRUE(session.WaitFor("Press Enter to begin"));
  session.Type("\r");
  ASSERT_TRUE(session.WaitFor("Enter moves on"));
  session.Type("\x1b");
  ASSERT_TRUE(session.WaitFor("for the cascade"));
  const std::string screen = session.Screen();
  session.Signal(SIGSTOP);
  session.Pump(100);
  session.Model().Feed("\x1b[H\x1b[2J");  // the set as the frames left it
  session.Signal(SIGCONT);
  session.Pump(300);
  EXPECT_EQ(session.Screen(), screen) << "continued";
  session.Signal(SIGTERM);
  int status = 0;
  ASSERT_TRUE(session.WaitExit(status));
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  ExpectTerminalGivenBack(session, "ended");
  EXPECT_TRUE(session.Model().Faults.empty()) << session.Model().Faults.front();
}

}  // namespace
}  // namespace textwin::testing
