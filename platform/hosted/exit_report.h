// The toolkit's report before a fatal exit, kept for a machine whose screen
// goes with the program (the terminal given back, the page's canvas): the
// toolkit writes it at the cursor, and the machine prints that row on
// standard error after the exit code.
#pragma once

#include <cstdint>
#include <string>

namespace textwin::hosted {

// The screen's row at the cursor as UTF-8, each byte as the machine's
// glyph table shows it, trailing blanks trimmed.
std::string RowAtCursor();

// "textwin: the program ended with exit code N; the screen read: ROW" on
// standard error, the second part only where `row` has anything; nothing
// for code 0.
void ReportExitCode(uint8_t code, const std::string& row);

}  // namespace textwin::hosted
