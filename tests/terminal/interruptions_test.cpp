// Input cut off in the middle: a paste whose rest the shell read while the
// program was stopped, and a terminal closed while a program reads its
// standard input with SIGHUP ignored or blocked. Each ends as a user
// expects: the next key is read, the program ends as a hang-up ends it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "pty_files.h"
#include "pty_session.h"
#include "terminal_given_back.h"

namespace textwin::testing {
namespace {

const std::string Prompt = TEXTWIN_PROMPT;
const std::string Twdialog = TEXTWIN_TWDIALOG;
const char PromptHint[] = "Enter accepts, Esc cancels.";

// A paste the full field refused, then Ctrl+Z, which flushes the rest of
// it, end mark and all; or a stop by SIGSTOP while the shell reads that
// rest. Taken again, the program reads the next key at once.
TEST(Interruptions, APasteCutByAStopEndsThere) {
  struct Case {
    const char* what;
    bool ctrlZ;
  } cases[] = {{"Ctrl+Z", true}, {"SIGSTOP, the shell reading", false}};
  for (const Case& c : cases) {
    const std::string out = TempFile("paste_out");
    PtySession session(Shell("exec " + Prompt + " --width 5 >" + out));
    ASSERT_TRUE(session.WaitFor(PromptHint)) << c.what;
    std::string pasted;
    for (int i = 0; i < 500; ++i)
      pasted += static_cast<char>('a' + i % 26);
    session.Type("\x1b[200~" + pasted + "\x1b[201~");
    // The field full, the program beeps: stopped then, the paste half read.
    ASSERT_TRUE(session.WaitFor("[abcde]")) << c.what << "\n" << session.Screen();
    if (c.ctrlZ) {
      // (The test's pty has no job control: the stop itself is skipped,
      // the terminal given back and taken again all the same.)
      session.Type("\x1a");
    } else {
      session.Signal(SIGSTOP);
      session.Pump(100);
      session.DiscardInput();
      session.Signal(SIGCONT);
    }
    session.Pump(300);
    session.Type("\r");
    int status = 0;
    ASSERT_TRUE(session.WaitExit(status, 3000)) << c.what << ": Enter did not end the field";
    EXPECT_EQ(PtySession::ShellStatus(status), 0) << c.what;
    EXPECT_EQ(ReadFile(out), "abcde\n") << c.what;
    ExpectTerminalGivenBack(session, c.what);
  }
}

// A gauge reading a pipe that stays open, the terminal closed: it ends as
// the hang-up ends the other boxes, 129, with SIGHUP ignored or blocked.
TEST(Interruptions, AGaugeEndsAtTheTerminalsHangUpWhateverSighupsDisposition) {
  struct Case {
    const char* what;
    const char* trap;
    bool block;
  } cases[] = {
      {"SIGHUP ignored", "trap '' HUP; ", false},
      {"SIGHUP blocked", "", true},
  };
  for (const Case& c : cases) {
    const std::string fifo = TempFile("gauge_fifo");
    unlink(fifo.c_str());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const int writer = open(fifo.c_str(), O_RDWR);  // never ends the input
    SessionOptions options;
    options.BlockHangup = c.block;
    PtySession session(
        Shell(std::string(c.trap) + "exec " + Twdialog + " --gauge Working 8 40 5 <" + fifo),
        options);
    ASSERT_TRUE(session.WaitFor("Working")) << c.what << "\n" << session.Screen();
    ASSERT_EQ(write(writer, "40\n", 3), 3);
    ASSERT_TRUE(session.WaitFor("40%")) << c.what << "\n" << session.Screen();
    session.HangUp();
    int status = 0;
    EXPECT_TRUE(session.WaitExit(status, 3000)) << c.what << ": still running after the hang-up";
    EXPECT_EQ(PtySession::ShellStatus(status), 128 + SIGHUP) << c.what;
    close(writer);
    unlink(fifo.c_str());
  }
}

}  // namespace
}  // namespace textwin::testing
