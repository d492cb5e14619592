// The nine-window scenario, as a host of the toolkit writes it: the screen
// cleared light grey on blue and filled with text, then nine windows opened
// one over the other, black on cyan, a line written in each, and all nine
// closed again in reverse order. It runs on any machine the toolkit runs on,
// so the in-memory benchmark and the terminal front end's share it.
#pragma once

#include <cstdint>

namespace nine_windows {

constexpr int Windows = 9;
constexpr uint8_t Width = 40;
constexpr uint8_t Height = 12;

// Window k (0-based) has its top-left corner here.
constexpr uint8_t LeftOf(int k) { return static_cast<uint8_t>(2 + 3 * k); }
constexpr uint8_t TopOf(int k) { return static_cast<uint8_t>(2 + k); }

// Clears the console window light grey on blue and fills every row with
// text, the last cell of the last row left blank so that nothing scrolls.
void PaintScreen();
// Opens window k and writes a line at the top of its text area.
void OpenOne(int k);
void OpenAll();
void CloseAll();

}  // namespace nine_windows
