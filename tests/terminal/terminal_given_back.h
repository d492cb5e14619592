// What every way out of a terminal program must leave: the terminal as the
// shell had it. Shared by the pty tests.
#pragma once

#include <gtest/gtest.h>

#include <termios.h>

#include <string>

#include "pty_session.h"

namespace textwin::testing {

// The terminal as the shell had it: echo, line editing, output processing,
// and the screen it showed, no program's modes left on.
inline void ExpectTerminalGivenBack(PtySession& session, const std::string& what) {
  const termios modes = session.Modes();
  EXPECT_TRUE(modes.c_lflag & ECHO) << what;
  EXPECT_TRUE(modes.c_lflag & ICANON) << what;
  EXPECT_TRUE(modes.c_oflag & OPOST) << what;
  EXPECT_TRUE(modes.c_iflag & ICRNL) << what;
  EXPECT_FALSE(session.Model().AlternateScreen()) << what;
  EXPECT_FALSE(session.Model().KeypadMode()) << what;
  EXPECT_FALSE(session.Model().BracketedPaste()) << what;
  EXPECT_TRUE(session.Model().CursorVisible()) << what;
  EXPECT_FALSE(session.Model().InLineDrawingSet()) << what;
}

}  // namespace textwin::testing
