// The bulk moves that pc.h marks "derived", each as the loop over the basic
// calls that defines it: what a move means, and how a machine with nothing
// faster implements it (or falls back on for the cases its faster way does
// not take, such as a run that wraps around its segment's end). Each step
// wraps at 16 bits and may fault just as the basic call it makes.
#pragma once

#include <cstdint>

#include <textwin/pc/pc.h>

namespace textwin::pc::derived {

// `count` steps from `offset`, each `stride` bytes on from the one before.
constexpr uint16_t WordBytes = 2;

template <typename Step>
inline void EachApart(uint16_t offset, uint16_t stride, uint16_t count, Step step) {
  for (; count > 0; --count, offset = static_cast<uint16_t>(offset + stride))
    step(offset);
}

inline void FillWords(Segment segment, uint16_t offset, uint16_t value, uint16_t count) {
  EachApart(offset, WordBytes, count, [&](uint16_t at) { PokeWord(segment, at, value); });
}

inline void PeekWords(Segment segment, uint16_t offset, uint16_t* words, uint16_t count) {
  EachApart(offset, WordBytes, count, [&](uint16_t at) { *words++ = PeekWord(segment, at); });
}

inline void PokeWords(Segment segment, uint16_t offset, const uint16_t* words, uint16_t count) {
  EachApart(offset, WordBytes, count, [&](uint16_t at) { PokeWord(segment, at, *words++); });
}

inline void FillBytesApart(Segment segment, uint16_t offset, uint8_t value, uint16_t count,
                           uint16_t stride) {
  EachApart(offset, stride, count, [&](uint16_t at) { PokeByte(segment, at, value); });
}

inline void FillWordsApart(Segment segment, uint16_t offset, uint16_t value, uint16_t count,
                           uint16_t stride) {
  EachApart(offset, stride, count, [&](uint16_t at) { PokeWord(segment, at, value); });
}

inline void FillWordRows(Segment segment, uint16_t offset, uint16_t value, uint16_t count,
                         uint16_t rows, uint16_t stride) {
  EachApart(offset, stride, rows, [&](uint16_t at) { pc::FillWords(segment, at, value, count); });
}

inline void CopyFarRows(Segment destination, uint16_t destinationOffset, uint16_t destinationStride,
                        Segment source, uint16_t sourceOffset, uint16_t sourceStride,
                        uint16_t count, uint16_t rows) {
  for (; rows > 0; --rows) {
    CopyFar(destination, destinationOffset, source, sourceOffset, count);
    destinationOffset = static_cast<uint16_t>(destinationOffset + destinationStride);
    sourceOffset = static_cast<uint16_t>(sourceOffset + sourceStride);
  }
}

}  // namespace textwin::pc::derived
