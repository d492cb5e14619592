/*
 * Looks through and trims the keystrokes still pending from next_ on.
 */
#include "key_queue.h"

namespace textwin::hosted {

bool KeyQueue::Holds(Keystroke key) const {
  for (size_t i = next_; i < keys_.size(); ++i) {
    if (keys_[i] == key) return true;
  }
  return false;
}

void KeyQueue::DropOldest(size_t count) {
  next_ += count < Pending() ? count : Pending();
  // Clearing once all are taken keeps the vector from growing behind next_.
  if (next_ == keys_.size()) Clear();
}

bool ServiceKeystrokeWaits(KeyQueue& queue) {
  Keystroke raw, key;
  while (queue.Peek(raw)) {
    if (ServiceKeystroke(raw, key)) return true;
    queue.Take(raw);
  }
  return false;
}

}  // namespace textwin::hosted
