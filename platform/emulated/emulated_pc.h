// The emulated PC: an in-memory machine behind the seam, for tests and
// headless hosts. It models the hardware, not the toolkit:
//   - video RAM as two full 64 KiB segments (B000h, B800h), offsets wrapping
//     at 16 bits, so no argument can reach memory outside them;
//   - the BIOS cursor and the video services, text modes 3 and 7 (any row count);
//   - a DOS-like heap of blocks in 576 KiB of conventional memory, each
//     reachable only through its own segment and within its own size;
//   - a keyboard queue, a virtual time of day that moves in the DOS clock's
//     steps of 5 or 6 hundredths as the program reads it, a speaker log.
// A fault of the program against the machine (an access outside a block, a
// free with the wrong size, a key read with nothing queued) is reported on
// stderr and aborts, so that tests fail loudly instead of hanging or lying.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <textwin/pc/pc.h>

namespace textwin::emulated {

// A fresh machine (every cell a blank in attribute 07h, the cursor top-left
// in the mode's usual shape, no keys, no heap blocks, no tones; the clock
// keeps its time), then program start as DOS would run it.
void PowerOn(uint8_t videoMode = 3, uint8_t rows = 25);

// --- Screen, in the current mode's buffer, 1-based ---
uint8_t CharAt(int column, int row);
uint8_t AttrAt(int column, int row);
void PutCell(int column, int row, uint8_t ch, uint8_t attr);
// A row's characters, columns `from` to `to`, as raw code page 437 bytes.
std::string RowText(int row, int from = 1, int to = 80);
// The screen as UTF-8 lines, and a compact view of the attributes (two hex
// digits a cell) for people to read.
std::string ScreenAsUtf8();
std::string AttributesAsHex();
// The form the examples print, headless hosts show and the testing kit's
// snapshots keep: "NN |" and each row's characters as UTF-8, trailing blanks
// trimmed, a row a line; and the attributes, one symbol a cell ('.' the
// first met, then letters), with a last line that gives each symbol's
// attribute in hex and in words.
std::string ScreenCharacters();
std::string ScreenAttributes();
// Columns `from` to `to` of a row as UTF-8, trailing blanks trimmed.
std::string RowAsUtf8(int row, int from = 1, int to = 80);
// An attribute in words: "light grey on blue", ", blinking" with bit 7.
std::string DescribeAttribute(uint8_t attr);

// --- The BIOS cursor, 1-based screen position ---
int CursorScreenColumn();
int CursorScreenRow();
uint8_t CursorStartLine();
uint8_t CursorEndLine();
bool CursorVisible();

// The current mode's screen buffer as the machine holds it, character and
// attribute for each cell, pc::RowBytes a row, for a front end to read at once.
const uint8_t* ScreenBytes();

// Counts writes to video RAM and changes of the BIOS cursor since power-on
// (the machine's, not the program's: a write of the same byte counts too),
// so that a front end can tell cheaply whether the screen may have changed.
uint32_t ScreenChanges();

// --- Keyboard ---
// One keystroke as the BIOS buffer holds it; character 0 with a scan code is
// an extended key.
void PushKey(uint8_t ch, uint8_t scan = 0);
void PushKeys(const char* chars);  // printable characters, scan code 0
// Keystrokes as the BIOS buffer holds them, scan code high, character low.
void PushKeystrokes(const uint16_t* keystrokes, size_t count);
size_t PendingKeys();
// Where the BIOS cursor stood, and whether it showed, each time the program
// took a key since power-on: what the user saw while it waited. The log as
// it stands at the call.
struct CursorAtKey {
  int Column;  // 1-based screen position
  int Row;
  bool Visible;
};
const std::vector<CursorAtKey>& CursorAtKeys();
// For a host that feeds the program step by step and looks at each screen it
// waits on: when the program waits for a key and none is queued, `refill` is
// called first and may queue more; only when it queues none is that a fault.
// Power-on takes it away.
using KeyRefill = void (*)();
void OnKeysRunOut(KeyRefill refill);

// --- Clock: hundredths of a second since midnight ---
uint32_t TimeOfDay();
// Sets the clock to the first DOS clock step at or after `hundredths`.
void SetTimeOfDay(uint32_t hundredths);
// The date, kept across power-ons as the clock is; it starts at 1 January
// 1980 and moves on when the clock passes midnight. `day` must exist in the
// month (1-31, 1-29 in a leap February).
void SetDate(uint16_t year, uint8_t month, uint8_t day);
// Clock readings taken by the program since power-on.
uint32_t ClockReads();

// --- Speaker ---
struct Tone {
  uint16_t Hertz;
  uint32_t Start;  // TimeOfDay when it began
  uint32_t Stop;   // TimeOfDay when it ended; equal to Start while sounding
  bool Sounding;
};
const std::vector<Tone>& Tones();

// --- Heap ---
size_t LiveBlocks();
size_t LiveBytes();
std::vector<uint16_t> LiveBlockSizes();  // oldest first

}  // namespace textwin::emulated
