/*
 * Reads and fills the emulated screen cell by cell, counting rows and columns from 1, and can
 * print one row as the process exits.
 */
#include "support/machine_test.h"

#include <cstdio>
#include <cstdlib>

namespace textwin::testing {

std::vector<uint8_t> RowAttrs(int row, int from, int to) {
  std::vector<uint8_t> attrs;
  for (int column = from; column <= to; ++column)
    attrs.push_back(emulated::AttrAt(column, row));
  return attrs;
}

std::vector<uint16_t> ScreenCells(int rows) {
  std::vector<uint16_t> cells;
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= 80; ++column) {
      // Attribute in the high byte: 'A' in 0x17 gives 0x1741.
      cells.push_back(emulated::AttrAt(column, row) << 8 | emulated::CharAt(column, row));
    }
  }
  return cells;
}

void FillPattern(int rows) {
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= 80; ++column) {
      // Characters stay within '!' to 'z', never blank; attributes wrap at 256, so row 4, column 1
      // gives 321 - 256 = 65.
      emulated::PutCell(column, row, static_cast<uint8_t>('!' + (row * 7 + column) % 90),
                        static_cast<uint8_t>(row * 80 + column));
    }
  }
}

namespace {
// An atexit handler takes no arguments, so the row waits here; a later ReportRowAtExit replaces
// it.
int reportRow = 0;
void WriteReportRow() {
  std::fprintf(stderr, "screen row %d: [%s]\n", reportRow, emulated::RowText(reportRow).c_str());
}
}  // namespace

void ReportRowAtExit(int row) {
  reportRow = row;
  std::atexit(WriteReportRow);
}

}  // namespace textwin::testing
