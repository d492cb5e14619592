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

// Sixteen bytes of a word over and over: stored at any even distance from
// the start of a run of words, they are the run's bytes there.
typedef uint16_t Words16 __attribute__((vector_size(16)));

// Bytes or words of `value`, `stride` bytes apart: in one piece where they
// lie in the region without wrapping, else a byte at a time.
template <typename Item>
void FillApart(pc::Segment segment, uint16_t offset, Item value, uint16_t count, uint16_t stride) {
  Region* region = QuickRegion(segment);
  if (region != nullptr && ApartFit(*region, offset, count, stride, sizeof(Item))) {
    NoteWrite(*region);
    uint8_t* item = region->bytes + offset;
    if (sizeof(Item) == 1 && stride == 2) {
      // Every other byte, as the attributes along a row: eight at a time in
      // sixteen bytes, then four in eight, the bytes between them kept, while
      // a later item shows that the last byte lies in the region; the last
      // few as below.
      const Words16 keep = Words16{} + 0xFF00, items = Words16{} + value;
      for (; count > 8; count -= 8, item += 16) {
        Words16 sixteen;
        std::memcpy(&sixteen, item, 16);
        sixteen = (sixteen & keep) | items;
        std::memcpy(item, &sixteen, 16);
      }
      constexpr uint64_t Every = 0x00FF00FF00FF00FFull;
      const uint64_t four = value * 0x0001000100010001ull;
      if (count > 4) {
        uint64_t eight;
        std::memcpy(&eight, item, 8);
        eight = (eight & ~Every) | four;
        std::memcpy(item, &eight, 8);
        count -= 4;
        item += 8;
      }
    }
    // Four at a time, then the last few.
    const uint32_t twice = 2u * stride, thrice = 3u * stride, fourfold = 4u * stride;
    for (; count >= 4; count -= 4, item += fourfold) {
      std::memcpy(item, &value, sizeof(Item));
      std::memcpy(item + stride, &value, sizeof(Item));
      std::memcpy(item + twice, &value, sizeof(Item));
      std::memcpy(item + thrice, &value, sizeof(Item));
    }
    switch (count) {
      case 3:
        std::memcpy(item + twice, &value, sizeof(Item));
        [[fallthrough]];
      case 2:
        std::memcpy(item + stride, &value, sizeof(Item));
        [[fallthrough]];
      case 1:
        std::memcpy(item, &value, sizeof(Item));
    }
    return;
  }
  FillApartSlowly(segment, offset, value, count, stride, sizeof(Item));
}

// Moves and fills of a few dozen bytes, the cells of a window's row, are
// most of the machine's work: each is done as the first and the last `N`
// bytes of the run, N the least multiple of sixteen with N <= count <= 2N
// (the two may overlap), with no loop and no call. The size class is picked once for all the rows
// of a rectangle, so a row costs its loads and stores and little else.
template <uint32_t N>
inline void CopyEnds(uint8_t* to, const uint8_t* from, uint32_t count) {
  std::memcpy(to, from, N);
  std::memcpy(to + count - N, from + count - N, N);
}

// `rows` runs of `count` bytes between places that never overlap (two
// regions, or a region and the program's memory), `toStride` and
// `fromStride` apart.
__attribute__((always_inline)) inline void CopyRowsApart(uint8_t* to, uint32_t toStride,
                                                         const uint8_t* from, uint32_t fromStride,
                                                         uint32_t count, uint32_t rows) {
  const auto each = [&](auto copy) {
    for (; rows > 0; --rows, to += toStride, from += fromStride)
      copy(to, from);
  };
  // Short runs (a character typed, a field) come as often as a window's
  // rows: a few tests find either class.
  if (count <= 32) {
    if (count >= 16) {
      each([count](uint8_t* t, const uint8_t* f) { CopyEnds<16>(t, f, count); });
    } else if (count >= 8) {
      each([count](uint8_t* t, const uint8_t* f) { CopyEnds<8>(t, f, count); });
    } else if (count >= 4) {
      each([count](uint8_t* t, const uint8_t* f) { CopyEnds<4>(t, f, count); });
    } else if (count >= 2) {
      each([count](uint8_t* t, const uint8_t* f) { CopyEnds<2>(t, f, count); });
    } else if (count == 1) {
      each([](uint8_t* t, const uint8_t* f) { *t = *f; });
    }
  } else if (count <= 96) {
    if (count > 64) {
      each([count](uint8_t* t, const uint8_t* f) { CopyEnds<48>(t, f, count); });
    } else {
      each([count](uint8_t* t, const uint8_t* f) { CopyEnds<32>(t, f, count); });
    }
  } else if (count <= 192) {
    if (count > 128) {
      each([count](uint8_t* t, const uint8_t* f) { CopyEnds<96>(t, f, count); });
    } else {
      each([count](uint8_t* t, const uint8_t* f) { CopyEnds<64>(t, f, count); });
    }
  } else if (count <= 256) {
    each([count](uint8_t* t, const uint8_t* f) { CopyEnds<128>(t, f, count); });
  } else {
    each([count](uint8_t* t, const uint8_t* f) { std::memcpy(t, f, count); });
  }
}

__attribute__((always_inline)) inline void CopyApart(uint8_t* to, const uint8_t* from,
                                                     uint32_t count) {
  if (count > 256) {
    std::memcpy(to, from, count);
  } else {
    CopyRowsApart(to, 0, from, 0, count, 1);
  }
}

template <uint32_t N>
inline void FillEnds(uint8_t* bytes, Words16 words, uint32_t count) {
#pragma GCC unroll 8
  for (uint32_t i = 0; i < N; i += 16) {
    std::memcpy(bytes + i, &words, 16);
    std::memcpy(bytes + count - N + i, &words, 16);
  }
}

// `rows` runs of `count` words of `value`, `stride` bytes apart, in one region.
__attribute__((always_inline)) inline void FillRowsInPlace(uint8_t* bytes, uint32_t stride,
                                                           uint16_t value, uint32_t count,
                                                           uint32_t rows) {
  const Words16 words = Words16{} + value;
  const uint32_t size = count * 2;
  const auto each = [&](auto fill) {
    for (; rows > 0; --rows, bytes += stride)
      fill(bytes);
  };
  if (size > 256) {
    each([size, words](uint8_t* at) {
      uint8_t* const last = at + size - 32;
      for (; at < last; at += 32)
        FillEnds<16>(at, words, 32);
      FillEnds<16>(last, words, 32);
    });
  } else if (size > 192) {
    each([size, words](uint8_t* at) { FillEnds<128>(at, words, size); });
  } else if (size > 128) {
    each([size, words](uint8_t* at) { FillEnds<96>(at, words, size); });
  } else if (size > 96) {
    each([size, words](uint8_t* at) { FillEnds<64>(at, words, size); });
  } else if (size > 64) {
    each([size, words](uint8_t* at) { FillEnds<48>(at, words, size); });
  } else if (size > 32) {
    each([size, words](uint8_t* at) { FillEnds<32>(at, words, size); });
  } else if (size >= 16) {
    each([size, words](uint8_t* at) { FillEnds<16>(at, words, size); });
  } else if (size >= 8) {
    const uint64_t four = value * 0x0001000100010001ull;
    each([size, four](uint8_t* at) {
      std::memcpy(at, &four, 8);
      std::memcpy(at + size - 8, &four, 8);
    });
  } else {
    each([count, value](uint8_t* at) {
      for (uint32_t i = 0; i < count; ++i)
        std::memcpy(at + i * 2, &value, 2);
    });
  }
}

inline void FillInPlace(uint8_t* bytes, uint16_t value, uint32_t count) {
  FillRowsInPlace(bytes, 0, value, count, 1);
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
    emulated::FillRowsInPlace(region.bytes + offset, stride, value, count, rows);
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
      emulated::CopyRowsApart(toRow, destinationStride, fromRow, sourceStride, count, rows);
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
