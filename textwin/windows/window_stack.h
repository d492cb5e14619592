// The window stack: framed, shadowed windows over the screen, up to nine
// deep, closed strictly in reverse order. The top window has a double box and
// its text area is the console window; the one below is re-lined single.
// Every open window owns exactly one save-stack entry, pushed before its
// frame is drawn and popped when it closes, so OpenWindowInd and IkkunaInd
// move together. Hosts call InitScreen first and, while windows are open,
// leave ConsoleWindow as OpenWindow set it: the box below is found from it.
// A tenth open or a close with none open reports on row ScreenRows - 1 and
// ends the program with exit code 9.
#pragma once

#include <cstdint>

#include <textwin/screen/console.h>
#include <textwin/windows/frames.h>
#include <textwin/windows/save_stack.h>

namespace textwin {

// What was in force before a window opened, given back when it closes.
struct WindowEntry {
  WindowWords SavedWindow;  // ConsoleWindow, both words as they stood
  uint8_t CursorX;          // cursor column and row, relative to SavedWindow
  uint8_t CursorY;
  uint8_t Fg;  // CurrentAttr AND 0Fh
  uint8_t Bg;  // CurrentAttr shifted right 4: the blink bit rides as bit 3
};

constexpr uint8_t WindowStackDepth = 9;

// Open windows, 0 to 9; entry OpenWindowInd belongs to the top one. Written
// by window_stack.cpp alone.
extern uint8_t OpenWindowInd;

// --- Windows ---
// Opens a window whose box has the given corners, text colour fg on
// background bg; red or brown asked for on red or brown comes out white.
// Callers keep the box on the screen and at least five columns by three rows
// (Right - Left >= 4, Bottom - Top >= 2). The text area
// (Left + 2, Top + 1, Right - 2, Bottom - 1) becomes the console window,
// cleared, with the cursor at its top-left cell.
void OpenWindow(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom, uint8_t fg, uint8_t bg);
// Closes the top window: the screen beneath, the console window, colours
// (without blink) and cursor come back, and the window below is double again.
void CloseWindow();
uint8_t OpenWindowCount();

// --- The end ---
// Closes every open window, clears the console window then in force in
// OrigAttr and shows the cursor.
void RestoreScreen();

// Program start: no window open.
void StartWindowStack();

}  // namespace textwin
