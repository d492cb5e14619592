// What the peers share with textwin's scenario (bench/nine_windows.h): the
// text the screen is filled with, row by row, and the windows' places.
#pragma once

namespace peers {

constexpr char Filler[] =
    "Pack my box with five dozen liquor jugs. How vexingly quick daft zebras jump! "
    "The five boxing wizards jump quickly; sphinx of black quartz, judge my vow. ";
constexpr int FillerLength = sizeof Filler - 1;

// The character at 0-based column `i` of 1-based row `row`.
constexpr char FillerAt(int row, int i) { return Filler[(row * 7 + i) % FillerLength]; }

constexpr int Rows = 25, Columns = 80;
constexpr int Windows = 9, Width = 40, Height = 12;
// Window k's box, 0-based screen column and row of its top-left corner.
constexpr int LeftOf(int k) { return 1 + 3 * k; }
constexpr int TopOf(int k) { return 1 + k; }

}  // namespace peers
