// Scenarios of the screen and the console: set-up, positioned and console
// writes, colours, the cursor, and the machine services beneath them.
#include <textwin/input/keys.h>
#include <textwin/pc/pc.h>
#include <textwin/textwin.h>

#include "checks.h"
#include "harness.h"
#include "report.h"
#include "scenario_list.h"

namespace textwin::conformance {

namespace {

// Statics as a program's start must leave them: zero-initialised ones zero
// whatever the memory held before, and those with constructors constructed.
uint8_t zeroed[64];
volatile uint16_t seed = 0x5A17;  // volatile: the constructor must run at start
struct Constructed {
  Constructed() : marker(seed) {}
  uint16_t marker;
};
Constructed constructed;

}  // namespace

// The machine as the program found it: the console's start-up view, the
// colour scheme (monochrome values in mode 7), and the program's statics.
void StartState() {
  bool zero = true;
  for (const uint8_t byte : zeroed) {
    if (byte != 0) zero = false;
  }
  NoteCheck("statics zero", zero);
  NoteCheck("constructors run", constructed.marker == 0x5A17);
}

void Init() { InitScreen(); }

// Positioned writes: at the corners, wrapping off the right edge, and from a
// row below the window, which writes at the cursor's previous place.
void WriteAtPositions() {
  WriteAt(1, 1, "top left");
  WriteAt(73, 1, "top right");
  WriteAt(1, ScreenRows, "bottom row");
  WriteAt(5, ScreenRows + 1, "<below");
  NoteConsoleCursor("after below");
  WriteAt(20, 5, IntToStr(-32768));
  WriteChar(Blank);
  WriteText(IntToStr(0));
  WriteChar(Blank);
  WriteText(IntToStr(32767));
  WriteChar(Blank);
  WriteNumber(-2147483647 - 1);
  NoteText("int", IntToStr(-905));
}

// Console writes inside small windows: wrap, scroll at the bottom-right,
// new lines, clearing, and requests that must change nothing.
void ConsoleWrap() {
  SetWindow(11, 6, 15, 7);
  WriteText("abcdefghij");  // the tenth fills the bottom-right cell: a scroll
  NoteConsoleCursor("after scroll");
  WriteText("kl");
  NewLine();
  WriteText("mn");
  SetWindow(41, 6, 40, 12);  // left beyond right: ignored
  MoveCursor(1, 3);          // below the window: ignored
  WriteChar('*');
  NoteConsoleCursor("after ignored");
  Note("window", static_cast<uint32_t>(ConsoleWindow.UpperLeft) << 16 | ConsoleWindow.LowerRight);

  // The screen's own bottom-right corner.
  SetWindow(71, ScreenRows - 1, ScreenColumns, ScreenRows);
  WriteText("0123456789ABCDEFGHIJKLMNOPQRSTUVWXY");
  NoteConsoleCursor("corner");

  SetWindow(30, 9, 50, 13);
  for (uint8_t i = 0; i < 6; ++i) {
    WriteText("line ");
    WriteNumber(i);
    NewLine();
  }
  MoveCursor(3, 2);
  ClearToLineEnd();
  NoteConsoleCursor("after clear to end");
  SetBackground(Red);
  SetWindow(33, 15, 37, 16);
  ClearWindow();
  SetBackground(ColourScheme[ScreenBackgroundSlot]);
  WholeScreen();
}

// Every foreground on every background, and the blink that a colour above 15
// turns into.
void Colours() {
  for (uint8_t background = 0; background < 8; ++background) {
    SetBackground(background);
    for (uint8_t foreground = 0; foreground < 16; ++foreground) {
      SetTextColour(foreground);
      WriteAt(1 + foreground * 4, 3 + background, "Ab1");
    }
  }
  SetTextColour(0x1C);
  WriteAt(70, 2, "blink");
  Note("blink attr", CurrentAttr);
  SetTextColour(ColourScheme[ScreenTextSlot]);
  SetBackground(ColourScheme[ScreenBackgroundSlot]);
  Note("attr", CurrentAttr);
}

// The cursor's shape through the BIOS: hidden, shown, and a shape of the
// program's own read back by SaveCursorShape.
void CursorShape() {
  const uint16_t start = CursorStart;
  const uint16_t end = CursorEnd;
  ShowCursor();
  NoteCursor("shown");
  HideCursor();
  NoteCursor("hidden");
  pc::SetCursorShape(0, 7);
  SaveCursorShape();
  Note("saved", CursorStart << 8 | CursorEnd);
  HideCursor();
  NoteCursor("hidden block");
  ShowCursor();
  NoteCursor("shown block");
  pc::SetCursorShape(start, end);
  SaveCursorShape();
  HideCursor();
  MoveCursor(12, 7);
  NoteCursor("moved");
}

// The video services the frames and the editor use: a write at the screen's
// bottom-right cell that does not scroll, a write running on into the next
// row, reading cells back; the cursor stays.
void VideoServices() {
  MoveCursor(ScreenColumns, ScreenRows);
  pc::WriteCells('Z', 0x4E, 1);
  NoteCursor("after corner");
  MoveCursor(70, 3);
  pc::WriteCells('#', 0x2F, 20);
  NoteCursor("after run");
  Note("cell", pc::ReadCell());
  MoveCursor(9, 4);
  Note("run end", pc::ReadCell());
  MoveCursor(10, 4);
  Note("past run", pc::ReadCell());
  pc::SetCursorPosition(4, 6);
  NoteConsoleCursor("console sees");
  Note("mode", pc::ReadVideoMode());
  Note("rows", pc::TextRows());
}

// Far memory: fills, word and byte access, and block moves that overlap
// either way, on the screen buffer and through a heap block.
void FarMemory() {
  const pc::Segment screen = VideoSegment();
  pc::FillWords(screen, CellOffset(1, 8), 0x1E41, ScreenColumns);
  for (uint8_t column = 1; column <= ScreenColumns; ++column) {
    pc::PokeWord(screen, CellOffset(column, 9),
                 static_cast<uint16_t>(column << 8 | ('0' + column % 64)));
    pc::PokeWord(screen, CellOffset(column, 10), pc::PeekWord(screen, CellOffset(column, 9)));
  }
  pc::CopyFar(screen, CellOffset(3, 9), screen, CellOffset(1, 9), 100);    // upwards
  pc::CopyFar(screen, CellOffset(1, 10), screen, CellOffset(3, 10), 100);  // downwards
  pc::PokeByte(screen, CellOffset(40, 8), 'b');
  pc::PokeByte(screen, CellOffset(41, 8) + 1, 0x70);
  Note("peek",
       pc::PeekByte(screen, CellOffset(40, 8)) << 8 | pc::PeekByte(screen, CellOffset(41, 8) + 1));

  const pc::Segment block = pc::Allocate(RowBytes);
  pc::CopyFar(block, 0, screen, CellOffset(1, 9), RowBytes);
  pc::FillWords(screen, CellOffset(1, 9), 0x0720, ScreenColumns);
  pc::CopyFar(screen, CellOffset(1, 11), block, 0, RowBytes);
  Note("block word", pc::PeekWord(block, RowBytes - 2));
  pc::Free(block, RowBytes);

  // Rectangles of rows: across the screen, and into a block and back.
  pc::CopyFarRows(screen, CellOffset(45, 9), RowBytes, screen, CellOffset(1, 8), RowBytes, 40, 3);
  const pc::Segment rows = pc::Allocate(3 * 24);
  pc::CopyFarRows(rows, 0, 24, screen, CellOffset(3, 9), RowBytes, 24, 3);
  pc::CopyFarRows(screen, CellOffset(60, 8), RowBytes, rows, 0, 24, 24, 3);
  pc::Free(rows, 3 * 24);
}

// Heap blocks as the save stack takes them: nine whole-screen saves at once,
// each holding its own bytes, all given back.
// Runs of words between the program's memory and the screen or a block, and
// bytes and words filled a stride apart, down a column or along a row.
void FarRuns() {
  const pc::Segment screen = VideoSegment();
  // Static: a DOS program's stack is short.
  static uint16_t cells[ScreenColumns];
  for (uint8_t column = 0; column < ScreenColumns; ++column)
    cells[column] = static_cast<uint16_t>((column % 16 + 1) << 8 | ('A' + column % 26));
  pc::PokeWords(screen, CellOffset(1, 12), cells, ScreenColumns);
  pc::PokeWords(screen, CellOffset(41, 13), cells + 3, 7);  // from inside the program's array

  static uint16_t back[ScreenColumns + 2];
  for (uint16_t& word : back)
    word = 0xEEEE;
  pc::PeekWords(screen, CellOffset(5, 12), back + 1, 20);
  bool read = back[0] == 0xEEEE && back[21] == 0xEEEE;
  for (uint8_t i = 0; i < 20; ++i) {
    if (back[1 + i] != cells[4 + i]) read = false;
  }
  NoteCheck("row read", read);

  const pc::Segment block = pc::Allocate(RowBytes);
  pc::PokeWords(block, 0, cells, ScreenColumns);
  pc::PeekWords(block, RowBytes - 4, back, 2);
  Note("block tail", static_cast<uint32_t>(back[0]) << 16 | back[1]);
  pc::Free(block, RowBytes);

  pc::FillWordsApart(screen, CellOffset(3, 14), 0x4FB3, 7, RowBytes);     // a column of cells
  pc::FillWordsApart(screen, CellOffset(6, 14), 0x2E2A, 10, 4);           // every other cell
  pc::FillBytesApart(screen, CellOffset(30, 12) + 1, 0x08, 20, 2);        // attributes along a row
  pc::FillBytesApart(screen, CellOffset(60, 12) + 1, 0x70, 8, RowBytes);  // and down a column
  pc::FillBytesApart(screen, CellOffset(70, 14), '#', 0, RowBytes);       // none
  pc::FillWordRows(screen, CellOffset(50, 15), 0x5FB0, 12, 4, RowBytes);  // a rectangle
  // Round the segment's end, the last item at the top-left cell; rows of an
  // odd number of bytes, three and a half cells.
  pc::FillWordsApart(screen, 0xFFF0, 0x1E2B, 3, 8);
  pc::FillBytesApart(screen, 0xFFF3, 0x4E, 4, 2);
  pc::CopyFarRows(screen, CellOffset(20, 20), RowBytes, screen, CellOffset(1, 12), RowBytes, 7, 3);
}

void HeapBlocks() {
  const uint16_t size = RowBytes * ScreenRows;
  const uint16_t paragraphs = (size + 15) / 16;
  pc::Segment blocks[9];
  bool allocated = true;
  for (uint8_t i = 0; i < 9; ++i) {
    blocks[i] = pc::Allocate(size);
    if (blocks[i] == 0) allocated = false;
  }
  NoteCheck("nine screens allocated", allocated);
  if (!allocated) return;
  bool apart = true;
  for (uint8_t i = 0; i < 9; ++i) {
    for (uint8_t j = 0; j < 9; ++j) {
      if (i != j && blocks[i] <= blocks[j] && blocks[j] < blocks[i] + paragraphs) apart = false;
    }
  }
  NoteCheck("blocks apart", apart);
  for (uint8_t i = 0; i < 9; ++i) {
    pc::FillWords(blocks[i], 0, static_cast<uint16_t>(0x0101 * (i + 1)), size / 2);
  }
  bool kept = true;
  for (uint8_t i = 0; i < 9; ++i) {
    const uint16_t value = static_cast<uint16_t>(0x0101 * (i + 1));
    if (pc::PeekWord(blocks[i], 0) != value || pc::PeekWord(blocks[i], size / 2) != value ||
        pc::PeekWord(blocks[i], size - 2) != value) {
      kept = false;
    }
  }
  NoteCheck("blocks kept", kept);
  Note("live", LiveHeapBlocks());
  for (uint8_t i = 9; i > 0; --i)
    pc::Free(blocks[i - 1], size);
  const pc::Segment empty = pc::Allocate(0);
  NoteCheck("empty block", empty != 0);
  pc::Free(empty, 0);
}

// Pauses measured on the DOS clock: a pause waits for the clock's next step
// and then as long as asked, within a step or two.
void Delays() {
  uint32_t before = ClockReading();
  ClockDelay(200);
  const uint32_t pause = Since(before);
  NoteCheck("pause 200", pause >= 20 && pause <= 40);
  before = ClockReading();
  ClockDelay(0);
  NoteCheck("pause 0", Since(before) <= 12);

  // The DOS clock moves in steps of 5 or 6 hundredths.
  uint32_t last = ClockReading();
  bool steps = true;
  for (uint8_t changes = 0; changes < 6;) {
    const uint32_t now = ClockReading();
    if (now == last) continue;
    const uint32_t step = now >= last ? now - last : now + HundredthsPerDay - last;
    if (step != 5 && step != 6) steps = false;
    last = now;
    ++changes;
  }
  NoteCheck("clock steps", steps);
}

// Keys through the BIOS buffer, an extended key as 0 and its scan code, and
// the speaker on and off.
void Devices() {
  NoteCheck("stuffed",
            StuffKey('a', 0x1E) && StuffKey(ExtendedKey, LeftScan) && StuffKey(EnterKey, 0x1C));
  Note("key 1", ReadKey());
  Note("key 2", ReadKey());
  Note("key 3", ReadKey());
  Note("key 4", ReadKey());
  // As an enhanced keyboard fills the buffer: grey Left (character E0h), F11
  // (unknown to the service the toolkit reads with, so skipped), keypad
  // Enter (scan code E0h), and the character E0h typed as its code.
  NoteCheck("enhanced stuffed", StuffKey(0xE0, LeftScan) && StuffKey(0, 0x85) &&
                                    StuffKey(EnterKey, 0xE0) && StuffKey(0xE0, 0));
  for (uint8_t i = 0; i < 4; ++i)
    Note("enhanced", ReadKey());
  StartTone(200);
  NoteCheck("tone on", SpeakerSounding());
  StopTone();
  NoteCheck("tone off", !SpeakerSounding());
}

}  // namespace textwin::conformance
