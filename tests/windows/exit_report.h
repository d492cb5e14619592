// For death tests of the stacks' fatal reports: besides the report row
// (ReportRowAtExit), what a user of the machine could tell at the moment the
// program ended: how long it paused before ending, and which heap blocks
// were still held.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/machine_test.h"

namespace textwin::testing {

// Writes "paused N hundredths, B blocks live" to stderr at exit, N counted
// from this call.
inline void ReportPauseAtExit() {
  static uint32_t start;
  start = emulated::TimeOfDay();
  std::atexit([] {
    std::fprintf(stderr, "paused %u hundredths, %zu blocks live\n",
                 static_cast<unsigned>(emulated::TimeOfDay() - start), emulated::LiveBlocks());
  });
}

// The pause of a fatal report: ClockDelay(1000) takes 100 hundredths and at
// most two clock steps of 6 more.
constexpr const char* OneSecondPause = "paused (10[0-9]|11[0-2]) hundredths";

// A pattern for the report row: the text as it stands, the rest of the row
// cleared, as ReportRowAtExit shows it.
inline std::string ReportRow(int row, const std::string& text) {
  std::string pattern = "screen row " + std::to_string(row) + ": \\[";
  for (char ch : text) {
    if (ch == '.') pattern += '\\';
    pattern += ch;
  }
  return pattern + " {" + std::to_string(80 - text.size()) + "}\\]";
}

}  // namespace textwin::testing
