// The emulated PC's heap: blocks handed out first fit in conventional
// memory, as DOS does, each reachable only through its own segment; the
// bytes of freed blocks kept for the next block of their size.
#include <algorithm>
#include <cstring>
#include <vector>

#include "devices.h"
#include "machine_state.h"

namespace textwin::emulated {

namespace {

// Where the block at `segment` is, or would go, in the heap. Blocks are
// mostly freed in the reverse order of their taking, so the last one is
// looked at first.
std::vector<Block>::iterator BlockAt(pc::Segment segment) {
  auto& heap = machine.heap;
  if (!heap.empty() && heap.back().segment == segment) return heap.end() - 1;
  return std::lower_bound(heap.begin(), heap.end(), segment,
                          [](const Block& block, pc::Segment s) { return block.segment < s; });
}

// Bytes for a new block: a spare of its size, the one freed last first, or
// fresh ones, which are not zero on a real PC either; a spare holds what its
// last block left.
uint8_t* TakeBytes(uint16_t size) {
  auto& spares = machine.spares;
  for (auto spare = spares.end(); spare != spares.begin();) {
    if ((--spare)->size != size) continue;
    uint8_t* bytes = spare->bytes;
    spares.erase(spare);
    return bytes;
  }
  uint8_t* bytes = new uint8_t[size];
  std::memset(bytes, 0xCC, size);
  return bytes;
}

void KeepBytes(uint8_t* bytes, uint16_t size) {
  auto& spares = machine.spares;
  if (spares.size() == Machine::MostSpares) {
    delete[] spares.front().bytes;
    spares.erase(spares.begin());
  }
  spares.push_back({bytes, size});
}

}  // namespace

// Out of line: the accesses reach it only when their quick look fails.
__attribute__((noinline)) Region& FindBlock(pc::Segment segment) {
  Machine& m = machine;
  const auto block = BlockAt(segment);
  if (block == m.heap.end() || block->segment != segment) {
    Fault("access to segment %04Xh, which holds no memory", segment);
  }
  m.foundSegment = segment;
  m.found = &block->region;
  return block->region;
}

}  // namespace textwin::emulated

namespace textwin::pc {

Segment Allocate(uint16_t size) {
  auto& heap = emulated::machine.heap;
  const uint32_t paragraphs = std::max<uint32_t>(1, (size + 15u) / 16u);
  // First fit between the live blocks, as DOS hands out memory.
  uint32_t candidate = emulated::HeapFirst;
  auto next = heap.begin();
  for (; next != heap.end(); ++next) {
    if (candidate + paragraphs <= next->segment) break;
    candidate = next->segment + next->paragraphs;
  }
  if (candidate + paragraphs > emulated::HeapEnd) return 0;
  uint8_t* bytes = emulated::TakeBytes(size);
  const auto block = heap.insert(next, {static_cast<Segment>(candidate),
                                        static_cast<uint16_t>(paragraphs),
                                        {bytes, size, false, &emulated::machine.blockWrites}});
  // A new block is written next, as a rule.
  emulated::machine.foundSegment = block->segment;
  emulated::machine.found = &block->region;
  emulated::machine.liveBytes += size;
  return static_cast<Segment>(candidate);
}

void Free(Segment block, uint16_t size) {
  auto& heap = emulated::machine.heap;
  const auto found = emulated::BlockAt(block);
  if (found == heap.end() || found->segment != block) {
    emulated::Fault("free of segment %04Xh, which is no heap block", block);
  }
  if (found->region.size != size) {
    emulated::Fault("free of a %u-byte block at %04Xh with size %u", found->region.size, block,
                    size);
  }
  emulated::machine.liveBytes -= size;
  emulated::KeepBytes(found->region.bytes, size);
  heap.erase(found);
  // The block taken before it is the one a program gives back next, as a
  // rule: its saved area goes back to the screen first.
  if (heap.empty()) {
    emulated::machine.foundSegment = 0;
  } else {
    emulated::machine.foundSegment = heap.back().segment;
    emulated::machine.found = &heap.back().region;
  }
}

}  // namespace textwin::pc
