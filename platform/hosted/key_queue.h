// The keyboard buffer of the hosted machines and the BIOS service that
// reads it (int 16h 00h). Each machine fills its queue from its own input
// (tests, a terminal, a page) and hands the program what the service would.
// A queue holds the PC's 15 keystrokes (the terminal's, the page's) or, for
// tests that type ahead at will, any number; a keystroke pushed while it is
// full is dropped, as the BIOS drops what its buffer cannot hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "pc_keys.h"

namespace textwin::hosted {

// The PC's keyboard buffer: 16 words, one always free, so that a full
// buffer is told from an empty one.
constexpr size_t BiosBufferKeystrokes = 15;
constexpr size_t UnboundedKeystrokes = std::numeric_limits<size_t>::max();

class KeyQueue {
 public:
  KeyQueue() = default;
  explicit KeyQueue(size_t capacity) : capacity_(capacity) {}
  // False when the queue is full: the keystroke is dropped.
  bool Push(Keystroke key) {
    if (Pending() >= capacity_) return false;
    keys_.push_back(key);
    return true;
  }
  // Keystrokes that can still be pushed.
  size_t Room() const { return capacity_ - Pending(); }
  // As many as fit, in order; how many did.
  size_t Push(const Keystroke* keys, size_t count);
  // The oldest keystroke as it was pushed; false when there is none.
  bool Take(Keystroke& key) {
    if (next_ == keys_.size()) return false;
    key = keys_[next_++];
    if (next_ == keys_.size()) Clear();
    return true;
  }
  // The oldest keystroke, left in the queue; false when there is none.
  bool Peek(Keystroke& key) const {
    if (next_ == keys_.size()) return false;
    key = keys_[next_];
    return true;
  }
  size_t Pending() const { return keys_.size() - next_; }
  // `key` is among those not yet taken.
  bool Holds(Keystroke key) const;
  // The oldest `count` not yet taken are dropped (all, when fewer).
  void DropOldest(size_t count);
  void Clear() {
    keys_.clear();
    next_ = 0;
  }

 private:
  size_t capacity_ = UnboundedKeystrokes;
  std::vector<Keystroke> keys_;  // taken from next_ on; emptied once all are taken
  size_t next_ = 0;
};

// A keystroke as service 00h hands it out: false for one the service takes
// out of the buffer without reporting it. An enhanced keyboard fills the
// buffer with codes that the service predates: the grey cursor keys come
// with character E0h, which it turns into 0, an extended key; keypad Enter
// and / come with scan code E0h, which it turns into those of the main
// keys; and the keys that only an enhanced keyboard has (scan codes above
// LastStandardScan, such as F11 or Ctrl+Up, and combinations marked with
// character F0h) it drops.
bool ServiceKeystroke(Keystroke raw, Keystroke& key);

// The next keystroke service 00h reports, past those it drops; false when
// the queue runs out first.
bool TakeServiceKeystroke(KeyQueue& queue, Keystroke& key);

// Service 01h: whether a keystroke that service 00h reports waits, left in
// the queue as the next it takes; those it would drop before it are taken
// out, as the BIOS's service 01h takes them out.
bool ServiceKeystrokeWaits(KeyQueue& queue);

// Defined here, where every key a program reads passes: a call each way
// would cost more than they do.
inline size_t KeyQueue::Push(const Keystroke* keys, size_t count) {
  if (count > Room()) count = Room();
  keys_.insert(keys_.end(), keys, keys + count);
  return count;
}

inline bool ServiceKeystroke(Keystroke raw, Keystroke& key) {
  // The enhanced keyboard's marks, in the character or the scan code.
  constexpr uint8_t EnhancedMark = 0xE0;
  constexpr uint8_t EnhancedOnlyMark = 0xF0;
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

inline bool TakeServiceKeystroke(KeyQueue& queue, Keystroke& key) {
  Keystroke raw;
  while (queue.Take(raw)) {
    if (ServiceKeystroke(raw, key)) return true;
  }
  return false;
}

}  // namespace textwin::hosted
