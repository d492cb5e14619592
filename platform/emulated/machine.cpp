// The emulated PC's memory, video BIOS and heap. The keyboard, clock,
// speaker and exit are devices of their own (devices.h), so that the terminal
// front end can put real ones behind the same machine.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>

#include <textwin/start.h>

#include "cp437.h"
#include "devices.h"
#include "emulated_pc.h"

namespace textwin::emulated {

namespace {

constexpr uint32_t SegmentBytes = 0x10000;
constexpr uint16_t BlankCell = 0x0720;
// Conventional memory for the heap, in paragraphs, as DOS would leave it.
constexpr pc::Segment HeapFirst = 0x1000;
constexpr pc::Segment HeapEnd = 0xA000;

// A piece of memory reachable through one segment. Video RAM spans the
// whole 64 KiB and wraps; a heap block is exactly its size.
struct Region {
  std::vector<uint8_t> bytes;
  bool wraps;
  uint16_t paragraphs;  // heap blocks: the memory they hold on to
};

struct Machine {
  uint8_t videoMode = 3;
  uint8_t rows = 25;
  pc::CursorState cursor = {0, 0, 6, 7};
  Region mono{std::vector<uint8_t>(SegmentBytes), true, 0};
  Region colour{std::vector<uint8_t>(SegmentBytes), true, 0};
  std::map<pc::Segment, std::unique_ptr<Region>> heap;
  size_t liveBytes = 0;
  uint32_t screenChanges = 0;  // writes to video RAM and cursor changes
};

// The one machine, at namespace scope so that reaching it costs no call or
// guard on every access; nothing runs on it before main.
Machine machine;
Machine& M() { return machine; }

Region& RegionOf(pc::Segment segment) {
  Machine& m = M();
  if (segment == pc::MonoVideoSegment) return m.mono;
  if (segment == pc::ColourVideoSegment) return m.colour;
  const auto block = m.heap.find(segment);
  if (block == m.heap.end()) Fault("access to segment %04Xh, which holds no memory", segment);
  return *block->second;
}

uint8_t& ByteAt(Region& region, pc::Segment segment, uint16_t offset) {
  if (!region.wraps && offset >= region.bytes.size()) {
    Fault("access at %04X:%04X, past the end of a %zu-byte block", segment, offset,
          region.bytes.size());
  }
  return region.bytes[offset];
}

// The bytes [offset, offset + count) of a region where they lie in one
// piece inside it, as nearly all accesses do; otherwise null, and the
// access goes byte by byte.
uint8_t* Within(Region& region, uint16_t offset, uint32_t count) {
  if (offset + count > region.bytes.size()) return nullptr;
  return region.bytes.data() + offset;
}

// The bytes [offset, offset + count) of a segment, if they lie in one piece.
uint8_t* Span(Region& region, pc::Segment segment, uint16_t offset, uint16_t count) {
  if (count == 0) return nullptr;
  if (uint8_t* span = Within(region, offset, count)) return span;
  if (!region.wraps) {
    Fault("%u bytes at %04X:%04X run past the end of a %zu-byte block", count, segment, offset,
          region.bytes.size());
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

// Only video RAM wraps; a write there may change what the screen shows.
void NoteWrite(const Region& region) {
  if (region.wraps) ++M().screenChanges;
}

void FillBlank(Region& region) {
  uint8_t* bytes = region.bytes.data();
  bytes[0] = BlankCell & 0xFF;
  bytes[1] = BlankCell >> 8;
  // Doubling what is blank already fills the segment in a few block moves.
  for (uint32_t done = 2; done < SegmentBytes; done *= 2)
    std::memcpy(bytes + done, bytes, std::min(done, SegmentBytes - done));
}

}  // namespace

void PowerOn(uint8_t videoMode, uint8_t rows) {
  Machine& m = M();
  m.videoMode = videoMode;
  m.rows = rows;
  const bool mono = videoMode == pc::MonoVideoMode;
  m.cursor = {0, 0, static_cast<uint8_t>(mono ? 11 : 6), static_cast<uint8_t>(mono ? 12 : 7)};
  FillBlank(m.mono);
  FillBlank(m.colour);
  m.heap.clear();
  m.liveBytes = 0;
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

const uint8_t* ScreenBytes() { return Screen().bytes.data(); }

size_t LiveBlocks() { return M().heap.size(); }
size_t LiveBytes() { return M().liveBytes; }
std::vector<uint16_t> LiveBlockSizes() {
  std::vector<uint16_t> sizes;
  for (const auto& [segment, block] : M().heap)
    sizes.push_back(block->bytes.size());
  return sizes;
}

}  // namespace textwin::emulated

namespace textwin::pc {

using emulated::ByteAt;
using emulated::RegionOf;

uint8_t PeekByte(Segment segment, uint16_t offset) {
  return ByteAt(RegionOf(segment), segment, offset);
}

void PokeByte(Segment segment, uint16_t offset, uint8_t value) {
  emulated::Region& region = RegionOf(segment);
  emulated::NoteWrite(region);
  ByteAt(region, segment, offset) = value;
}

uint16_t PeekWord(Segment segment, uint16_t offset) {
  emulated::Region& region = RegionOf(segment);
  if (const uint8_t* at = emulated::Within(region, offset, 2)) return at[0] | at[1] << 8;
  return ByteAt(region, segment, offset) | ByteAt(region, segment, offset + 1) << 8;
}

void PokeWord(Segment segment, uint16_t offset, uint16_t value) {
  emulated::Region& region = RegionOf(segment);
  emulated::NoteWrite(region);
  if (uint8_t* at = emulated::Within(region, offset, 2)) {
    at[0] = value & 0xFF;
    at[1] = value >> 8;
    return;
  }
  ByteAt(region, segment, offset) = value & 0xFF;
  ByteAt(region, segment, offset + 1) = value >> 8;
}

void FillWords(Segment segment, uint16_t offset, uint16_t value, uint16_t count) {
  emulated::Region& region = RegionOf(segment);
  emulated::NoteWrite(region);
  if (uint8_t* at = emulated::Within(region, offset, 2u * count)) {
    for (uint16_t i = 0; i < count; ++i) {
      at[2 * i] = value & 0xFF;
      at[2 * i + 1] = value >> 8;
    }
    return;
  }
  for (uint16_t i = 0; i < count; ++i, offset += 2) {
    ByteAt(region, segment, offset) = value & 0xFF;
    ByteAt(region, segment, offset + 1) = value >> 8;
  }
}

void CopyFar(Segment destination, uint16_t destinationOffset, Segment source, uint16_t sourceOffset,
             uint16_t count) {
  emulated::Region& to = RegionOf(destination);
  emulated::Region& from = RegionOf(source);
  emulated::NoteWrite(to);
  uint8_t* toSpan = emulated::Span(to, destination, destinationOffset, count);
  uint8_t* fromSpan = emulated::Span(from, source, sourceOffset, count);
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
  for (const auto& [segment, block] : heap) {
    if (candidate + paragraphs <= segment) break;
    candidate = segment + block->paragraphs;
  }
  if (candidate + paragraphs > emulated::HeapEnd) return 0;
  auto block = std::make_unique<emulated::Region>();
  block->bytes.assign(size, 0xCC);  // fresh memory is not zero on a real PC either
  block->wraps = false;
  block->paragraphs = static_cast<uint16_t>(paragraphs);
  heap.emplace(static_cast<Segment>(candidate), std::move(block));
  emulated::M().liveBytes += size;
  return static_cast<Segment>(candidate);
}

void Free(Segment block, uint16_t size) {
  auto& heap = emulated::M().heap;
  const auto found = heap.find(block);
  if (found == heap.end()) emulated::Fault("free of segment %04Xh, which is no heap block", block);
  if (found->second->bytes.size() != size) {
    emulated::Fault("free of a %zu-byte block at %04Xh with size %u", found->second->bytes.size(),
                    block, size);
  }
  emulated::M().liveBytes -= size;
  heap.erase(found);
}

}  // namespace textwin::pc
