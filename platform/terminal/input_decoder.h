// The input decoder: bytes from a terminal turned into PC keystrokes, as the
// keyboard BIOS would deliver them (character in the low byte; 0 with the scan
// code in the high byte for a key without a character). It owns no device:
// the front end feeds it what it reads and tells it when the input went
// quiet, so a lone Esc can be told from the start of a key's sequence.
// Anything it cannot map (unknown sequences, characters without a code page
// 437 glyph, malformed UTF-8, NUL) is dropped, never passed on as garbage.
// Besides keys it tells where a bracketed paste begins and ends (two marks
// that are no keystrokes) and takes the terminal's answer to a cursor report
// asked for, which never reaches the program as keys.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace textwin::terminal {

// A PC keystroke: character | scan code << 8.
using Keystroke = uint16_t;
constexpr Keystroke Extended(uint8_t scan) { return static_cast<Keystroke>(scan << 8); }

// Where a bracketed paste begins and ends. No PC key has both a character
// and a scan code this high, so they are told from keys at a glance.
constexpr Keystroke PasteBegins = 0xFF01;
constexpr Keystroke PasteEnds = 0xFF02;

// The characters of a single-byte character set: code page 437 for the
// bytes 80h-FFh, 0 for those without a glyph there.
using HighBytes = uint8_t[128];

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

  // Typed bytes from 80h up are characters of a single-byte character set
  // (`high`, copied), not UTF-8.
  void UseSingleByteCharacters(const HighBytes& high);

  // A cursor report (ESC [ row ; column R) has been asked for: the next one
  // is the terminal's answer, not a key (xterm's modified F3 looks alike).
  void ExpectReport() { expectsReport_ = true; }
  bool ExpectsReport() const { return expectsReport_; }
  // The answer, once it has come: true once, with its 1-based place.
  bool TakeReport(int& row, int& column);

  // Decodes `count` bytes; finished keystrokes are appended to `keys`. An
  // incomplete Esc sequence or UTF-8 character is held for the next call.
  void Feed(const char* bytes, size_t count, std::vector<Keystroke>& keys);
  // The input has been quiet: a held lone Esc is the Esc key; anything else
  // held is a broken sequence and is dropped.
  void Flush(std::vector<Keystroke>& keys);

  // Characters typed that no byte of the PC shows and none free could take,
  // for a program that loads glyphs (platform/emulated/glyph_table.h), since
  // the last call: the front end rings for them, so that nothing typed is
  // lost unheard.
  int TakeUnshown() {
    const int unshown = unshown_;
    unshown_ = 0;
    return unshown;
  }

  // Bytes are held back, waiting for the rest of a sequence or the silence
  // that makes a lone Esc; or the rest of a sequence too long to be a key
  // is being passed over, until its final byte or a silence.
  bool Pending() const { return !held_.empty() || discarding_; }
  // Only an Esc is held: a short silence decides it.
  bool HoldingLoneEsc() const { return held_.size() == 1 && held_[0] == '\x1b'; }

 private:
  enum class Match { Incomplete, Complete, Invalid, Overlong };
  Match MatchEscape(Keystroke& key, size_t& length);
  Match MatchUtf8(Keystroke& key, size_t& length);
  void Decode(std::vector<Keystroke>& keys);

  std::vector<KeySequence> table_;
  std::string held_;
  bool discarding_ = false;  // inside a sequence too long to be a key
  int unshown_ = 0;
  bool singleByte_ = false;
  uint8_t high_[128] = {};
  bool expectsReport_ = false;
  bool reported_ = false;
  int reportRow_ = 0;
  int reportColumn_ = 0;
};

}  // namespace textwin::terminal
