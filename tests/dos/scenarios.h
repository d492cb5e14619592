// The conformance scenarios: short runs of toolkit operations, each followed
// by a dump named after it. They are grouped into program runs: the main
// run takes every scenario that returns, and each fatal run ends the program
// through one of the toolkit's fatal reports, so that what it leaves on the
// screen and its exit code can be looked at from outside.
#pragma once

#include <cstdint>

namespace textwin::conformance {

struct Group {
  const char* Name;  // at most 8 characters: it names files on DOS
  void (*Run)();
  // Fatal runs: the report expected, and its row counted up from the last.
  const char* Report;  // null for a run that returns
  uint8_t ReportRowFromBottom;
};

extern const Group Groups[];
extern const uint8_t GroupCount;

// The group of that name, or null.
const Group* FindGroup(const char* name);

// Runs a group; returns the program's exit code when it returns at all.
int RunGroup(const Group& group);

// The dump of what a fatal run left on the screen, with a check of its
// report, taken after the program ended.
void WriteFatalAftermath(const Group& group);

}  // namespace textwin::conformance
