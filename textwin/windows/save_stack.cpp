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

// One block move per row between the screen buffer and the entry's block.
void CopyRows(const SaveEntry& entry, Direction direction) {
  const uint16_t rowSize = RowSize(entry);
  if (rowSize == 0) return;
  const pc::Segment screen = VideoSegment();
  uint16_t next = 0;  // next free place in the block
  for (unsigned row = entry.Top; row <= entry.Bottom; ++row, next += rowSize) {
    const uint16_t at = CellOffset(entry.Left, static_cast<uint8_t>(row));
    if (direction == Direction::ToBuffer) {
      pc::CopyFar(entry.Buffer, next, screen, at, rowSize);
    } else {
      pc::CopyFar(screen, at, entry.Buffer, next, rowSize);
    }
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
  const uint16_t size = BufferSize(entry);
  entry.Buffer = pc::Allocate(size);
  // Out of memory is fatal: copying into segment 0 would overwrite the
  // interrupt vectors.
  if (entry.Buffer == 0) pc::Exit(FatalExitCode);
  CopyRows(entry, Direction::ToBuffer);
}

void RestoreArea() {
  if (IkkunaInd == 0 || IkkunaInd > SaveStackDepth) {
    ReportStackMisuse(static_cast<uint8_t>(ScreenRows),
                      "Ikkunan palautus virhe. IkkunaInd = ", IkkunaInd);
  }
  SaveEntry& entry = saved[IkkunaInd];
  CopyRows(entry, Direction::ToScreen);
  pc::Free(entry.Buffer, BufferSize(entry));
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
