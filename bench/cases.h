// The benchmark cases, each the toolkit on the emulated PC ("textwin") and
// its floors: "memcpy", the saved rows moved with plain memcpy and nothing
// else, and "plain", the same screen work (save, draw, restore, or the edited
// field) done by plain code on a plain array of cells. A case is set up once
// and then stepped; every step leaves the screen as it found it, so steps
// can repeat without end.
#pragma once

#include <vector>

namespace cases {

struct Case {
  const char* name;  // OpenClose, NineWindows, SaveRestore, EditLine
  const char* kind;  // textwin, memcpy, plain
  void (*setUp)();
  void (*step)();
  void (*check)();  // after the steps: aborts when they did not do the work
};

const std::vector<Case>& All();

}  // namespace cases
