// Test bench: every test starts from a freshly powered-on emulated PC and
// looks at it as a user would, through the screen, cursor, clock, speaker
// and heap.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <platform/emulated/emulated_pc.h>

namespace textwin::testing {

// Powers on a 25-row colour machine; tests that want another call PowerOn.
class MachineTest : public ::testing::Test {
 protected:
  void SetUp() override { emulated::PowerOn(); }
};

// A row's attributes, columns `from` to `to`.
std::vector<uint8_t> RowAttrs(int row, int from = 1, int to = 80);

// Every cell of the screen as (character, attribute) words, row by row.
std::vector<uint16_t> ScreenCells(int rows);

// Fills the screen with a pattern that differs in every cell, characters and
// attributes alike, so that a misplaced or lost cell shows.
void FillPattern(int rows);

// For death tests: when the process exits, writes screen row `row` to stderr,
// so that EXPECT_EXIT can match the report the program left on the screen.
void ReportRowAtExit(int row);

}  // namespace textwin::testing
