// The terminal programs on a pseudo-terminal, attacked as a user or a
// script can: signals, stops, hang-ups, pastes, split keys, odd terminals,
// closed descriptors. Each test asserts on what the user sees: the screen,
// the terminal's modes, the exit status, the output.
#include <gtest/gtest.h>

#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "pty_files.h"
#include "pty_session.h"
#include "terminal_given_back.h"

namespace textwin::testing {
namespace {

const std::string Prompt = TEXTWIN_PROMPT;
const std::string Demo = TEXTWIN_DEMO;
const std::string Scenario = TEXTWIN_SCENARIO;
const char PromptHint[] = "Enter accepts, Esc cancels.";

// Every signal whose default action ends the program gives the terminal
// back first, and the program still ends of that signal.
TEST(FrontEnd, EverySignalThatEndsTheProgramGivesTheTerminalBack) {
  const int signals[] = {SIGHUP,    SIGINT,   SIGQUIT,      SIGILL,    SIGTRAP, SIGABRT, SIGBUS,
                         SIGFPE,    SIGUSR1,  SIGSEGV,      SIGUSR2,   SIGPIPE, SIGALRM, SIGTERM,
                         SIGSTKFLT, SIGXCPU,  SIGXFSZ,      SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,
                         SIGSYS,    SIGRTMIN, SIGRTMIN + 5, SIGRTMAX};
  for (const int signal : signals) {
    const std::string what = std::string("signal ") + std::to_string(signal);
    PtySession session({Prompt});
    ASSERT_TRUE(session.WaitFor(PromptHint)) << what;
    session.Signal(signal);
    int status = 0;
    ASSERT_TRUE(session.WaitExit(status)) << what;
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << what << ": " << status;
    ExpectTerminalGivenBack(session, what);
  }
}

// Stopped by SIGSTOP, which no program can catch, the terminal is left as
// it was; the shell then puts its own modes back. On SIGCONT the program
// takes the terminal again and redraws.
TEST(FrontEnd, ContinuedAfterAnUncatchableStopTakesTheTerminalAgain) {
  const std::string out = TempFile("stop_out");
  PtySession session(Shell("exec " + Prompt + " --text ok >" + out));
  ASSERT_TRUE(session.WaitFor(PromptHint));
  const termios raw = session.Modes();
  ASSERT_FALSE(raw.c_lflag & ICANON);
  session.Signal(SIGSTOP);
  session.Pump(100);
  termios cooked = raw;
  cooked.c_lflag |= ECHO | ICANON;
  cooked.c_iflag |= ICRNL;
  cooked.c_oflag |= OPOST;
  session.SetModes(cooked);
  // ... left in the line-drawing set, which the redraw cannot take for the normal one.
  session.Model().Feed("\x1b[H\x1b[2Jthe shell's screen\x1b(0");
  session.Signal(SIGCONT);
  ASSERT_TRUE(session.WaitFor(PromptHint)) << "not redrawn\n" << session.Screen();
  for (int wait = 0; wait < 100 && (session.Modes().c_lflag & ICANON); ++wait)
    session.Pump(20);
  session.Type("\r");
  int status = 0;
  ASSERT_TRUE(session.WaitExit(status)) << "Enter did not end it";
  EXPECT_EQ(PtySession::ShellStatus(status), 0);
  EXPECT_EQ(ReadFile(out), "ok\n");
  ExpectTerminalGivenBack(session, "after Enter");
}

// The terminal closed while SIGHUP is blocked: reading gives end of input,
// and that ends the program as a hang-up would, never a busy loop.
TEST(FrontEnd, EndOfInputEndsTheProgramAsAHangUp) {
  struct Case {
    const char* what;
    const char* trap;
    bool block;
  } cases[] = {
      {"SIGHUP as it comes", "", false},
      {"SIGHUP blocked", "", true},
      {"SIGHUP ignored (nohup)", "trap '' HUP; ", false},
  };
  for (const Case& c : cases) {
    SessionOptions options;
    options.BlockHangup = c.block;
    PtySession session(Shell(std::string(c.trap) + "exec " + Prompt), options);
    ASSERT_TRUE(session.WaitFor(PromptHint)) << c.what;
    session.HangUp();
    int status = 0;
    ASSERT_TRUE(session.WaitExit(status)) << c.what << ": still running after the hang-up";
    EXPECT_EQ(PtySession::ShellStatus(status), 128 + SIGHUP) << c.what;
  }
}

// A signal the program was started with ignored (trap '' INT, nohup) stays
// ignored: the program goes on as the user asked, and ends on Enter.
TEST(FrontEnd, ASignalInheritedAsIgnoredStaysIgnored) {
  struct Case {
    const char* trap;
    int signal;
  } cases[] = {{"trap '' INT", SIGINT}, {"trap '' HUP", SIGHUP}, {"trap '' TERM", SIGTERM}};
  for (const Case& c : cases) {
    const std::string out = TempFile("ignored_out");
    PtySession session(Shell(std::string(c.trap) + "; exec " + Prompt + " --text ok >" + out));
    ASSERT_TRUE(session.WaitFor(PromptHint)) << c.trap;
    session.Signal(c.signal);
    session.Pump(200);
    EXPECT_TRUE(session.WaitFor(PromptHint, 1000)) << c.trap << "\n" << session.Screen();
    session.Type("\r");
    int status = 0;
    ASSERT_TRUE(session.WaitExit(status)) << c.trap;
    EXPECT_EQ(PtySession::ShellStatus(status), 0) << c.trap;
    EXPECT_EQ(ReadFile(out), "ok\n") << c.trap;
  }
}

// A sequence that never finishes is dropped once the input goes quiet, and
// what is typed after the pause arrives whole.
TEST(FrontEnd, AnUnfinishedSequenceIsDroppedAndWhatFollowsIsRead) {
  const std::string out = TempFile("unfinished_out");
  SessionOptions options;
  options.Environment = {"ESCDELAY=50"};
  PtySession session(Shell("exec " + Prompt + " >" + out), options);
  ASSERT_TRUE(session.WaitFor(PromptHint));
  session.Type("\x1b[" + std::string(40, '4'));
  session.Pump(400);
  session.Type("final\r");
  int status = 0;
  ASSERT_TRUE(session.WaitExit(status));
  EXPECT_EQ(PtySession::ShellStatus(status), 0);
  EXPECT_EQ(ReadFile(out), "final\n");
}

// A paste longer than the field fills it, beeps once at most, and the key
// typed after it takes effect at once; so it does after a paste whose end
// never came, once the input has gone quiet.
TEST(FrontEnd, APasteLongerThanTheFieldFillsItAndBeepsOnce) {
  struct Case {
    const char* what;
    const char* end;
    int pauseMs;
  };
  // Cut off, the paste ends with half a second of silence after the beep.
  const Case cases[] = {{"a whole paste", "\x1b[201~", 0}, {"a paste cut off", "", 1200}};
  for (const Case& c : cases) {
    const std::string out = TempFile("paste_out");
    PtySession session(Shell("exec " + Prompt + " --width 30 >" + out));
    ASSERT_TRUE(session.WaitFor(PromptHint)) << c.what;
    EXPECT_TRUE(session.Model().BracketedPaste()) << c.what;
    std::string pasted;
    for (int i = 0; i < 300; ++i)
      pasted += static_cast<char>('a' + i % 26);
    session.Type("\x1b[200~" + pasted + c.end);
    session.Pump(c.pauseMs);
    session.Type("\r");
    int status = 0;
    ASSERT_TRUE(session.WaitExit(status, 5000))
        << c.what << ": Enter after the paste did not end it";
    EXPECT_EQ(PtySession::ShellStatus(status), 0) << c.what;
    EXPECT_EQ(ReadFile(out), pasted.substr(0, 30) + "\n") << c.what;
    EXPECT_LE(session.Model().Bells(), 1) << c.what;
    ExpectTerminalGivenBack(session, c.what);
  }
}

// An arrow key whose bytes come apart, as over a network: the Esc delay,
// ESCDELAY or the default, decides whether it is still the arrow.
TEST(FrontEnd, AKeySplitAcrossReadsWithinTheEscDelayIsTheKey) {
  struct Case {
    const char* environment;
    int gapMs;
    int status;
    const char* output;
  };
  const Case cases[] = {
      {"", 20, 0, "abXc\n"},
      {"", 60, 0, "abXc\n"},
      {"ESCDELAY=400", 250, 0, "abXc\n"},
      {"ESCDELAY=10", 400, 1, ""},  // Esc, then [D typed: cancelled
      {"ESCDELAY=junk", 60, 0, "abXc\n"},
      {"ESCDELAY=0", 60, 0, "abXc\n"},  // no delay at all is not a delay: the default
  };
  for (const Case& c : cases) {
    const std::string what = std::string(c.environment) + " gap " + std::to_string(c.gapMs);
    const std::string out = TempFile("split_out");
    SessionOptions options;
    if (*c.environment != '\0') options.Environment = {c.environment};
    PtySession session(Shell("exec " + Prompt + " >" + out), options);
    ASSERT_TRUE(session.WaitFor(PromptHint)) << what;
    session.Type("abc\x1b");
    session.Pump(c.gapMs);
    session.Type("[DX\r");
    int status = 0;
    ASSERT_TRUE(session.WaitExit(status)) << what;
    EXPECT_EQ(PtySession::ShellStatus(status), c.status) << what;
    EXPECT_EQ(ReadFile(out), c.output) << what;
  }
}

// prompt --rows 50 on a 50-row terminal: a PC screen of 50 rows, filling
// the terminal from its first row to its last (25 would be centred, the
// rows above and below it left to the terminal), its window in the middle.
TEST(FrontEnd, PromptOnFiftyRowsCentresItsWindowThere) {
  const std::string out = TempFile("rows_out");
  SessionOptions options;
  options.Rows = 50;
  PtySession session(Shell("exec " + Prompt + " --rows 50 --title Name >" + out), options);
  ASSERT_TRUE(session.WaitFor(PromptHint));
  const std::string screen = session.Screen();
  const size_t at = screen.find(PromptHint);
  const long row = std::count(screen.begin(), screen.begin() + static_cast<long>(at), '\n') + 1;
  EXPECT_GE(row, 24) << screen;
  EXPECT_LE(row, 28) << screen;
  const ModelPen inside = session.Model().At(25, 0).Pen;
  EXPECT_NE(inside.Bg, -1) << "the PC screen's own background, not the terminal's";
  EXPECT_EQ(session.Model().At(0, 0).Pen, inside);
  EXPECT_EQ(session.Model().At(49, 0).Pen, inside);
  session.Type("ada\r");
  int status = 0;
  ASSERT_TRUE(session.WaitExit(status));
  EXPECT_EQ(PtySession::ShellStatus(status), 0);
  EXPECT_EQ(ReadFile(out), "ada\n");
}

// With standard output or error closed, the terminal's own descriptor must
// not take its place: what the program writes there never lands on the
// screen.
TEST(FrontEnd, TheTerminalsDescriptorNeverTakesAStandardOnesPlace) {
  struct Case {
    std::string command;
    const char* typed;
    const char* unseen;
  };
  const Case cases[] = {
      {"exec " + Prompt + " --text secret >&-", "\r", "secret"},
      {"exec " + Scenario + " misuse 2>&-", "", "exit code 9"},
  };
  for (const Case& c : cases) {
    PtySession session(Shell(c.command));
    session.Pump(300);
    session.Type(c.typed);
    int status = 0;
    ASSERT_TRUE(session.WaitExit(status)) << c.command;
    EXPECT_EQ(session.Screen().find(c.unseen), std::string::npos) << c.command << session.Screen();
    ExpectTerminalGivenBack(session, c.command);
  }
}

// Terminals that cannot address the cursor or clear are refused as unknown
// ones are: a message, exit status 2, nothing drawn.
TEST(FrontEnd, TerminalsThatCannotShowAScreenAreRefused) {
  struct Case {
    const char* term;
    const char* message;
  };
  const Case cases[] = {
      {"dumb", "cannot move the cursor or clear the screen"},
      {"no-such-terminal", "has no terminfo description"},
  };
  for (const Case& c : cases) {
    for (const std::string& program : {Prompt, Demo}) {
      const std::string err = TempFile("refused_err");
      SessionOptions options;
      options.Term = c.term;
      PtySession session(Shell("exec " + program + " 2>" + err), options);
      int status = 0;
      ASSERT_TRUE(session.WaitExit(status)) << c.term;
      EXPECT_EQ(PtySession::ShellStatus(status), 2) << c.term;
      EXPECT_NE(ReadFile(err).find(c.message), std::string::npos) << ReadFile(err);
      EXPECT_EQ(session.Output(), "") << c.term;
    }
  }
}

// On the way out the shell's screen comes back where the terminal has an
// alternate screen; where it has none (the Linux console) the program drew
// over it, and clears it.
TEST(FrontEnd, TheShellsScreenComesBackOnlyFromAnAlternateScreen) {
  struct Case {
    const char* term;
    bool shellsScreenBack;
  };
  const Case cases[] = {{"xterm-256color", true}, {"tmux-256color", true}, {"linux", false}};
  for (const Case& c : cases) {
    SessionOptions options;
    options.Term = c.term;
    PtySession session({Prompt}, options);
    session.Model().Feed("$ the shell's screen");
    ASSERT_TRUE(session.WaitFor(PromptHint)) << c.term;
    session.Type("\x1b");
    int status = 0;
    ASSERT_TRUE(session.WaitExit(status)) << c.term;
    EXPECT_EQ(PtySession::ShellStatus(status), 1) << c.term;
    EXPECT_EQ(session.Screen().find("the shell's screen") != std::string::npos, c.shellsScreenBack)
        << c.term << "\n"
        << session.Screen();
    EXPECT_EQ(session.Screen().find(PromptHint), std::string::npos) << c.term;
    EXPECT_TRUE(session.Model().Faults.empty()) << c.term << ": " << session.Model().Faults.front();
  }
}

// The toolkit's fatal exit: its report stays readable after the terminal
// is given back, on standard error.
TEST(FrontEnd, TheFatalReportOutlivesTheScreen) {
  const std::string err = TempFile("fatal_err");
  PtySession session(Shell("exec " + Scenario + " misuse 2>" + err));
  int status = 0;
  ASSERT_TRUE(session.WaitExit(status));
  EXPECT_EQ(PtySession::ShellStatus(status), 9);
  EXPECT_NE(ReadFile(err).find("OpenWindow virhe. OpenWindowInd = 10"), std::string::npos)
      << ReadFile(err);
  ExpectTerminalGivenBack(session, "after the fatal exit");
}

// The terminal is probed only once the program has sat waiting for a key,
// after its first frame; what the probe wrote over is put back at once,
// and an answer that comes late still counts: later frames repeat wide
// glyphs (the frame's double lines) through the terminal's repeat.
TEST(FrontEnd, ALateAnswerToTheProbeStillCounts) {
  SessionOptions options;
  options.AnswersReports = false;
  PtySession session({Prompt, "--title", "Name"}, options);
  ASSERT_TRUE(session.WaitFor(PromptHint));
  session.Pump(500);  // the probe goes out, its answer held back
  ASSERT_NE(session.Output().find("\x1b[6n"), std::string::npos) << "no probe";
  // What shows after the probe: the top row and the cursor, to be compared
  // with a redraw of the whole screen.
  std::vector<ModelCell> topRow;
  for (int column = 0; column < 80; ++column)
    topRow.push_back(session.Model().At(0, column));
  const int cursorRow = session.Model().CursorRow(), cursorColumn = session.Model().CursorColumn();
  session.SendHeldAnswers();
  session.Pump(200);
  const size_t before = session.Output().size();
  session.Resize(25, 80);  // everything drawn again
  ASSERT_TRUE(session.WaitFor(PromptHint));
  session.Pump(200);
  for (int column = 0; column < 80; ++column) {
    // A blank shows only its background.
    const ModelCell& drawn = session.Model().At(0, column);
    const ModelCell& probed = topRow[column];
    EXPECT_TRUE(drawn.Glyph == probed.Glyph &&
                (drawn.Glyph == U' ' ? drawn.Pen.Bg == probed.Pen.Bg : drawn.Pen == probed.Pen))
        << "column " << column;
  }
  EXPECT_EQ(session.Model().CursorRow(), cursorRow);
  EXPECT_EQ(session.Model().CursorColumn(), cursorColumn);
  const std::string redraw = session.Output().substr(before);
  EXPECT_TRUE(std::regex_search(redraw, std::regex("\xe2\x95\x90\x1b\\[[0-9]+b")))
      << "no repeat of the double line";
  session.Type("\x1b");
  int status = 0;
  ASSERT_TRUE(session.WaitExit(status));
  EXPECT_EQ(PtySession::ShellStatus(status), 1);
}

// No answer to the probe is ever left behind for the shell to read as
// typing: a program that never reads a key, or reads keys typed before it
// waited long, never asks; one that waited asks, and takes the answer.
TEST(FrontEnd, TheProbesAnswerIsNeverLeftForTheShell) {
  struct Case {
    std::vector<std::string> argv;
    std::string keys;
    int idleMs;  // how long the program waits before the keys come
    // Whether it asks: keys typed at once come before the probe would, but
    // for a test held up on a loaded machine.
    enum { No, Yes, Either } probes;
  } const cases[] = {
      {{Scenario, "open-close"}, "", 0, Case::No},
      {{Prompt}, "ok\r", 0, Case::Either},
      {{Prompt}, "ok\r", 500, Case::Yes},
  };
  for (const Case& c : cases) {
    const std::string what = c.argv[0] + " after " + std::to_string(c.idleMs) + " ms";
    PtySession session(c.argv);
    if (!c.keys.empty()) {
      ASSERT_TRUE(session.WaitFor(PromptHint)) << what;
      session.Pump(c.idleMs);
      session.Type(c.keys);
    }
    int status = 0;
    ASSERT_TRUE(session.WaitExit(status)) << what;
    EXPECT_EQ(PtySession::ShellStatus(status), 0) << what;
    const bool asked = session.Output().find("\x1b[6n") != std::string::npos;
    if (c.probes != Case::Either) {
      EXPECT_EQ(asked, c.probes == Case::Yes) << what;
    }
    EXPECT_EQ(session.UnreadInput(), 0) << what;
  }
}

// A terminal larger than the PC screen shows it in its middle, on the
// screen's background.
TEST(FrontEnd, TheScreenIsCentredOnALargerTerminal) {
  SessionOptions options;
  options.Rows = 31;
  options.Columns = 100;
  PtySession session({Demo}, options);
  ASSERT_TRUE(session.WaitFor("Press Enter to begin"));
  // The main window's corner is at row 2, column 4 of the screen; the
  // screen starts at row 3, column 10 of the terminal.
  const ModelTerminal& model = session.Model();
  EXPECT_EQ(model.At(3 + 1, 10 + 3).Glyph, U'\u2554') << session.Screen();
  EXPECT_EQ(model.At(3, 10).Pen.Bg, 4);  // the blue desktop
  // Around it the desktop's colour, as the screen's corner shows it.
  for (const auto& [row, column] : {std::pair{0, 0}, {2, 10}, {3, 9}, {3, 90}, {28, 50}, {30, 99}})
    EXPECT_EQ(model.At(row, column).Pen.Bg, 4) << row << "," << column;
  session.Type("\x1b");
  int status = 0;
  ASSERT_TRUE(session.WaitExit(status));
  EXPECT_EQ(PtySession::ShellStatus(status), 0);
}

// A huge terminal needs no more than one of the screen's size: the program
// runs within an address space far smaller than the terminal's cells.
TEST(FrontEnd, AHugeTerminalCostsNoMoreThanTheScreen) {
#ifdef TEXTWIN_SANITIZED
  GTEST_SKIP() << "the sanitizers' shadow memory needs more address space than the limit";
#endif
  const std::string out = TempFile("huge_out");
  SessionOptions options;
  options.Rows = 3000;
  options.Columns = 6000;
  options.Model = false;
  options.AnswersReports = false;
  options.AddressSpaceLimit = 256L << 20;
  PtySession session(Shell("exec " + Prompt + " --text ok >" + out), options);
  ASSERT_TRUE(session.WaitFor(PromptHint));
  session.Type("\r");
  int status = 0;
  ASSERT_TRUE(session.WaitExit(status));
  EXPECT_EQ(PtySession::ShellStatus(status), 0);
  EXPECT_EQ(ReadFile(out), "ok\n");
}

}  // namespace
}  // namespace textwin::testing
