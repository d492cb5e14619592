// Pastes and held keys on terminals that do not bracket a paste (screen,
// screen-256color as tmux sets it, the Linux console) and on one that does
// while the paste comes unbracketed: 300 characters pasted into a field of
// 30, or a key held for three seconds into a field of 5, then Enter. The
// field ends at once, with at most a beep or two, and a key typed after the
// paste still counts.
#include <gtest/gtest.h>

#include <unistd.h>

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
const char PromptHint[] = "Enter accepts, Esc cancels.";

std::string Alphabet(int length) {
  std::string text;
  for (int i = 0; i < length; ++i)
    text += static_cast<char>('a' + i % 26);
  return text;
}

TEST(Pastes, APasteOrAHeldKeyThenEnterEndsTheFieldAtOnce) {
  struct Kind {
    const char* what;
    int width;
    std::string typed;
    int gapMs;  // between the keys: 0 for a paste, in one write
  } kinds[] = {
      {"300 characters pasted", 30, Alphabet(300), 0},
      {"a key held 3 s at 30 a second", 5, std::string(90, 'x'), 33},
  };
  for (const char* term : {"screen-256color", "linux", "xterm-256color"}) {
    for (const Kind& kind : kinds) {
      const std::string what = std::string(term) + ", " + kind.what;
      const std::string out = TempFile("out");
      SessionOptions options;
      options.Term = term;
      PtySession session(
          Shell("exec " + Prompt + " --width " + std::to_string(kind.width) + " >" + out), options);
      ASSERT_TRUE(session.WaitFor(PromptHint)) << what;
      if (kind.gapMs == 0) {
        session.Type(kind.typed);
      } else {
        for (const char key : kind.typed) {
          session.Type(std::string(1, key));
          session.Pump(kind.gapMs);
        }
      }
      // Typed after the paste, as a user does: a change and Enter.
      session.Pump(200);
      session.Type("\x7f");
      session.Pump(100);
      session.Type("Z\r");
      int status = 0;
      // The field's end is timed against a loaded machine's worst, far below
      // the minute a beep for each refused key took.
      ASSERT_TRUE(session.WaitExit(status, 6000)) << what << ": the field did not end";
      EXPECT_EQ(PtySession::ShellStatus(status), 0) << what;
      EXPECT_EQ(ReadFile(out), kind.typed.substr(0, kind.width - 1) + "Z\n") << what;
      EXPECT_LE(session.Model().Bells(), 3) << what;
      ExpectTerminalGivenBack(session, what);
    }
  }
}

}  // namespace
}  // namespace textwin::testing
