// How the PC screen looks on a terminal: each cell's code page 437 glyph in
// Unicode and its attribute as a style (colour, or the monochrome adapter's
// normal, intense, underline and reverse in video mode 7), the cursor where
// the BIOS has it. A terminal larger than the screen shows it in its middle,
// the rest in the colours of the screen's corner; one too small shows what
// fits above a one-line notice that says so: the part that holds the windows
// (the cells in another attribute than the corner's), following them as they
// move. A huge terminal costs no more to show the screen on than one of the
// screen's size: past MostSurroundedCells the frame is the screen's alone,
// and the rest keeps the terminal's own colours.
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

// How each code page 437 byte is sent: by default its Unicode glyph, for a
// UTF-8 terminal. A terminal of another character set, or a UTF-8 one that
// draws single lines from its line-drawing set, gives its own glyph for each
// byte (see charset.h), with AltCharsetFlag where it is one of the
// alternate character set's. For the whole process, until set again;
// nullptr for the default.
void UseGlyphs(const char32_t (*glyphs)[256], const uint8_t (*flags)[256]);
// The glyphs the program has loaded (platform/emulated/glyph_table.h) over
// those: each loaded byte is sent as its character, in a single-byte set
// as '?' unless it is ASCII.
void FollowLoadedGlyphs(bool singleByte);

// Where a screen of `screenRows` shows on a terminal of `rows` by `columns`.
// A terminal larger than the screen, up to MostSurroundedCells, gets a frame
// of its own size: the screen in its middle, the rest blanks in the colours of
// the screen's corner (a desktop's), so that no cell keeps the terminal's own.
// A larger one gets a frame of the screen's size placed in its middle.
constexpr long MostSurroundedCells = 1L << 17;
struct Placement {
  int Rows = 0;  // the frame's size
  int Columns = 0;
  int Top = 0;  // the terminal's row and column of the frame's first cell
  int Left = 0;
  bool Fits = false;  // the whole screen shows, with no notice
  int ScreenTop = 0;  // the frame's row and column of the screen's first cell
  int ScreenLeft = 0;
  bool Surrounded = false;  // the frame is the terminal's, the screen inside it
};
Placement PlaceScreen(int screenRows, int rows, int columns);

// The frame for a terminal of `rows` by `columns`, of the size PlaceScreen
// gives. Given `last`, the screen `frame` was composed from at the same
// size, only cells that differ from it are worked out again, and the frame
// says where they lie (Frame::Changed).
void ComposeFrame(const PcScreen& screen, int rows, int columns, Frame& frame,
                  const PcScreen* last = nullptr);

}  // namespace textwin::terminal
