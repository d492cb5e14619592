// The machine layer for twdialog's tests on the emulated PC: texts pass as
// code page 437 bytes, standard input is a list of lines the test gives,
// and each read of it records what the screen showed at that moment.
#pragma once

#include <string>
#include <vector>

namespace twdialog::fake {

// Lines ReadInputLine hands out, first to last.
void SetInput(std::vector<std::string> lines);
// The screen (as RowText of every row, joined by "\n") at each ReadInputLine.
const std::vector<std::string>& ScreensAtReads();
// The attributes of every cell, row by row, at each ReadInputLine.
const std::vector<std::string>& AttrsAtReads();
// What ReadFileFrom reads, whatever the file's name; it may grow while a
// box runs. Without one, no file can be read.
void SetFile(std::string contents);
void AppendToFile(const std::string& more);

}  // namespace twdialog::fake
