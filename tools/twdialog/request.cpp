/*
 * Compares byte runs by length and content, and hands out a store's memory from front to back.
 */
#include "request.h"

namespace twdialog {

bool SameBytes(const Bytes& a, const Bytes& b) {
  if (a.Length != b.Length) return false;
  for (uint32_t i = 0; i < a.Length; ++i) {
    if (a.Data[i] != b.Data[i]) return false;
  }
  return true;
}

uint8_t* Store::Take(uint32_t bytes) {
  // Compared with what is left, since used_ + bytes could overflow.
  if (bytes > size_ - used_) return nullptr;
  uint8_t* block = base_ + used_;
  used_ += bytes;
  return block;
}

}  // namespace twdialog
