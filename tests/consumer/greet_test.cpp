// greet's own test, on textwin's testing kit with no test framework: greet
// runs on the emulated PC with keys typed to it. A check that fails ends the
// program with its message (an uncaught textwin::testing::Failure) and a
// non-zero exit status.
#include <textwin/testing.h>
#include <cstdio>

int GreetMain();  // greet.cpp's main, built under this name

int main() {
  using textwin::testing::Failure;
  using textwin::testing::Pc;
  {
    Pc pc;
    pc.Run(GreetMain);
    if (!pc.Waiting() || !pc.Shows("Your name, please:")) throw Failure("greet asks for a name");
    if (pc.Text(13, 17, 58) != "[                                        ]" ||
        pc.Cursor().Column != 18)
      throw Failure("the name's field, the cursor in it");
    const uint32_t start = pc.Clock();
    pc.Type("grace hopper").Press("Enter");
    if (!pc.Ended() || pc.ExitCode() != 0) throw Failure("a name with Enter: exit status 0");
    if (pc.Clock() - start < 50) throw Failure("the greeting stays half a second");
    if (pc.LiveBlocks() != 0) throw Failure("the window is closed at the end");
  }
  {
    Pc pc;
    pc.Run(GreetMain);
    pc.Press("Esc");
    if (!pc.Ended() || pc.ExitCode() != 1) throw Failure("Esc: exit status 1");
  }
  std::puts("greet_test: passed");
  return 0;
}
