// The mark the nine-window programs write to the terminal after each present
// when BENCH_FRAME_MARKS is set in their environment, so that bench/replay can
// cut their output into the frames a user saw. It is an application program
// command, which no program here sends otherwise; replay takes it out before
// the terminal model sees the bytes.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace bench {

constexpr char FrameMark[] = "\x1b_frame\x1b\\";

// Writes the mark straight to standard output (the terminal), after
// whatever the program has already written there.
inline void MarkFrame() {
  static const bool marking = std::getenv("BENCH_FRAME_MARKS") != nullptr;
  if (!marking) return;
  const ssize_t written = write(STDOUT_FILENO, FrameMark, std::strlen(FrameMark));
  static_cast<void>(written);
}

}  // namespace bench
