// A parameterised capability's expansions, kept by their parameters. Expanding
// is terminfo's small interpreter at work, and a screen needs the same few
// hundred moves and renditions again and again: each is worked out the first
// time it is asked for and looked up by index after that, kept padded so that
// it is copied out as one block (output.h). The table is kept in blocks made
// on first use: most of a terminal's tables, and most of a table, are never
// asked for. Parameters outside the range the table was made for, and
// expansions too long for the room, are expanded every time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "capabilities.h"
#include "output.h"

namespace textwin::terminal {

class ExpansionTable {
 public:
  // For `cap` with a first parameter below `firsts` and a second below `seconds`.
  void Reset(const std::string& cap, int firsts, int seconds = 1) {
    cap_ = cap;
    firsts_ = firsts;
    seconds_ = seconds;
    blocks_.clear();
  }

  // The expansion; PaddedRoom bytes may be read from its start.
  std::string_view Get(int first, int second = 0) {
    const bool inRange = first >= 0 && first < firsts_ && second >= 0 && second < seconds_;
    if (inRange && !blocks_.empty()) {
      const size_t index = static_cast<size_t>(first) * seconds_ + second;
      if (const Entry* block = blocks_[index / BlockEntries].get()) {
        const Entry& entry = block[index % BlockEntries];
        if (entry.Known != 0) return {entry.Bytes, entry.Size};
      }
    }
    return Make(first, second);
  }
  void AppendTo(Output& out, int first, int second = 0) {
    const std::string_view text = Get(first, second);
    if (text.size() <= PaddedRoom) {
      out.AppendPadded(text.data(), text.size());
    } else {
      out.Append(text);
    }
  }

 private:
  // One expansion in a block of PaddedRoom bytes with its length.
  struct Entry {
    char Bytes[PaddedRoom - 2];
    uint8_t Size;
    uint8_t Known;  // an expansion may be empty
  };
  static_assert(sizeof(Entry) == PaddedRoom);
  static constexpr size_t BlockEntries = 64;
  // The expansion not yet made, or made every time.
  [[gnu::noinline]] std::string_view Make(int first, int second) {
    if (first < 0 || first >= firsts_ || second < 0 || second >= seconds_)
      return Scratch(first, second);
    // Made on first use: most tables of a terminal are never asked.
    const size_t index = static_cast<size_t>(first) * seconds_ + second;
    if (blocks_.empty())
      blocks_.resize((static_cast<size_t>(firsts_) * seconds_ - 1) / BlockEntries + 1);
    std::unique_ptr<Entry[]>& block = blocks_[index / BlockEntries];
    if (!block) block = std::make_unique<Entry[]>(BlockEntries);
    Entry& entry = block[index % BlockEntries];
    const std::string text = Expand(cap_, first, second);
    if (text.size() > sizeof entry.Bytes) return Scratch(first, second);
    std::memcpy(entry.Bytes, text.data(), text.size());
    entry.Size = static_cast<uint8_t>(text.size());
    entry.Known = 1;
    return {entry.Bytes, entry.Size};
  }
  std::string_view Scratch(int first, int second) {
    scratch_ = Expand(cap_, first, second);
    scratch_.reserve(PaddedRoom);
    return scratch_;
  }

  std::string cap_;
  int firsts_ = 0;
  int seconds_ = 0;
  std::vector<std::unique_ptr<Entry[]>> blocks_;  // of BlockEntries, by index
  std::string scratch_;
};

}  // namespace textwin::terminal
