// The emulated PC's far memory: every access looks for its region without a
// call first (a screen buffer, or the block found last) and is served in one
// piece where it lies inside it; the rest (a heap block searched for, an
// access that wraps around its segment, one that faults) takes the slow way,
// out of line, a byte at a time.
#include <cstring>
#include <vector>

#include <textwin/pc/derived.h>

#include "devices.h"
#include "machine_state.h"

namespace textwin::emulated {

namespace {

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
  if (count > pc::RowBytes) {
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
  derived::FillWordRows(segment, offset, value, count, rows, stride);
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
  derived::CopyFarRows(destination, destinationOffset, destinationStride, source, sourceOffset,
                       sourceStride, count, rows);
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

}  // namespace textwin::pc
