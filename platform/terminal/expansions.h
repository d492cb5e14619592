// A parameterised capability's expansions, kept by their parameters. Expanding
// is terminfo's small interpreter at work, and a screen needs the same few
// hundred moves and renditions again and again: each is worked out the first
// time it is asked for and looked up by index after that. Parameters outside
// the range the table was made for are expanded every time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "capabilities.h"

namespace textwin::terminal {

class ExpansionTable {
 public:
  // For `cap` with a first parameter below `firsts` and a second below `seconds`.
  void Reset(const std::string& cap, int firsts, int seconds = 1) {
    cap_ = cap;
    firsts_ = firsts;
    seconds_ = seconds;
    strings_.clear();
    known_.clear();
  }

  const std::string& Get(int first, int second = 0) {
    if (first < 0 || first >= firsts_ || second < 0 || second >= seconds_) {
      scratch_ = Expand(cap_, first, second);
      return scratch_;
    }
    // Made on first use: most tables of a terminal are never asked.
    if (strings_.empty()) {
      strings_.resize(static_cast<size_t>(firsts_) * seconds_);
      known_.assign(strings_.size(), false);
    }
    const size_t index = static_cast<size_t>(first) * seconds_ + second;
    if (!known_[index]) {
      strings_[index] = Expand(cap_, first, second);
      known_[index] = true;
    }
    return strings_[index];
  }

 private:
  std::string cap_;
  int firsts_ = 0;
  int seconds_ = 0;
  std::vector<std::string> strings_;
  std::vector<uint8_t> known_;  // an expansion may be empty
  std::string scratch_;
};

}  // namespace textwin::terminal
