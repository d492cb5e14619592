// What the kit does when the toolkit or the host goes wrong: each ends the
// test with a Failure that says why and where in the test, and the test
// binary goes on to its next test.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include <textwin/pc/pc.h>
#include <textwin/testing.h>
#include <textwin/textwin.h>

#include "failure_of.h"

namespace textwin {
namespace {

using testing::Pc;

// Where a line of this file is, as the kit's Failures begin.
std::string Here(int line) { return std::string(__FILE__) + ":" + std::to_string(line) + ": "; }

void OpenTen() {
  InitScreen();
  for (int i = 0; i < 10; ++i)
    OpenWindow(1 + i, 1 + i, 40 + i, 10 + i, 0, 3);
}

TEST(KitFailures, AFatalReportTheTestDidNotAllowFailsWithItsText) {
  struct Case {
    const char* what;
    void (*host)();
    const char* report;
  } cases[] = {
      {"CloseWindow with none open",
       [] {
         InitScreen();
         CloseWindow();
       },
       "its fatal report: \"CloseWindow virhe. OpenWindowInd = 0\""},
      {"ten nested windows", OpenTen, "\"OpenWindow virhe. OpenWindowInd = 10\""},
  };
  for (const Case& c : cases) {
    Pc pc;
    const std::string message = FailureOf([&] { pc.Run(c.host); });
    EXPECT_EQ(message.rfind(Here(__LINE__ - 1), 0), 0u) << c.what << ": " << message;
    EXPECT_NE(message.find("the toolkit ended the host with exit code 9"), std::string::npos)
        << c.what << ": " << message;
    EXPECT_NE(message.find(c.report), std::string::npos) << c.what << ": " << message;
    EXPECT_TRUE(pc.Ended()) << c.what;
    EXPECT_EQ(pc.ExitCode(), FatalExitCode) << c.what;
  }
}

// Crashes as a host makes them, outside the sanitizers' own checks so that
// the signal is what a plain build gets.
__attribute__((no_sanitize("undefined"))) void DereferenceNull() {
  volatile int* volatile nowhere = nullptr;
  *nowhere = 1;
}

TEST(KitFailures, ACrashInTheHostFailsNamingTheSignalAndTheTestsGoOn) {
  struct Case {
    const char* what;
    void (*host)();
    const char* signal;
  } cases[] = {
      {"a null dereference", DereferenceNull, "SIGSEGV (Segmentation fault)"},
      {"abort", [] { std::abort(); }, "SIGABRT (Aborted)"},
      {"a fault against the machine (a block freed that is not one)", [] { pc::Free(0x1234, 16); },
       "SIGABRT (Aborted)"},
      {"a floating-point trap raised", [] { std::raise(SIGFPE); }, "SIGFPE"},
  };
  for (const Case& c : cases) {
    Pc pc;
    const std::string message = FailureOf([&] {
      pc.Run([&] {
        InitScreen();
        c.host();
      });
    });
    EXPECT_EQ(message.rfind(Here(__LINE__ - 5), 0), 0u) << c.what << ": " << message;
    EXPECT_NE(message.find(std::string("the host crashed with ") + c.signal), std::string::npos)
        << c.what << ": " << message;
    EXPECT_TRUE(pc.Ended()) << c.what;
    EXPECT_GT(pc.ExitCode(), 128) << c.what;
  }
  // The machine is whole again for the next host.
  Pc pc;
  pc.Run([] {
    InitScreen();
    OpenWindow(10, 5, 40, 12, 0, 3);
    WriteAt(1, 1, "still here");
    CloseWindow();
    return 4;
  });
  EXPECT_EQ(pc.ExitCode(), 4);
  EXPECT_EQ(pc.LiveBlocks(), 0u);
}

[[noreturn]] void Spin() {
  volatile unsigned spins = 0;
  for (;;)
    spins = spins + 1u;
}

TEST(KitFailures, AHostThatNeverWaitsFailsAfterItsBudget) {
  struct Case {
    const char* what;
    void (*host)();
  } cases[] = {
      {"a loop of its own", Spin},
      {"a loop of pauses on the machine's clock",
       [] {
         for (;;)
           ClockDelay(1000);
       }},
  };
  for (const Case& c : cases) {
    Pc pc;
    pc.Budget(300);
    const std::string message = FailureOf([&] { pc.Run(c.host); });
    EXPECT_NE(message.find("the host ran for 300 ms without waiting for a key or ending"),
              std::string::npos)
        << c.what << ": " << message;
    EXPECT_TRUE(pc.Ended()) << c.what;
  }
  // A key typed to a host that then loops: the budget counts from the key.
  Pc pc;
  pc.Budget(300);
  pc.Run([] {
    pc::ReadKeystroke();
    Spin();
  });
  ASSERT_TRUE(pc.Waiting());
  const std::string message = FailureOf([&] { pc.Press("Enter"); });
  EXPECT_EQ(message.rfind(Here(__LINE__ - 1), 0), 0u) << message;
}

TEST(KitFailures, ReadsOutsideTheScreenFailNamingTheCall) {
  Pc pc;
  pc.Run([] { InitScreen(); });
  struct Case {
    const char* call;
    std::function<void()> read;
  } cases[] = {
      {"Text(0, 1, 80): not a row", [&] { pc.Text(0); }},
      {"Text(26, 1, 80): not a row", [&] { pc.Text(26); }},
      {"Text(99, 1, 80)", [&] { pc.Text(99); }},
      {"Text(1, 0, 80)", [&] { pc.Text(1, 0); }},
      {"Text(1, 70, 81)", [&] { pc.Text(1, 70, 81); }},
      {"Text(1, 50, 40)", [&] { pc.Text(1, 50, 40); }},
      {"CharAt(-100000, -100000): outside the screen's 80 columns by 25 rows",
       [&] { pc.CharAt(-100000, -100000); }},
      {"CharAt(81, 1)", [&] { pc.CharAt(81, 1); }},
      {"AttrAt(100000, 100000)", [&] { pc.AttrAt(100000, 100000); }},
      {"AttrAt(1, 26)", [&] { pc.AttrAt(1, 26); }},
  };
  for (const Case& c : cases) {
    const std::string message = FailureOf(c.read);
    EXPECT_NE(message.find(c.call), std::string::npos) << c.call << ": " << message;
  }
  // The corners are on it.
  EXPECT_EQ(pc.Text(25, 80, 80), "");
  EXPECT_EQ(pc.CharAt(80, 25), ' ');
  EXPECT_EQ(pc.AttrAt(1, 1), pc.AttrAt(80, 25));
}

TEST(KitFailures, AFailureNamesTheLineOfTheTestThatFoundIt) {
  Pc pc;
  std::string message = FailureOf([&] { pc.Press("Banana"); });
  EXPECT_EQ(message, Here(__LINE__ - 1) + "Press(\"Banana\"): no key is called \"Banana\"");
  // A misuse on the host's thread: at the call that let the host run on.
  pc.Run([] {
    InitScreen();
    pc::ReadKeystroke();
    OpenWindow(10, 20, 50, 40, 0, 3);
  });
  message = FailureOf([&] { pc.Press("Enter"); });
  EXPECT_EQ(message.rfind(Here(__LINE__ - 1) + "textwin strict mode: OpenWindow(", 0), 0u)
      << message;
}

}  // namespace
}  // namespace textwin
