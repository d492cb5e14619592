// Screen set-up and the screen model: the screen variables every window
// operation reads, the cursor's shape, and writing a text at a position.
// InitScreen must run once before the first window; until then the screen
// variables are zero, and ShowCursor would give a zero shape.
// Positions are 1-based and relative to the console window; one outside it
// leaves the cursor where it was, and the text is written there instead.
#pragma once

#include <cstdint>

#include <textwin/text.h>

namespace textwin {

// The screen model, one set per program, written by screen.cpp alone and
// read by the window units.
// Set by InitScreen: rows on the screen, and CurrentAttr as found at start.
extern uint16_t ScreenRows;
extern uint8_t OrigAttr;
// Set by SaveCursorShape: the start-up cursor's scan lines (8-bit values).
extern uint16_t CursorStart;
extern uint16_t CursorEnd;

// Records OrigAttr, ScreenRows and the cursor shape, sets the screen colours
// from the colour scheme, hides the cursor and clears the screen.
void InitScreen();
void SaveCursorShape();
void HideCursor();
void ShowCursor();  // the shape SaveCursorShape found

void WriteAt(uint8_t column, uint8_t row, const Text& text);
// Decimal, a leading '-' for negatives, no leading blanks or zeros.
Text IntToStr(int16_t value);

// Program start: the screen variables as at program load.
void StartScreen();

}  // namespace textwin
