// The emulated PC's memory, video BIOS and heap. The keyboard, clock,
// speaker and exit are devices of their own (devices.h), so that the terminal
// front end can put real ones behind the same machine.
#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <textwin/start.h>

#include "cp437.h"
#include "devices.h"
#include "emulated_pc.h"

namespace textwin::emulated {

namespace {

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

struct Machine {
  uint8_t videoMode = 3;
  uint8_t rows = 25;
  pc::CursorState cursor = {0, 0, 6, 7};
  uint8_t monoBytes[SegmentBytes] = {};
  uint8_t colourBytes[SegmentBytes] = {};
  uint32_t screenChanges = 0;  // writes to video RAM and cursor changes
  uint32_t blockWrites = 0;
  Region mono{monoBytes, SegmentBytes, true, &screenChanges};
  Region colour{colourBytes, SegmentBytes, true, &screenChanges};
  std::vector<Block> heap;  // by segment, for first fit
  // The block found last, as copies go to one block row after row; segment
  // 0, never a block's, when there is none. Any change to the heap drops it.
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

  void Release() {
    for (Block& block : heap)
      delete[] block.region.bytes;
    heap.clear();
    foundSegment = 0;
    liveBytes = 0;
  }

  // A process that ends with blocks still held leaves them unreleased, so
  // that LeakSanitizer reports a program that ended with a window open,
  // naming the call that took the block.
  ~Machine() {
    for (const Spare& spare : spares)
      delete[] spare.bytes;
    if (exited) Release();
  }
};

// Constant-initialised: no guard on every access, and no order of start-up
// to get wrong.
constinit Machine machine;

Machine& M() { return machine; }

// Where the block at `segment` is, or would go, in the heap.
std::vector<Block>::iterator BlockAt(pc::Segment segment) {
  auto& heap = M().heap;
  return std::lower_bound(heap.begin(), heap.end(), segment,
                          [](const Block& block, pc::Segment s) { return block.segment < s; });
}

// A heap block's region, found by its segment.
__attribute__((noinline)) Region& FindBlock(pc::Segment segment) {
  Machine& m = M();
  const auto block = BlockAt(segment);
  if (block == m.heap.end() || block->segment != segment) {
    Fault("access to segment %04Xh, which holds no memory", segment);
  }
  m.foundSegment = segment;
  m.found = &block->region;
  return block->region;
}

inline Region& RegionOf(pc::Segment segment) {
  Machine& m = M();
  if (segment == pc::ColourVideoSegment) return m.colour;
  if (segment == pc::MonoVideoSegment) return m.mono;
  if (segment == m.foundSegment) return *m.found;
  return FindBlock(segment);
}

uint8_t& ByteAt(Region& region, pc::Segment segment, uint16_t offset) {
  if (!region.wraps && offset >= region.size) {
    Fault("access at %04X:%04X, past the end of a %u-byte block", segment, offset, region.size);
  }
  return region.bytes[offset];
}

// The bytes [offset, offset + count) of a segment, if they lie in one piece.
uint8_t* Span(Region& region, pc::Segment segment, uint16_t offset, uint16_t count) {
  if (count == 0) return nullptr;
  if (static_cast<uint32_t>(offset) + count <= region.size) return &region.bytes[offset];
  if (!region.wraps) {
    Fault("%u bytes at %04X:%04X run past the end of a %u-byte block", count, segment, offset,
          region.size);
  }
  return nullptr;  // wraps around the segment: byte by byte
}

Region& Screen() { return M().videoMode == pc::MonoVideoMode ? M().mono : M().colour; }
pc::Segment ScreenSegment() {
  return M().videoMode == pc::MonoVideoMode ? pc::MonoVideoSegment : pc::ColourVideoSegment;
}
uint16_t CursorOffset() {
  return static_cast<uint16_t>(M().cursor.Row * 160 + M().cursor.Column * 2);
}
uint16_t ScreenOffset(int column, int row) {
  return static_cast<uint16_t>((row - 1) * 160 + (column - 1) * 2);
}

// Bytes for a new block: a spare of its size, or fresh ones, which are not
// zero on a real PC either; a spare holds what its last block left.
uint8_t* TakeBytes(uint16_t size) {
  auto& spares = M().spares;
  for (auto spare = spares.begin(); spare != spares.end(); ++spare) {
    if (spare->size != size) continue;
    uint8_t* bytes = spare->bytes;
    spares.erase(spare);
    return bytes;
  }
  uint8_t* bytes = new uint8_t[size];
  std::memset(bytes, 0xCC, size);
  return bytes;
}

void KeepBytes(uint8_t* bytes, uint16_t size) {
  auto& spares = M().spares;
  if (spares.size() == Machine::MostSpares) {
    delete[] spares.front().bytes;
    spares.erase(spares.begin());
  }
  spares.push_back({bytes, size});
}

// A write to video RAM may change what the screen shows.
void NoteWrite(const Region& region) { ++*region.writes; }

// Four cells at a time: the screen buffers' 64 KiB hold a whole number of them.
void FillBlank(Region& region) {
  const uint64_t four = BlankCell * 0x0001000100010001ull;
  for (uint32_t i = 0; i < region.size; i += 8)
    std::memcpy(region.bytes + i, &four, 8);
}

}  // namespace

void ProgramExits() { M().exited = true; }

void ReportFault(const char* format, va_list args) {
  std::fputs("emulated PC fault: ", stderr);
  std::vfprintf(stderr, format, args);
  std::fputc('\n', stderr);
  std::abort();
}

void PowerOn(uint8_t videoMode, uint8_t rows) {
  Machine& m = M();
  m.videoMode = videoMode;
  m.rows = rows;
  const bool mono = videoMode == pc::MonoVideoMode;
  m.cursor = {0, 0, static_cast<uint8_t>(mono ? 11 : 6), static_cast<uint8_t>(mono ? 12 : 7)};
  FillBlank(m.mono);
  FillBlank(m.colour);
  m.Release();
  m.exited = false;
  ++m.screenChanges;
  ResetDevices();
  ProgramStart();
}

uint8_t CharAt(int column, int row) { return Screen().bytes[ScreenOffset(column, row)]; }
uint8_t AttrAt(int column, int row) {
  return Screen().bytes[static_cast<uint16_t>(ScreenOffset(column, row) + 1)];
}
void PutCell(int column, int row, uint8_t ch, uint8_t attr) {
  const uint16_t offset = ScreenOffset(column, row);
  NoteWrite(Screen());
  Screen().bytes[offset] = ch;
  Screen().bytes[static_cast<uint16_t>(offset + 1)] = attr;
}

std::string RowText(int row, int from, int to) {
  std::string text;
  for (int column = from; column <= to; ++column)
    text += static_cast<char>(CharAt(column, row));
  return text;
}

std::string ScreenAsUtf8() {
  std::string out;
  for (int row = 1; row <= M().rows; ++row) {
    for (int column = 1; column <= 80; ++column)
      AppendUtf8(out, CharAt(column, row));
    out += '\n';
  }
  return out;
}

std::string AttributesAsHex() {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (int row = 1; row <= M().rows; ++row) {
    for (int column = 1; column <= 80; ++column) {
      const uint8_t attr = AttrAt(column, row);
      out += digits[attr >> 4];
      out += digits[attr & 15];
    }
    out += '\n';
  }
  return out;
}

int CursorScreenColumn() { return M().cursor.Column + 1; }
int CursorScreenRow() { return M().cursor.Row + 1; }
uint8_t CursorStartLine() { return M().cursor.StartLine; }
uint8_t CursorEndLine() { return M().cursor.EndLine; }
bool CursorVisible() { return (M().cursor.StartLine & 0x20) == 0; }

uint32_t ScreenChanges() { return M().screenChanges; }

const uint8_t* ScreenBytes() { return Screen().bytes; }

size_t LiveBlocks() { return M().heap.size(); }
size_t LiveBytes() { return M().liveBytes; }
std::vector<uint16_t> LiveBlockSizes() {
  std::vector<uint16_t> sizes;
  for (const Block& block : M().heap)
    sizes.push_back(static_cast<uint16_t>(block.region.size));
  return sizes;
}

}  // namespace textwin::emulated

namespace textwin::emulated {

namespace {

// The region of `segment` when it can be had without a search: a screen
// buffer, or the block found last. Most accesses are served so, without a
// call, and the accesses below fall back on their slow ways only for the
// rest: a search, a segment's end to wrap around, or a fault.
inline Region* QuickRegion(pc::Segment segment) {
  Machine& m = M();
  if (segment == pc::ColourVideoSegment) return &m.colour;
  if (segment == pc::MonoVideoSegment) return &m.mono;
  if (segment == m.foundSegment) return m.found;
  return nullptr;
}

__attribute__((noinline)) uint16_t PeekWordSlowly(pc::Segment segment, uint16_t offset) {
  Region& region = RegionOf(segment);
  return ByteAt(region, segment, offset) | ByteAt(region, segment, offset + 1) << 8;
}

// `bytes` bytes of a repeated word from `offset`, a byte at a time.
__attribute__((noinline)) void PokeSlowly(pc::Segment segment, uint16_t offset, uint16_t value,
                                          uint32_t bytes) {
  Region& region = RegionOf(segment);
  NoteWrite(region);
  for (uint32_t i = 0; i < bytes; ++i) {
    ByteAt(region, segment, static_cast<uint16_t>(offset + i)) =
        i % 2 == 0 ? value & 0xFF : value >> 8;
  }
}

// Words between a region and the program's memory a byte at a time, each
// byte's offset wrapping and checked on its own.
__attribute__((noinline)) void PeekWordsSlowly(pc::Segment segment, uint16_t offset,
                                               uint16_t* words, uint16_t count) {
  Region& region = RegionOf(segment);
  for (uint16_t i = 0; i < count; ++i, offset += 2) {
    words[i] = ByteAt(region, segment, offset) | ByteAt(region, segment, offset + 1) << 8;
  }
}

__attribute__((noinline)) void PokeWordsSlowly(pc::Segment segment, uint16_t offset,
                                               const uint16_t* words, uint16_t count) {
  Region& region = RegionOf(segment);
  NoteWrite(region);
  for (uint16_t i = 0; i < count; ++i, offset += 2) {
    ByteAt(region, segment, offset) = words[i] & 0xFF;
    ByteAt(region, segment, offset + 1) = words[i] >> 8;
  }
}

// `count` items of `size` bytes (1 or 2) of `value`, `stride` apart, each
// byte's offset wrapping and checked on its own.
__attribute__((noinline)) void FillApartSlowly(pc::Segment segment, uint16_t offset, uint16_t value,
                                               uint16_t count, uint16_t stride, uint16_t size) {
  Region& region = RegionOf(segment);
  NoteWrite(region);
  for (uint16_t i = 0; i < count; ++i, offset += stride) {
    ByteAt(region, segment, offset) = value & 0xFF;
    if (size == 2) ByteAt(region, segment, offset + 1) = value >> 8;
  }
}

// Whether `count` items of `size` bytes, `stride` apart from `offset`, lie
// in the region without wrapping.
bool ApartFit(const Region& region, uint16_t offset, uint16_t count, uint16_t stride,
              uint16_t size) {
  return count == 0 || offset + (count - 1u) * stride + size <= region.size;
}

// Bytes or words of `value`, `stride` bytes apart: in one piece where they
// lie in the region without wrapping, else a byte at a time.
template <typename Item>
void FillApart(pc::Segment segment, uint16_t offset, Item value, uint16_t count, uint16_t stride) {
  Region* region = QuickRegion(segment);
  if (region != nullptr && ApartFit(*region, offset, count, stride, sizeof(Item))) {
    NoteWrite(*region);
    uint8_t* item = region->bytes + offset;
    for (uint16_t i = 0; i < count; ++i, item += stride)
      std::memcpy(item, &value, sizeof(Item));
    return;
  }
  FillApartSlowly(segment, offset, value, count, stride, sizeof(Item));
}

// `count` bytes between places that never overlap (two regions, or a region
// and the program's memory): a row of cells or less sixteen at a time and a
// last sixteen, overlapping, for the rest, without the call that more bytes
// are worth.
inline void CopyApart(uint8_t* to, const uint8_t* from, uint32_t count) {
  constexpr uint32_t ScreenRowBytes = 160;
  if (count > ScreenRowBytes) {
    std::memcpy(to, from, count);
  } else if (count >= 16) {
    for (uint32_t i = 0; i + 16 <= count; i += 16)
      std::memcpy(to + i, from + i, 16);
    std::memcpy(to + count - 16, from + count - 16, 16);
  } else if (count >= 8) {
    uint64_t head, tail;
    std::memcpy(&head, from, 8);
    std::memcpy(&tail, from + count - 8, 8);
    std::memcpy(to, &head, 8);
    std::memcpy(to + count - 8, &tail, 8);
  } else if (count >= 4) {
    uint32_t head, tail;
    std::memcpy(&head, from, 4);
    std::memcpy(&tail, from + count - 4, 4);
    std::memcpy(to, &head, 4);
    std::memcpy(to + count - 4, &tail, 4);
  } else {
    for (uint32_t i = 0; i < count; ++i)
      to[i] = from[i];
  }
}

// `count` words of `value` from `bytes` on, which lie in one region: eight
// at a time, and a last eight, overlapping, for the rest.
inline void FillInPlace(uint8_t* bytes, uint16_t value, uint32_t count) {
  const uint64_t four = value * 0x0001000100010001ull;
  const uint64_t eight[2] = {four, four};
  if (count >= 8) {
    for (uint32_t i = 0; i + 8 <= count; i += 8)
      std::memcpy(bytes + i * 2, eight, 16);
    std::memcpy(bytes + count * 2 - 16, eight, 16);
  } else if (count >= 4) {
    std::memcpy(bytes, &four, 8);
    std::memcpy(bytes + count * 2 - 8, &four, 8);
  } else {
    for (uint32_t i = 0; i < count; ++i)
      std::memcpy(bytes + i * 2, &value, 2);
  }
}

// Whether `rows` runs of `count` bytes, `stride` apart from `offset`, lie in
// the region without wrapping.
bool RowsFit(const Region& region, uint16_t offset, uint16_t stride, uint32_t count,
             uint16_t rows) {
  return offset + static_cast<uint64_t>(rows - 1) * stride + count <= region.size;
}

__attribute__((noinline)) void CopySlowly(pc::Segment destination, uint16_t destinationOffset,
                                          pc::Segment source, uint16_t sourceOffset,
                                          uint16_t count) {
  Region& to = RegionOf(destination);
  Region& from = RegionOf(source);
  NoteWrite(to);
  uint8_t* toSpan = Span(to, destination, destinationOffset, count);
  uint8_t* fromSpan = Span(from, source, sourceOffset, count);
  if (toSpan != nullptr && fromSpan != nullptr) {
    std::memmove(toSpan, fromSpan, count);
    return;
  }
  if (count == 0) return;
  // Around the end of a segment, a byte at a time through a buffer.
  std::vector<uint8_t> bytes(count);
  for (uint16_t i = 0; i < count; ++i)
    bytes[i] = ByteAt(from, source, sourceOffset + i);
  for (uint16_t i = 0; i < count; ++i)
    ByteAt(to, destination, destinationOffset + i) = bytes[i];
}

}  // namespace

}  // namespace textwin::emulated

namespace textwin::pc {

using emulated::QuickRegion;

uint8_t PeekByte(Segment segment, uint16_t offset) {
  const emulated::Region* region = QuickRegion(segment);
  if (region != nullptr && offset < region->size) return region->bytes[offset];
  return emulated::ByteAt(emulated::RegionOf(segment), segment, offset);
}

void PokeByte(Segment segment, uint16_t offset, uint8_t value) {
  emulated::Region* region = QuickRegion(segment);
  if (region != nullptr && offset < region->size) {
    emulated::NoteWrite(*region);
    region->bytes[offset] = value;
    return;
  }
  emulated::PokeSlowly(segment, offset, value, 1);
}

uint16_t PeekWord(Segment segment, uint16_t offset) {
  const emulated::Region* region = QuickRegion(segment);
  if (region != nullptr && offset + 2u <= region->size) {
    uint16_t value;
    std::memcpy(&value, region->bytes + offset, 2);
    return value;
  }
  return emulated::PeekWordSlowly(segment, offset);
}

void PokeWord(Segment segment, uint16_t offset, uint16_t value) {
  emulated::Region* region = QuickRegion(segment);
  if (region != nullptr && offset + 2u <= region->size) {
    emulated::NoteWrite(*region);
    std::memcpy(region->bytes + offset, &value, 2);
    return;
  }
  emulated::PokeSlowly(segment, offset, value, 2);
}

void FillWords(Segment segment, uint16_t offset, uint16_t value, uint16_t count) {
  emulated::Region* region = QuickRegion(segment);
  if (region != nullptr && offset + count * 2u <= region->size) {
    emulated::NoteWrite(*region);
    emulated::FillInPlace(region->bytes + offset, value, count);
    return;
  }
  emulated::PokeSlowly(segment, offset, value, count * 2u);
}

void FillWordRows(Segment segment, uint16_t offset, uint16_t value, uint16_t count, uint16_t rows,
                  uint16_t stride) {
  if (rows == 0) return;
  emulated::Region& region = emulated::RegionOf(segment);
  if (emulated::RowsFit(region, offset, stride, count * 2u, rows)) {
    emulated::NoteWrite(region);
    uint8_t* row = region.bytes + offset;
    for (uint16_t i = 0; i < rows; ++i, row += stride)
      emulated::FillInPlace(row, value, count);
    return;
  }
  // A row at a time, each wrapping or faulting as one fill does.
  for (; rows > 0; --rows, offset += stride)
    FillWords(segment, offset, value, count);
}

void CopyFar(Segment destination, uint16_t destinationOffset, Segment source, uint16_t sourceOffset,
             uint16_t count) {
  emulated::Region* to = QuickRegion(destination);
  if (to != nullptr && destinationOffset + count <= to->size) {
    const emulated::Region* from = QuickRegion(source);
    if (from != nullptr && sourceOffset + count <= from->size) {
      emulated::NoteWrite(*to);
      if (to == from) {
        std::memmove(to->bytes + destinationOffset, from->bytes + sourceOffset, count);
      } else {
        emulated::CopyApart(to->bytes + destinationOffset, from->bytes + sourceOffset, count);
      }
      return;
    }
  }
  emulated::CopySlowly(destination, destinationOffset, source, sourceOffset, count);
}

void CopyFarRows(Segment destination, uint16_t destinationOffset, uint16_t destinationStride,
                 Segment source, uint16_t sourceOffset, uint16_t sourceStride, uint16_t count,
                 uint16_t rows) {
  if (rows == 0) return;
  // Both found once for all the rows, a heap block searched for if need be.
  emulated::Region& to = emulated::RegionOf(destination);
  emulated::Region& from = emulated::RegionOf(source);
  if (emulated::RowsFit(to, destinationOffset, destinationStride, count, rows) &&
      emulated::RowsFit(from, sourceOffset, sourceStride, count, rows)) {
    emulated::NoteWrite(to);
    uint8_t* toRow = to.bytes + destinationOffset;
    const uint8_t* fromRow = from.bytes + sourceOffset;
    if (&to == &from) {
      for (uint16_t i = 0; i < rows; ++i, toRow += destinationStride, fromRow += sourceStride)
        std::memmove(toRow, fromRow, count);
    } else {
      for (uint16_t i = 0; i < rows; ++i, toRow += destinationStride, fromRow += sourceStride)
        emulated::CopyApart(toRow, fromRow, count);
    }
    return;
  }
  // A row at a time, each wrapping, searching or faulting as one move does.
  for (; rows > 0; --rows, destinationOffset += destinationStride, sourceOffset += sourceStride)
    CopyFar(destination, destinationOffset, source, sourceOffset, count);
}

void PeekWords(Segment segment, uint16_t offset, uint16_t* words, uint16_t count) {
  const emulated::Region* region = QuickRegion(segment);
  if (region != nullptr && offset + count * 2u <= region->size) {
    emulated::CopyApart(reinterpret_cast<uint8_t*>(words), region->bytes + offset, count * 2u);
    return;
  }
  emulated::PeekWordsSlowly(segment, offset, words, count);
}

void PokeWords(Segment segment, uint16_t offset, const uint16_t* words, uint16_t count) {
  emulated::Region* region = QuickRegion(segment);
  if (region != nullptr && offset + count * 2u <= region->size) {
    emulated::NoteWrite(*region);
    emulated::CopyApart(region->bytes + offset, reinterpret_cast<const uint8_t*>(words),
                        count * 2u);
    return;
  }
  emulated::PokeWordsSlowly(segment, offset, words, count);
}

void FillBytesApart(Segment segment, uint16_t offset, uint8_t value, uint16_t count,
                    uint16_t stride) {
  emulated::FillApart(segment, offset, value, count, stride);
}

void FillWordsApart(Segment segment, uint16_t offset, uint16_t value, uint16_t count,
                    uint16_t stride) {
  emulated::FillApart(segment, offset, value, count, stride);
}

void SetCursorShape(uint8_t startLine, uint8_t endLine) {
  ++emulated::M().screenChanges;
  emulated::M().cursor.StartLine = startLine;
  emulated::M().cursor.EndLine = endLine;
}

void SetCursorPosition(uint8_t row, uint8_t column) {
  ++emulated::M().screenChanges;
  emulated::M().cursor.Row = row;
  emulated::M().cursor.Column = column;
}

CursorState ReadCursor() { return emulated::M().cursor; }

uint16_t ReadCell() { return PeekWord(emulated::ScreenSegment(), emulated::CursorOffset()); }

void WriteCells(uint8_t ch, uint8_t attr, uint16_t count) {
  // Consecutive cells from the cursor, running on into the next rows as the
  // BIOS does; the cursor stays and nothing scrolls.
  FillWords(emulated::ScreenSegment(), emulated::CursorOffset(),
            static_cast<uint16_t>(attr << 8 | ch), count);
}

uint8_t ReadVideoMode() { return emulated::M().videoMode; }
uint8_t TextRows() { return emulated::M().rows; }

Segment Allocate(uint16_t size) {
  auto& heap = emulated::M().heap;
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
                                        {bytes, size, false, &emulated::M().blockWrites}});
  // A new block is written next, as a rule.
  emulated::M().foundSegment = block->segment;
  emulated::M().found = &block->region;
  emulated::M().liveBytes += size;
  return static_cast<Segment>(candidate);
}

void Free(Segment block, uint16_t size) {
  auto& heap = emulated::M().heap;
  const auto found = emulated::BlockAt(block);
  if (found == heap.end() || found->segment != block) {
    emulated::Fault("free of segment %04Xh, which is no heap block", block);
  }
  if (found->region.size != size) {
    emulated::Fault("free of a %u-byte block at %04Xh with size %u", found->region.size, block,
                    size);
  }
  emulated::M().liveBytes -= size;
  emulated::KeepBytes(found->region.bytes, size);
  heap.erase(found);
  emulated::M().foundSegment = 0;
}

}  // namespace textwin::pc
