#include "key_queue.h"

namespace textwin::hosted {

namespace {

// The enhanced keyboard's marks, in the character or the scan code.
constexpr uint8_t EnhancedMark = 0xE0;
constexpr uint8_t EnhancedOnlyMark = 0xF0;

}  // namespace

size_t KeyQueue::Push(const Keystroke* keys, size_t count) {
  size_t pushed = 0;
  while (pushed < count && Push(keys[pushed]))
    ++pushed;
  return pushed;
}

bool KeyQueue::Holds(Keystroke key) const {
  for (size_t i = next_; i < keys_.size(); ++i) {
    if (keys_[i] == key) return true;
  }
  return false;
}

void KeyQueue::DropOldest(size_t count) {
  next_ += count < Pending() ? count : Pending();
  if (next_ == keys_.size()) Clear();
}

bool ServiceKeystroke(Keystroke raw, Keystroke& key) {
  const uint8_t ch = raw & 0xFF;
  const uint8_t scan = raw >> 8;
  if (scan == EnhancedMark) {
    key = KeystrokeOf(ch == EnterKey || ch == '\n' ? EnterScan : SlashScan, ch);
    return true;
  }
  if (scan > LastStandardScan || (ch == EnhancedOnlyMark && scan != 0)) return false;
  key = ch == EnhancedMark && scan != 0 ? KeystrokeOf(scan, ExtendedKey) : raw;
  return true;
}

bool ServiceKeystrokeWaits(KeyQueue& queue) {
  Keystroke raw, key;
  while (queue.Peek(raw)) {
    if (ServiceKeystroke(raw, key)) return true;
    queue.Take(raw);
  }
  return false;
}

bool TakeServiceKeystroke(KeyQueue& queue, Keystroke& key) {
  Keystroke raw;
  while (queue.Take(raw)) {
    if (ServiceKeystroke(raw, key)) return true;
  }
  return false;
}

}  // namespace textwin::hosted
