// The input decoder: bytes from a terminal turned into PC keystrokes, as the
// keyboard BIOS would deliver them (character in the low byte; 0 with the scan
// code in the high byte for a key without a character). It owns no device:
// the front end feeds it what it reads and tells it when the input went
// quiet, so a lone Esc can be told from the start of a key's sequence.
// Anything it cannot map (unknown sequences, characters without a code page
// 437 glyph, malformed UTF-8, NUL) is dropped, never passed on as garbage.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace textwin::terminal {

// A PC keystroke: character | scan code << 8.
using Keystroke = uint16_t;
constexpr Keystroke Extended(uint8_t scan) { return static_cast<Keystroke>(scan << 8); }

// A key's sequence as a terminal description gives it.
struct KeySequence {
  std::string Bytes;
  Keystroke Key;
};

class InputDecoder {
 public:
  // `table`: the terminal's own sequences, tried before the xterm, VT, rxvt
  // and Linux console forms the decoder knows by structure.
  explicit InputDecoder(std::vector<KeySequence> table = {});

  // Decodes `count` bytes; finished keystrokes are appended to `keys`. An
  // incomplete Esc sequence or UTF-8 character is held for the next call.
  void Feed(const char* bytes, size_t count, std::vector<Keystroke>& keys);
  // The input has been quiet: a held lone Esc is the Esc key; anything else
  // held is a broken sequence and is dropped.
  void Flush(std::vector<Keystroke>& keys);

  // Bytes are held back, waiting for the rest of a sequence or the silence
  // that makes a lone Esc.
  bool Pending() const { return !held_.empty(); }
  // Only an Esc is held: a short silence decides it.
  bool HoldingLoneEsc() const { return held_.size() == 1 && held_[0] == '\x1b'; }

 private:
  enum class Match { Incomplete, Complete, Invalid, Overlong };
  Match MatchEscape(Keystroke& key, size_t& length) const;
  Match MatchUtf8(Keystroke& key, size_t& length) const;
  void Decode(std::vector<Keystroke>& keys);

  std::vector<KeySequence> table_;
  std::string held_;
  bool discarding_ = false;  // inside a sequence too long to be a key
};

}  // namespace textwin::terminal
