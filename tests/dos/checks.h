// Helpers of the conformance scenarios: notes of the cursor and the console,
// screen patterns, and copies of the screen to check that it came back
// exactly. All of it goes through the seam, on either machine.
#pragma once

#include <cstdint>

namespace textwin::conformance {

constexpr uint32_t HundredthsPerDay = 8640000;

// The BIOS cursor: row, column, start and end line, a byte each.
void NoteCursor(const char* label);
// The console's cursor, column and row relative to the console window.
void NoteConsoleCursor(const char* label);
// Both words of ConsoleWindow.
void NoteConsoleWindow(const char* label);

void WholeScreen();

// Fills the screen with a pattern that differs in every cell, characters and
// attributes alike, so that a lost or misplaced cell shows.
void PaintPattern();

// Copies of the whole screen, in two slots.
void TakeSnapshot(uint8_t slot);
bool MatchesSnapshot(uint8_t slot);

// The screen row holds `text` from column 1 and blanks after it.
bool RowReads(uint8_t row, const char* text);

// Hundredths of a second from `before` to now, across midnight too.
uint32_t Since(uint32_t before);

}  // namespace textwin::conformance
