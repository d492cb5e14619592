// Runs one benchmark case a given number of times inside Measured(), for
// valgrind --tool=callgrind --toggle-collect='Measured*', which counts the
// instructions of the steps alone, repeatably on a busy machine, after one
// step not counted:
//
//   valgrind --tool=callgrind '--toggle-collect=Measured*'
//            ./build/bench/bench_instructions NineWindows/textwin 100
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cases.h"

__attribute__((noinline)) void Measured(const cases::Case& kase, long steps) {
  for (long i = 0; i < steps; ++i)
    kase.step();
}

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s case/kind steps\ncases:", argv[0]);
    for (const cases::Case& kase : cases::All())
      std::fprintf(stderr, " %s/%s", kase.name, kase.kind);
    std::fprintf(stderr, "\n");
    return 2;
  }
  for (const cases::Case& kase : cases::All()) {
    if (std::string(kase.name) + "/" + kase.kind != argv[1]) continue;
    const long steps = std::atol(argv[2]);
    kase.setUp();
    // One step before counting, on both sides of a comparison: binding
    // library calls on first use and a heap's first blocks are the cost of
    // starting, not of a step.
    kase.step();
    Measured(kase, steps);
    kase.check();
    std::printf("%s: %ld steps\n", argv[1], steps);
    return 0;
  }
  std::fprintf(stderr, "no case %s\n", argv[1]);
  return 2;
}
