// How the PC screen looks on a terminal: each cell's code page 437 glyph in
// Unicode and its attribute as a style (colour, or the monochrome adapter's
// normal, intense, underline and reverse in video mode 7), the cursor where
// the BIOS has it, all clipped to the terminal. A terminal too small for the
// screen shows what fits above a one-line notice that says so.
#pragma once

#include <cstdint>
#include <vector>

#include <textwin/pc/pc.h>

#include "screen_encoder.h"

namespace textwin::terminal {

// The PC screen as the front end reads it from the machine.
struct PcScreen {
  int Rows = 25;
  bool Mono = false;            // video mode 7
  std::vector<uint16_t> Cells;  // 80 a row, character low byte, attribute high
  bool CursorVisible = false;
  int CursorRow = 0;  // zero-based
  int CursorColumn = 0;
};

constexpr int PcColumns = pc::ScreenColumns;

Cell PcCell(uint8_t ch, uint8_t attr, bool mono);

// The frame for a terminal of `rows` by `columns`. Given `last`, the screen
// `frame` was composed from at the same size, only cells that differ from it
// are worked out again, and the frame says where they lie (Frame::Changed).
void ComposeFrame(const PcScreen& screen, int rows, int columns, Frame& frame,
                  const PcScreen* last = nullptr);

}  // namespace textwin::terminal
