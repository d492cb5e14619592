/*
 * Packs cursor and window positions into notes, which wait for the next dump, and works on the
 * cells in video memory: it paints them, copies them and compares them with a copy or a text. The
 * copies sit in two static slots, so a slot must be filled by TakeSnapshot before MatchesSnapshot
 * says anything useful about it.
 */
#include "checks.h"

#include <textwin/pc/pc.h>
#include <textwin/textwin.h>

#include "report.h"

namespace textwin::conformance {

namespace {

constexpr uint8_t MaxRows = 50;

struct Snapshot {
  uint8_t rows;
  uint16_t cells[ScreenColumns * MaxRows];
};
Snapshot snapshots[2];

// Capped at MaxRows because a snapshot has room for no more rows; painting stops at the same row.
uint8_t Rows() { return ScreenHeight() > MaxRows ? MaxRows : ScreenHeight(); }

}  // namespace

void NoteCursor(const char* label) {
  const pc::CursorState cursor = pc::ReadCursor();
  Note(label, static_cast<uint32_t>(cursor.Row) << 24 | cursor.Column << 16 |
                  cursor.StartLine << 8 | cursor.EndLine);
}

void NoteConsoleCursor(const char* label) { Note(label, CursorColumn() << 8 | CursorRow()); }

void NoteConsoleWindow(const char* label) {
  Note(label, static_cast<uint32_t>(ConsoleWindow.UpperLeft) << 16 | ConsoleWindow.LowerRight);
}

void WholeScreen() { SetWindow(1, 1, ScreenColumns, ScreenHeight()); }

void PaintPattern() {
  for (uint8_t row = 1; row <= Rows(); ++row) {
    for (uint8_t column = 1; column <= ScreenColumns; ++column) {
      // Row 1, column 1 gives '!' + 8, which is ')', with attribute 81 (51h), so the word 5129h.
      // The characters run from '!' to 'z', so none is a blank.
      const uint8_t ch = static_cast<uint8_t>('!' + (row * 7 + column) % 90);
      const uint8_t attr = static_cast<uint8_t>(row * ScreenColumns + column);
      pc::PokeWord(VideoSegment(), CellOffset(column, row), static_cast<uint16_t>(attr << 8 | ch));
    }
  }
}

void TakeSnapshot(uint8_t slot) {
  Snapshot& snapshot = snapshots[slot];
  snapshot.rows = Rows();
  uint16_t* cell = snapshot.cells;
  for (uint8_t row = 1; row <= snapshot.rows; ++row) {
    for (uint8_t column = 1; column <= ScreenColumns; ++column) {
      *cell++ = pc::PeekWord(VideoSegment(), CellOffset(column, row));
    }
  }
}

bool MatchesSnapshot(uint8_t slot) {
  const Snapshot& snapshot = snapshots[slot];
  const uint16_t* cell = snapshot.cells;
  // Goes by the row count stored with the copy, not the present screen height.
  for (uint8_t row = 1; row <= snapshot.rows; ++row) {
    for (uint8_t column = 1; column <= ScreenColumns; ++column) {
      if (*cell++ != pc::PeekWord(VideoSegment(), CellOffset(column, row))) return false;
    }
  }
  return true;
}

bool RowReads(uint8_t row, const char* text) {
  for (uint8_t column = 1; column <= ScreenColumns; ++column) {
    // Once the text ends the pointer stays on its terminator, so the remaining columns must hold
    // Blank.
    const uint8_t expected = *text != '\0' ? static_cast<uint8_t>(*text++) : Blank;
    if (pc::PeekByte(VideoSegment(), CellOffset(column, row)) != expected) return false;
  }
  return true;
}

uint32_t Since(uint32_t before) {
  const uint32_t now = ClockReading();
  // From 8639990 to 15 is 15 + 8640000 - 8639990 = 25. Only one midnight can be told, so the span
  // must be under a day.
  return now >= before ? now - before : now + HundredthsPerDay - before;
}

}  // namespace textwin::conformance
