// The emulated machine's one state, shared by its parts: power-on and faults
// (machine.cpp), far memory (far_memory.cpp), the heap (heap.cpp), the video
// BIOS (video_bios.cpp) and the calls tests inspect it by (inspection.cpp).
// Memory is reached through regions: each screen buffer, and each heap block
// through its own segment; an access outside them is a fault. Internal to
// the machine.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <textwin/pc/pc.h>

#include "devices.h"

namespace textwin::emulated {

// Words go to and from memory as they lie, low byte first, as on the PC.
static_assert(std::endian::native == std::endian::little);

constexpr uint32_t SegmentBytes = 0x10000;
constexpr uint16_t BlankCell = 0x0720;
// Conventional memory for the heap, in paragraphs, as DOS would leave it.
constexpr pc::Segment HeapFirst = 0x1000;
constexpr pc::Segment HeapEnd = 0xA000;

// A piece of memory reachable through one segment. Video RAM spans the
// whole 64 KiB and wraps; a heap block is exactly its size.
struct Region {
  uint8_t* bytes;
  uint32_t size;
  bool wraps;
  uint32_t* writes;  // counted on every write: the screen's changes, or a count nobody reads
};

// A live heap block. Its bytes are an allocation of their own, so that
// AddressSanitizer fences each block and LeakSanitizer can name who took it
// (the bytes may have served a freed block of the same size before: then it
// names the call that took them first).
struct Block {
  pc::Segment segment;
  uint16_t paragraphs;  // the memory it holds on to
  Region region;
};

// Video RAM, apart from the machine's other state, whose initialisers would
// take the 128 KiB of zeros into the program's initialised data.
struct VideoRam {
  uint8_t mono[SegmentBytes];
  uint8_t colour[SegmentBytes];
};
extern constinit VideoRam videoRam;

struct Machine {
  uint8_t videoMode = 3;
  uint8_t rows = 25;
  pc::CursorState cursor = {0, 0, 6, 7};
  uint32_t screenChanges = 0;  // writes to video RAM and cursor changes
  uint32_t blockWrites = 0;
  Region mono{videoRam.mono, SegmentBytes, true, &screenChanges};
  Region colour{videoRam.colour, SegmentBytes, true, &screenChanges};
  std::vector<Block> heap;  // by segment, for first fit
  // The block found last, as copies go to one block row after row; segment
  // 0, never a block's, when there is none. A new block becomes it, and a
  // free makes it the last block left.
  pc::Segment foundSegment = 0;
  Region* found = nullptr;
  size_t liveBytes = 0;
  bool exited = false;  // the program ended through pc::Exit
  // The bytes of blocks freed lately, kept for the next block of the same
  // size: a program saves areas of a few sizes over and over, and the host's
  // heap need not be asked each time. The oldest go when there are too many.
  struct Spare {
    uint8_t* bytes;
    uint32_t size;
  };
  std::vector<Spare> spares;
  static constexpr size_t MostSpares = 16;

  // Every heap block given back (power-on, or a program that ended through
  // Exit).
  void Release();
  // A process that ends with blocks still held leaves them unreleased, so
  // that LeakSanitizer reports a program that ended with a window open,
  // naming the call that took the block.
  ~Machine();
};

// Constant-initialised: no guard on every access, and no order of start-up
// to get wrong.
extern constinit Machine machine;

// --- Regions (heap.cpp) ---
// A heap block's region, found by its segment; a fault where there is none.
Region& FindBlock(pc::Segment segment);

// The region of `segment` when it can be had without a search: a screen
// buffer, or the block found last. Most accesses are served so, without a
// call, and the accesses fall back on their slow ways only for the rest: a
// search, a segment's end to wrap around, or a fault.
inline Region* QuickRegion(pc::Segment segment) {
  Machine& m = machine;
  if (segment == pc::ColourVideoSegment) return &m.colour;
  if (segment == pc::MonoVideoSegment) return &m.mono;
  if (segment == m.foundSegment) return m.found;
  return nullptr;
}

inline Region& RegionOf(pc::Segment segment) {
  Region* region = QuickRegion(segment);
  return region != nullptr ? *region : FindBlock(segment);
}

// A write to video RAM may change what the screen shows.
inline void NoteWrite(const Region& region) { ++*region.writes; }

// --- The screen (video_bios.cpp) ---
Region& Screen();
pc::Segment ScreenSegment();
// The offset of a cell at a 1-based column and row.
inline uint16_t ScreenOffset(int column, int row) {
  return static_cast<uint16_t>((row - 1) * pc::RowBytes + (column - 1) * pc::CellBytes);
}

}  // namespace textwin::emulated
