// The console facility: a current output rectangle (ConsoleWindow), the
// cursor and a current attribute (CurrentAttr), with writing that wraps and
// scrolls inside the rectangle. Hosts use it for their ordinary output inside
// a window. Positions are 1-based and relative to ConsoleWindow; a rectangle
// or a cursor position that does not fit is ignored and changes nothing.
// Output goes straight into the screen buffer; the console's cursor is the
// BIOS cursor, so a BIOS write at the cursor lands where the next character would.
#pragma once

#include <cstdint>

#include <textwin/pc/pc.h>
#include <textwin/text.h>

namespace textwin {

// Screen geometry: every mode is addressed as 80 columns of two-byte cells.
using pc::CellBytes;  // the character, then its attribute
using pc::RowBytes;
using pc::ScreenColumns;
constexpr uint8_t Blank = ' ';

// Byte offset of the cell at 1-based screen column and row; the attribute is
// at the next byte.
constexpr uint16_t CellOffset(uint8_t column, uint8_t row) {
  return static_cast<uint16_t>((row - 1) * RowBytes + (column - 1) * CellBytes);
}

// The console's state: one set per program, read by every unit that writes
// to the screen. A host may set either directly.

// ConsoleWindow as the console holds it: each corner a word with the
// zero-based column in the low byte and the zero-based row in the high byte.
// Written by console.cpp (start, SetWindow), frames.cpp (put back after a
// frame is redrawn) and window_stack.cpp (put back when a window closes).
struct WindowWords {
  uint16_t UpperLeft;
  uint16_t LowerRight;
};
extern WindowWords ConsoleWindow;

// Bits 0-3 foreground, 4-6 background, 7 blink. Written by console.cpp
// (start, SetTextColour, SetBackground), frames.cpp (a frame redrawn in the
// colours under it, then put back) and window_stack.cpp (OrigAttr again
// when the screen is restored).
extern uint8_t CurrentAttr;

// Program start: takes the video mode and screen height from the BIOS, makes
// the whole screen the window and adopts the attribute found under the cursor.
void StartConsole();

// The video mode found at start; 7 is the monochrome adapter.
uint8_t VideoMode();
// B000h in mode 7, B800h otherwise, decided afresh at each call.
pc::Segment VideoSegment();
// Rows of the screen as the BIOS reported them at start.
uint8_t ScreenHeight();

// --- The rectangle, in 1-based screen coordinates ---
// Valid when 1 <= left <= right <= 80 and 1 <= top <= bottom <= ScreenHeight();
// the cursor then goes to the top-left cell. An invalid one changes nothing.
void SetWindow(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom);
// The same, the cursor left where it is, for a caller that puts it next.
void SetWindowKeepingCursor(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom);
// The screen's first `rows` rows as the window, set straight: unlike
// SetWindow, the cursor stays where it is.
inline void SetScreenWindow(uint8_t rows) {
  ConsoleWindow = {0, static_cast<uint16_t>((rows - 1) << 8 | (ScreenColumns - 1))};
}
// Read straight from ConsoleWindow, at every call.
inline uint8_t WindowLeft() { return static_cast<uint8_t>((ConsoleWindow.UpperLeft & 0xFF) + 1); }
inline uint8_t WindowTop() { return static_cast<uint8_t>((ConsoleWindow.UpperLeft >> 8) + 1); }
inline uint8_t WindowRight() { return static_cast<uint8_t>((ConsoleWindow.LowerRight & 0xFF) + 1); }
inline uint8_t WindowBottom() { return static_cast<uint8_t>((ConsoleWindow.LowerRight >> 8) + 1); }

// --- The cursor, relative to ConsoleWindow ---
void MoveCursor(uint8_t column, uint8_t row);  // outside the window: ignored
uint8_t CursorColumn();
uint8_t CursorRow();

// --- Clearing, in CurrentAttr ---
void ClearWindow();     // the cursor goes to the top-left cell
void ClearToLineEnd();  // the cursor stays

// --- Writing at the cursor in CurrentAttr ---
// Every byte is a glyph (code page 437): control bytes are shown, not obeyed.
// Past the right edge the cursor goes to the next row; past the bottom-right
// cell the window scrolls up one row.
void WriteChar(uint8_t ch);
void WriteText(const Text& text);
void WriteNumber(int32_t value);  // decimal, a leading '-' for negatives
// Moves to the left edge of the next row, scrolling on the bottom row.
void NewLine();

// --- Colours ---
// A colour with any of bits 4-7 set becomes (colour AND 0Fh) OR 80h, i.e.
// blinking; then CurrentAttr := (CurrentAttr AND 70h) OR colour.
void SetTextColour(uint8_t colour);
// CurrentAttr := (CurrentAttr AND 8Fh) OR ((colour AND 7) shl 4).
void SetBackground(uint8_t colour);

// --- Keyboard and speaker ---
// Waits for a key and returns its character; a key without one returns 0,
// and the next call returns its scan code.
uint8_t ReadKey();
// Whether ReadKey would return at once: a key waits (or its scan code
// does). Never waits itself.
bool KeyPressed();
void StartTone(uint16_t hertz);
void StopTone();

}  // namespace textwin
