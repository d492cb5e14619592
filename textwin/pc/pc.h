// The seam: what the toolkit needs of a PC, as plain primitives in PC terms.
// Each machine implements every function here in its own folder, and the
// build picks one (cmake/machines.cmake lists them):
//   - emulated: the in-memory PC with virtual devices, for tests and headless
//     hosts (platform/emulated);
//   - dos: real-mode DOS, a .COM (platform/dos);
//   - terminal: the emulated PC with a terminal's devices (platform/terminal);
//   - browser: the emulated PC with a web page's devices (platform/browser);
//   - the tests' own machines (tests/machines/), built with them alone.
// The machines built on the emulated PC share platform/hosted and start,
// present and stop through front_end.h beside this header.
// Nothing here decides anything: windows, colours and policy live above.
//
// The toolkit relies on exactly these machine features:
//   - far memory addressed as segment:offset, offsets wrapping at 16 bits;
//     the text screen buffer lives at B800h (B000h in video mode 7), page 0;
//   - video BIOS (int 10h, page 0): 01h cursor shape, 02h set cursor position,
//     03h read cursor position and shape, 08h read the cell under the cursor,
//     09h write a character and attribute CX times without moving the cursor,
//     0Fh the video mode; and the number of text rows the BIOS keeps;
//   - the BIOS keyboard (int 16h): 00h wait for a key, character and scan
//     code; 01h whether a keystroke waits, left in the buffer;
//   - the speaker: a steady tone of a given frequency, and silence;
//   - the DOS time of day (int 21h 2Ch) in hours down to hundredths, and
//     the DOS date (int 21h 2Ah);
//   - heap blocks of up to 65535 bytes, each starting at offset 0 of its own
//     segment, freed by segment and the size it was allocated with;
//   - ending the program at once with an exit code.
//
// Every call returns at once but two, which may wait: ReadKeystroke (until
// a key comes) and ReadClock (a machine may pause there up to the clock's
// next step, so that a loop reading it is no busy wait). A machine that
// shows the screen somewhere else (a terminal, a page) presents it at these
// two and at Exit, and only there: the other calls change memory and the
// cursor, nothing more.
//
// The bulk moves marked "derived" are each a loop over the basic calls, the
// loop written out in derived.h; a machine without a faster way implements
// them with those loops, and one with a faster way gives the same result,
// wrapping and all.
#pragma once

#include <cstdint>

namespace textwin::pc {

using Segment = uint16_t;

constexpr Segment ColourVideoSegment = 0xB800;
constexpr Segment MonoVideoSegment = 0xB000;
constexpr uint8_t MonoVideoMode = 7;

// The text screen in every mode: 80 columns of two-byte cells, the character
// first, then its attribute.
constexpr uint8_t ScreenColumns = 80;
constexpr uint16_t CellBytes = 2;
constexpr uint16_t RowBytes = ScreenColumns * CellBytes;

// Far memory. Offsets wrap at 16 bits inside the segment, as on the machine.
// Basic: bytes, words and one block move.
uint8_t PeekByte(Segment segment, uint16_t offset);
void PokeByte(Segment segment, uint16_t offset, uint8_t value);
// A cell is the character in the low byte, the attribute in the high byte,
// which is how a little-endian word at the cell's offset reads.
uint16_t PeekWord(Segment segment, uint16_t offset);
void PokeWord(Segment segment, uint16_t offset, uint16_t value);
// Block move of `count` bytes; overlapping ranges copy as if through a buffer.
void CopyFar(Segment destination, uint16_t destinationOffset, Segment source, uint16_t sourceOffset,
             uint16_t count);
// Derived: `count` words of `value` from `offset` onwards.
void FillWords(Segment segment, uint16_t offset, uint16_t value, uint16_t count);
// Derived: `rows` block moves of `count` bytes, one after the other, the n-th from
// `sourceOffset + n * sourceStride` to `destinationOffset + n *
// destinationStride` (each wrapping at 16 bits): a rectangle of cells between
// the screen and a block, or from one place on the screen to another.
void CopyFarRows(Segment destination, uint16_t destinationOffset, uint16_t destinationStride,
                 Segment source, uint16_t sourceOffset, uint16_t sourceStride, uint16_t count,
                 uint16_t rows);
// Derived: runs of `count` words between far memory and the program's own (near)
// memory, which the far range must not overlap: a row of cells composed or
// changed in the program's data moves to or from the screen in one go.
void PeekWords(Segment segment, uint16_t offset, uint16_t* words, uint16_t count);
void PokeWords(Segment segment, uint16_t offset, const uint16_t* words, uint16_t count);
// Derived: `count` bytes (words) of `value`, each `stride` bytes on from the one
// before: an attribute along a row of cells (stride 2), a column of cells or
// of attributes (the stride of a screen row).
void FillBytesApart(Segment segment, uint16_t offset, uint8_t value, uint16_t count,
                    uint16_t stride);
void FillWordsApart(Segment segment, uint16_t offset, uint16_t value, uint16_t count,
                    uint16_t stride);
// Derived: `rows` runs of `count` words of `value` (FillWords), each run `stride` bytes on from
// the one before: a rectangle of cells, the rows filled top first.
void FillWordRows(Segment segment, uint16_t offset, uint16_t value, uint16_t count, uint16_t rows,
                  uint16_t stride);

// Video BIOS, page 0. Rows and columns are zero-based screen positions.
struct CursorState {
  uint8_t Row;
  uint8_t Column;
  uint8_t StartLine;  // CursorHiddenBit set: the cursor is hidden
  uint8_t EndLine;
};
constexpr uint8_t CursorHiddenBit = 0x20;                 // bit 5 of the start line
void SetCursorShape(uint8_t startLine, uint8_t endLine);  // service 01h
void SetCursorPosition(uint8_t row, uint8_t column);      // service 02h
CursorState ReadCursor();                                 // service 03h
uint16_t ReadCell();  // service 08h: character low byte, attribute high byte
void WriteCells(uint8_t ch, uint8_t attr, uint16_t count);  // service 09h
uint8_t ReadVideoMode();                                    // service 0Fh
uint8_t TextRows();  // rows on the screen, as the BIOS records them

// Keyboard: waits for a key, and may present the screen first. Character in the low byte, scan code
// in the high byte; a key without a character (an arrow, a function key) has 0 low.
uint16_t ReadKeystroke();
// Service 01h: whether a keystroke waits for ReadKeystroke, which still has
// it; never waits for one, so that a loop can watch the clock meanwhile.
bool KeystrokeWaiting();

// Speaker.
void ToneOn(uint16_t hertz);
void ToneOff();

// DOS time of day. May wait up to the clock's next step, and may present
// the screen first.
struct Clock {
  uint8_t Hour;  // 0-23
  uint8_t Minute;
  uint8_t Second;
  uint8_t Hundredths;  // 0-99
};
Clock ReadClock();

// DOS date, as the machine keeps it; it moves on at midnight.
struct Date {
  uint16_t Year;    // 1980-2099
  uint8_t Month;    // 1-12
  uint8_t Day;      // 1-31
  uint8_t Weekday;  // 0 Sunday to 6 Saturday
};
Date ReadDate();

// Heap. A block of `size` bytes at offset 0 of the returned segment, or 0 when
// memory is exhausted.
Segment Allocate(uint16_t size);
void Free(Segment block, uint16_t size);

// Ends the program; a machine that shows the screen elsewhere presents it
// one last time and gives its display back.
[[noreturn]] void Exit(uint8_t code);

}  // namespace textwin::pc
