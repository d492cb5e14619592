// Strict mode: each misuse a host author is likely to make ends the test
// with a message that names the call, before the call writes past the
// screen; with strict mode off the machine lets the same calls through, as
// a real PC does.
#include <gtest/gtest.h>

#include <string>

#include <textwin/pc/pc.h>
#include <textwin/testing.h>
#include <textwin/textwin.h>

namespace textwin {
namespace {

using testing::Failure;
using testing::Pc;

// The expected messages print these colours as "0, 3", so a change to the default ColourScheme
// would break the OpenWindow texts below.
uint8_t WindowFg() { return ColourScheme[WindowTextSlot]; }
uint8_t WindowBg() { return ColourScheme[WindowBackgroundSlot]; }

// The message the host's run ended with, or "" when it ran cleanly.
std::string MisuseOf(void (*host)(), bool strict = true) {
  // Each call builds its own machine, so windows left open by one misuse cannot reach the next
  // case.
  Pc pc;
  pc.Strict(strict);
  try {
    // Run also returns when the host stops to wait for a key. An EditLine that slipped past its
    // check would therefore give "", and the caller's search for the message would fail.
    pc.Run(host);
  } catch (const Failure& failure) {
    return failure.what();
  }
  return "";
}

TEST(StrictMode, MisusesEndTheTestNamingTheCall) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas can capture nothing and each must set up its own
    // screen.
    void (*host)();
    const char* message;
  } cases[] = {
      {"a box below the screen",
       [] {
         InitScreen();
         OpenWindow(10, 20, 50, 40, WindowFg(), WindowBg());
       },
       "OpenWindow(10, 20, 50, 40, 0, 3): the box (10, 20)-(50, 40) does not fit the 25-row "
       "screen"},
      {"right of the screen",
       [] {
         InitScreen();
         OpenWindow(60, 5, 81, 12, WindowFg(), WindowBg());
       },
       "OpenWindow(60, 5, 81, 12, 0, 3): the box (60, 5)-(81, 12) does not fit"},
      {"right before left",
       [] {
         InitScreen();
         // Sizes count both edges: 10 - 40 + 1 = -29 columns and 12 - 5 + 1 = 8 rows.
         OpenWindow(40, 5, 10, 12, WindowFg(), WindowBg());
       },
       "OpenWindow(40, 5, 10, 12, 0, 3): the box (40, 5)-(10, 12) is -29 columns by 8 rows; a "
       "window needs at least 5 by 3"},
      {"bottom above top",
       [] {
         InitScreen();
         OpenWindow(10, 12, 40, 5, WindowFg(), WindowBg());
       },
       "OpenWindow(10, 12, 40, 5, 0, 3): the box (10, 12)-(40, 5) is 31 columns by -6 rows"},
      {"too narrow for a text area",
       [] {
         InitScreen();
         // 13 - 10 + 1 = 4 columns, one short of the least width.
         OpenWindow(10, 5, 13, 12, WindowFg(), WindowBg());
       },
       "OpenWindow(10, 5, 13, 12, 0, 3): the box (10, 5)-(13, 12) is 4 columns by 8 rows"},
      {"a console window set by hand off the screen",
       [] {
         InitScreen();
         // Each word holds a zero-based column in its low byte and row in its high byte, and the
         // message adds one: 0xFFFF reads as (256, 256), 0x7469 as (0x69 + 1, 0x74 + 1) = (106,
         // 117).
         ConsoleWindow = {0xFFFF, 0x7469};
         Text text;
         uint8_t key;
         EditLine(1, 1, text, 10, 0, key);
       },
       "EditLine(1, 1, \"\", 10, 0): the console window (256, 256)-(106, 117) is not on the "
       "25-row screen"},
      {"a field wider than its row",
       [] {
         InitScreen();
         OpenWindow(10, 5, 40, 12, WindowFg(), WindowBg());
         Text text = "abc";
         uint8_t key;
         // The brackets count towards the field: 30 + 2 cells from column 2 end at column 33,
         // while the row has 38 - 12 + 1 = 27.
         EditLine(2, 1, text, 30, 0, key);
       },
       "EditLine(2, 1, \"abc\", 30, 0): the field, columns 2 to 33, is wider than its row of the "
       "console window (12, 6)-(38, 11), 27 columns"},
      {"a field below the window",
       [] {
         InitScreen();
         OpenWindow(10, 5, 40, 12, WindowFg(), WindowBg());
         Text text;
         uint8_t key;
         // Rows 6 to 11 of the screen give the window six rows, so 7 is the first one outside.
         EditLine(1, 7, text, 10, 0, key);
       },
       "EditLine(1, 7, \"\", 10, 0): row 7 is outside the console window (12, 6)-(38, 11)"},
      {"a window before the screen is set up",
       [] { OpenWindow(10, 5, 40, 12, WindowFg(), WindowBg()); },
       "OpenWindow(10, 5, 40, 12, 0, 3): called before InitScreen"},
      {"the console window changed under an open window",
       [] {
         InitScreen();
         OpenWindow(10, 5, 40, 12, WindowFg(), WindowBg());
         // This rectangle is valid in itself and passes; the mismatch is reported by the next
         // OpenWindow.
         SetWindow(1, 1, 80, 25);
         OpenWindow(20, 8, 60, 16, WindowFg(), WindowBg());
       },
       "OpenWindow(20, 8, 60, 16, 0, 3): the console window is (1, 1)-(80, 25), not the top "
       "window's text area (12, 6)-(38, 11)"},
      {"a label outside the window",
       [] {
         InitScreen();
         OpenWindow(10, 5, 40, 12, WindowFg(), WindowBg());
         WriteAt(28, 1, "Name");
       },
       "WriteAt(28, 1, \"Name\"): (28, 1) is outside the console window (12, 6)-(38, 11)"},
      {"an impossible console window",
       [] {
         InitScreen();
         SetWindow(1, 1, 80, 26);
       },
       "SetWindow(1, 1, 80, 26): not a rectangle on the 25-row screen"},
      {"a box that does not fit the console window",
       [] {
         InitScreen();
         SetWindow(11, 6, 40, 15);
         // The console window is 40 - 11 + 1 = 30 columns by 10 rows, so the box is one column too
         // wide and exactly high enough.
         DrawDoubleFrame(1, 1, 31, 10);
       },
       "DrawDoubleFrame(1, 1, 31, 10): the box (1, 1)-(31, 10) does not fit the console window "
       "(11, 6)-(40, 15)"},
      {"the host's own write past the screen",
       [] {
         InitScreen();
         // A row takes 160 bytes, so 25 * 160 = 4000 = 0x0FA0 is the first byte after row 25. No
         // toolkit call is involved, so the message gives the address instead.
         pc::PokeWord(pc::ColourVideoSegment, 25 * 160, 0x1F41);
       },
       "the host wrote outside the visible screen, at B800:0FA0, row 26 of the 25-row screen"},
  };
  for (const Case& c : cases) {
    const std::string message = MisuseOf(c.host);
    // A substring search, which lets a case quote only the start of its message.
    EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
    // After the file and line of the kit's call in the test (MisuseOf's Run).
    EXPECT_EQ(message.rfind(std::string(__FILE__) + ":", 0), 0u) << c.what << ": " << message;
    EXPECT_NE(message.find(": textwin strict mode: "), std::string::npos)
        << c.what << ": " << message;
  }
}

TEST(StrictMode, UseWithinTheContractRunsToTheScreensEdges) {
  Pc pc;
  Text text;
  pc.Run([&text] {
    InitScreen();
    OpenWindow(1, 1, 80, 25, WindowFg(), WindowBg());    // the whole screen
    // 5 columns by 3 rows leave a text area of a single cell, which the "x" fills.
    OpenWindow(76, 22, 80, 24, WindowFg(), WindowBg());  // the least window, bottom right
    WriteAt(1, 1, "x");
    CloseWindow();
    uint8_t key;
    // With the small window closed, the text area is columns 3 to 78 and rows 2 to 24: 74
    // characters and two brackets fill its 76 columns, and 23 is its last row.
    EditLine(1, 23, text, 74, 0, key);  // "]" in the text area's last column
    RestoreScreen();
  });
  pc.Type("ok").Press("Enter");
  ASSERT_TRUE(pc.Ended());
  EXPECT_EQ(text, "ok");
}

TEST(StrictMode, OffTheMachineLetsTheCallsThrough) {
  Pc pc;
  pc.Strict(false);
  pc.Run([] {
    InitScreen();
    OpenWindow(10, 20, 50, 40, WindowFg(), WindowBg());
    return OpenWindowCount();
  });
  ASSERT_TRUE(pc.Ended());
  // The exit code is the window count the host returned.
  EXPECT_EQ(pc.ExitCode(), 1);  // the window opened, rows past the screen and all
}

TEST(StrictMode, CallsMadeStraightFromTheTestAreCheckedToo) {
  Pc pc;
  InitScreen();
  try {
    OpenWindow(40, 5, 10, 12, WindowFg(), WindowBg());
    // Reached only if OpenWindow returns; without it a missing check would go unnoticed here.
    ADD_FAILURE() << "no Failure";
  } catch (const Failure& failure) {
    EXPECT_NE(std::string(failure.what()).find("OpenWindow(40, 5, 10, 12, 0, 3)"),
              std::string::npos)
        << failure.what();
  }
  EXPECT_EQ(OpenWindowCount(), 0);  // stopped before it ran
}

}  // namespace
}  // namespace textwin
