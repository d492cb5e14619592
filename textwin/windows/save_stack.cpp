#include <textwin/windows/save_stack.h>

#include <textwin/screen/console.h>
#include <textwin/screen/screen.h>
#include <textwin/timing/clock_delay.h>

namespace textwin {

uint8_t IkkunaInd;

namespace {

// Positions 1 to SaveStackDepth; index 0 is unused.
SaveEntry saved[SaveStackDepth + 1];

constexpr uint16_t MisuseDelayMs = 1000;

// Bytes of one saved row. Left past Right makes an empty row: in 16 bits its
// size would wrap to nearly 64 KiB and the copy would run past the block.
uint16_t RowSize(const SaveEntry& entry) {
  if (entry.Left > entry.Right) return 0;
  return static_cast<uint16_t>((entry.Right - entry.Left + 1) * 2);
}

// Recomputed from the rectangle for the free, so it is the allocated size.
uint16_t BufferSize(const SaveEntry& entry) {
  const uint16_t rows = static_cast<uint16_t>(entry.Bottom - entry.Top + 1);
  return static_cast<uint16_t>(static_cast<uint32_t>(rows) * RowSize(entry));
}

enum class Direction { ToBuffer, ToScreen };

// The entry's rows between the screen buffer, a screen row apart, and its
// block, where they lie back to back: `rowSize` bytes each, `size` in all,
// as RowSize and BufferSize give them.
void CopyRows(const SaveEntry& entry, Direction direction, uint16_t rowSize, uint16_t size) {
  if (rowSize == 0 || entry.Top > entry.Bottom) return;
  const pc::Segment screen = VideoSegment();
  const uint16_t at = CellOffset(entry.Left, entry.Top);
  // Rows the screen's full width lie back to back there as in the block:
  // one move takes them all.
  if (rowSize == RowBytes) {
    if (direction == Direction::ToBuffer) {
      pc::CopyFar(entry.Buffer, 0, screen, at, size);
    } else {
      pc::CopyFar(screen, at, entry.Buffer, 0, size);
    }
    return;
  }
  const uint16_t rows = entry.Bottom - entry.Top + 1;
  if (direction == Direction::ToBuffer) {
    pc::CopyFarRows(entry.Buffer, 0, rowSize, screen, at, RowBytes, rowSize, rows);
  } else {
    pc::CopyFarRows(screen, at, RowBytes, entry.Buffer, 0, rowSize, rowSize, rows);
  }
}

}  // namespace

void StartSaveStack() {
  IkkunaInd = 0;
  for (SaveEntry& entry : saved)
    entry = {};
}

void SaveArea(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom) {
  ++IkkunaInd;
  if (IkkunaInd > SaveStackDepth) {
    ReportStackMisuse(static_cast<uint8_t>(ScreenRows),
                      "Ikkunan tallennus virhe. IkkunaInd = ", IkkunaInd);
  }
  SaveEntry& entry = saved[IkkunaInd];
  entry = {left, top, right, bottom, 0};
  // Only the screen is saved. A rectangle reaching past it would copy rows
  // off the screen, and more of them than a 16-bit block size can count: a
  // copy running past the end of its block.
  if (entry.Left < 1) entry.Left = 1;
  if (entry.Top < 1) entry.Top = 1;
  if (entry.Right > ScreenColumns) entry.Right = ScreenColumns;
  if (entry.Bottom > ScreenHeight()) entry.Bottom = ScreenHeight();
  const uint16_t rowSize = RowSize(entry);
  const uint16_t size = BufferSize(entry);
  entry.Buffer = pc::Allocate(size);
  // Out of memory is fatal: copying into segment 0 would overwrite the
  // interrupt vectors.
  if (entry.Buffer == 0) pc::Exit(FatalExitCode);
  CopyRows(entry, Direction::ToBuffer, rowSize, size);
}

void RestoreArea() {
  if (IkkunaInd == 0 || IkkunaInd > SaveStackDepth) {
    ReportStackMisuse(static_cast<uint8_t>(ScreenRows),
                      "Ikkunan palautus virhe. IkkunaInd = ", IkkunaInd);
  }
  SaveEntry& entry = saved[IkkunaInd];
  const uint16_t rowSize = RowSize(entry);
  const uint16_t size = BufferSize(entry);
  CopyRows(entry, Direction::ToScreen, rowSize, size);
  pc::Free(entry.Buffer, size);
  entry = {};
  --IkkunaInd;
}

void ReportStackMisuse(uint8_t row, const Text& message, uint8_t depth) {
  MoveCursor(1, row);
  WriteText(message);
  WriteNumber(depth);
  ClearToLineEnd();
  ClockDelay(MisuseDelayMs);
  pc::Exit(FatalExitCode);
}

}  // namespace textwin
