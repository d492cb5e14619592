/*
 * Builds the dumps from two static buffers. Text goes into the line buffer a character at a time;
 * EndLine sends it to the open output file, while KeepNote moves it to the notes, which need no
 * open file. A dump opens its file, writes the machine's state, empties the notes into it and ends
 * with the screen. Both paths leave the line buffer empty, which the next line relies on.
 */
#include "report.h"

#include <textwin/pc/pc.h>
#include <textwin/screen/colour_scheme.h>
#include <textwin/screen/console.h>
#include <textwin/screen/screen.h>
#include <textwin/windows/save_stack.h>
#include <textwin/windows/window_stack.h>

#include "harness.h"

namespace textwin::conformance {

namespace {

// One line of output at a time: a screen row ("C01 " and 160 hex digits),
// or a note with a whole text in hex.
struct LineBuffer {
  // Sized for the longest note: a text whose length fits a byte takes up to 510 digits, plus its
  // label and length.
  char bytes[600];
  uint16_t length;
};
LineBuffer line;

// The notes of the scenario running, whole lines, written with its dump.
struct Notes {
  char bytes[1536];
  uint16_t length;
};
Notes notes;

void Put(char ch) {
  // Characters beyond the buffer are dropped, so an overlong line is cut short.
  if (line.length < sizeof line.bytes) line.bytes[line.length++] = ch;
}
void Put(const char* text) {
  while (*text != '\0')
    Put(*text++);
}
void PutHex(uint32_t value, uint8_t digits) {
  static const char Digits[] = "0123456789ABCDEF";
  // Highest digit first: 1Eh with two digits shifts by 4 for '1', then by 0 for 'E'. Bits above
  // the digits asked for are left out, and eight digits are the most a value has.
  while (digits-- > 0)
    Put(Digits[(value >> (digits * 4)) & 15]);
}
void PutHexByte(uint8_t value) { PutHex(value, 2); }
void PutField(const char* label, uint32_t value, uint8_t digits) {
  Put(' ');
  Put(label);
  Put(' ');
  PutHex(value, digits);
}

void EndLine() {
  Put('\n');
  Output(line.bytes, line.length);
  line.length = 0;
}

// A note is built in the line buffer, then moved to the notes.
void KeepNote() {
  Put('\n');
  // When the notes are full the rest is dropped until a dump empties them.
  for (uint16_t i = 0; i < line.length && notes.length < sizeof notes.bytes; ++i) {
    notes.bytes[notes.length++] = line.bytes[i];
  }
  line.length = 0;
}

void WriteCursor() {
  const pc::CursorState cursor = pc::ReadCursor();
  Put("bios");
  PutField("mode", pc::ReadVideoMode(), 2);
  PutField("rows", pc::TextRows(), 2);
  PutField("cursor", cursor.Row << 8 | cursor.Column, 4);
  PutField("shape", cursor.StartLine << 8 | cursor.EndLine, 4);
  EndLine();
}

// Rows as the BIOS reports them now: a program left behind may have changed
// them since the toolkit started.
void WriteScreen() {
  // The segment follows from the BIOS video mode, not from the toolkit's VideoSegment().
  const pc::Segment segment =
      pc::ReadVideoMode() == pc::MonoVideoMode ? pc::MonoVideoSegment : pc::ColourVideoSegment;
  const uint8_t rows = pc::TextRows();
  for (uint8_t row = 1; row <= rows; ++row) {
    // The row is read once, so its two lines show the same cells. A cell 1E41h gives 41 in the C
    // line and 1E in the A line.
    uint16_t cells[ScreenColumns];
    for (uint8_t column = 1; column <= ScreenColumns; ++column) {
      cells[column - 1] = pc::PeekWord(segment, CellOffset(column, row));
    }
    for (uint8_t part = 0; part < 2; ++part) {
      Put(part == 0 ? 'C' : 'A');
      PutHexByte(row);
      Put(' ');
      for (const uint16_t cell : cells)
        PutHexByte(part == 0 ? cell & 0xFF : cell >> 8);
      EndLine();
    }
  }
}

void WriteToolkitState() {
  Put("console");
  PutField("mode", VideoMode(), 2);
  PutField("segment", VideoSegment(), 4);
  PutField("height", ScreenHeight(), 2);
  // The two corners run together as eight digits, upper left first.
  PutField("window", ConsoleWindow.UpperLeft, 4);
  PutHex(ConsoleWindow.LowerRight, 4);
  PutField("attr", CurrentAttr, 2);
  EndLine();
  Put("screen");
  PutField("rows", ScreenRows, 4);
  PutField("orig", OrigAttr, 2);
  PutField("shape", CursorStart, 4);
  PutHex(CursorEnd, 4);
  EndLine();
  Put("scheme");
  // Slots count from 1.
  for (uint8_t slot = 1; slot <= ColourSlots; ++slot) {
    Put(' ');
    PutHexByte(ColourScheme[slot]);
  }
  EndLine();
  Put("windows");
  PutField("open", OpenWindowCount(), 2);
  PutField("saved", IkkunaInd, 2);
  PutField("heap blocks", LiveHeapBlocks(), 4);
  EndLine();
}

void WriteNotes() {
  Output(notes.bytes, notes.length);
  notes.length = 0;
}

}  // namespace

void Note(const char* label, uint32_t value) {
  Put(label);
  Put(' ');
  PutHex(value, 8);
  KeepNote();
}

void NoteText(const char* label, const Text& text) {
  Put(label);
  Put(' ');
  PutHexByte(text.Length());
  Put(' ');
  // Text characters are numbered from 1. The length written before them shows an empty text as 00.
  for (uint8_t i = 1; i <= text.Length(); ++i)
    PutHexByte(text[i]);
  KeepNote();
}

void NoteCheck(const char* label, bool passed) {
  Put(label);
  Put(passed ? " ok" : " FAILED");
  KeepNote();
}

void WriteStateDump(const char* name) {
  // Without a file nothing is written, and the notes stay for the next dump.
  if (!OpenOutput(name)) return;
  Put("dump ");
  Put(name);
  EndLine();
  WriteCursor();
  WriteToolkitState();
  WriteNotes();
  WriteScreen();
  CloseOutput();
}

// Leaves out the toolkit's state: on DOS this dump is taken by a later program run, whose own
// toolkit state says nothing about the run that ended.
void WriteScreenDump(const char* name) {
  if (!OpenOutput(name)) return;
  Put("dump ");
  Put(name);
  EndLine();
  WriteCursor();
  WriteNotes();
  WriteScreen();
  CloseOutput();
}

}  // namespace textwin::conformance
