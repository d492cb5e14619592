// Keys typed ahead of a refused one. A program that refuses a character
// (its field is full) beeps for a while; keys that came meanwhile, or were
// waiting already (a paste on a terminal that does not mark one, a key held
// down), would each be refused again, a beep apiece, long after the user
// stopped. So when the program beeps right after taking a character while
// more keys wait, the characters among them are refused at once, without a
// beep each: they are dropped until a key that is no character (Enter, Esc,
// Backspace, a cursor key), which goes to the program, or until the typing
// pauses. Each machine says when keys wait and when its input paused.
#pragma once

#include "pc_keys.h"

namespace textwin::hosted {

// A pause in the typing that ends a refusal: longer than a held key takes
// to repeat, shorter than a user takes to type again after a paste.
constexpr int TypingPauseMs = 150;

// A keystroke that types a character, not a key with a character of its own
// kind (Enter, Esc, Tab, Backspace, Ctrl+letter) or none (cursor keys).
constexpr bool TypesCharacter(Keystroke key) {
  const uint8_t ch = key & 0xFF;
  return ch >= SpaceKey && ch != CtrlBackspaceCharacter;
}

class TypedAhead {
 public:
  // The program took `key`.
  void Taken(Keystroke key) { lastWasCharacter_ = TypesCharacter(key); }
  // The program beeps; `waiting`: keys typed since it took its last.
  void Beeps(bool waiting) {
    if (waiting && lastWasCharacter_) refusing_ = true;
  }
  bool Refusing() const { return refusing_; }
  // Whether `key`, the next typed, is dropped rather than taken.
  bool Drops(Keystroke key) {
    if (refusing_ && TypesCharacter(key)) return true;
    refusing_ = false;
    return false;
  }
  // The typing paused for TypingPauseMs.
  void Paused() { refusing_ = false; }

 private:
  bool lastWasCharacter_ = false;
  bool refusing_ = false;
};

}  // namespace textwin::hosted
