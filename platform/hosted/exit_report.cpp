/*
 * Captures the cursor's row as UTF-8 text and later prints it to standard error with a nonzero
 * exit code.
 */
#include "exit_report.h"

#include <cstdio>

#include <platform/emulated/emulated_pc.h>
#include <platform/emulated/glyph_table.h>

namespace textwin::hosted {

std::string RowAtCursor() {
  std::string row = emulated::RowText(emulated::CursorScreenRow());
  // On an all-blank row the search gives npos, which plus one wraps to 0, so everything is erased.
  row.erase(row.find_last_not_of(' ') + 1);
  std::string text;
  for (const char ch : row)
    emulated::AppendGlyph(text, static_cast<uint8_t>(ch));
  return text;
}

void ReportExitCode(uint8_t code, const std::string& row) {
  if (code == 0) return;
  std::fprintf(stderr, "textwin: the program ended with exit code %u", code);
  if (!row.empty()) std::fprintf(stderr, "; the screen read: %s", row.c_str());
  std::fputc('\n', stderr);
}

}  // namespace textwin::hosted
