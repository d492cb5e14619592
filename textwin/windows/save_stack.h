// The screen-area save stack: copies of screen rectangles, characters and
// attributes alike, taken straight from the screen buffer before a window
// covers them and put back when it closes. The window stack is its only
// caller and keeps the two stacks the same depth. A tenth save or a restore
// with nothing saved writes a report on the last row of the console window
// in force, pauses a second and ends the program with exit code 9.
#pragma once

#include <cstdint>

#include <textwin/pc/pc.h>
#include <textwin/text.h>

namespace textwin {

// One saved rectangle, 1-based screen coordinates, bounds included. Buffer
// holds its rows top first, each (Right - Left + 1) * 2 bytes exactly as the
// screen buffer holds them; the entry owns it from SaveArea to RestoreArea.
// A rectangle with Left past Right or Top below Bottom is empty: it takes an
// entry and a block like any other, and nothing is copied. One reaching off
// the screen is cut to the screen first.
struct SaveEntry {
  uint8_t Left;
  uint8_t Top;
  uint8_t Right;
  uint8_t Bottom;
  pc::Segment Buffer;
};

constexpr uint8_t SaveStackDepth = 9;

// Depth of the stack, 0 when empty; entry IkkunaInd is the top. Written by
// save_stack.cpp alone.
extern uint8_t IkkunaInd;

// --- Pushing and popping ---
// Callers keep the rectangle on the screen: 1 <= Left, Right <= 80 and
// 1 <= Top, Bottom <= ScreenRows.
void SaveArea(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom);
void RestoreArea();

// --- Misuse ---
// The one exit code of the toolkit's fatal errors.
constexpr uint8_t FatalExitCode = 9;
// Writes `message` and `depth` in decimal at column 1, `row` of the console
// window in force, in CurrentAttr, clears the rest of the line, pauses 1000 ms
// and ends the program with FatalExitCode. Shared by both stacks.
[[noreturn]] void ReportStackMisuse(uint8_t row, const Text& message, uint8_t depth);

// Program start: an empty stack.
void StartSaveStack();

}  // namespace textwin
