// The terminal front end: the emulated PC with real devices. The machine's
// screen is shown on the controlling terminal (/dev/tty, so standard output
// stays free for the host), keys are read from it, the clock is the real
// time of day and the speaker is the terminal's bell. The toolkit runs
// unchanged on it.
// The screen is presented, only the cells that changed and in one write,
// whenever the program waits: for a key, on the clock (a delay), at exit;
// never per character written.
// A host calls Start before anything else of the toolkit. The terminal is
// given back on every way out (return from main, exit, the toolkit's exit
// code 9, SIGINT, SIGTERM, SIGHUP, SIGQUIT and crashes) with the exit code or
// signal kept; the steps are in RestoreTerminal in terminal.cpp.
#pragma once

#include <cstdint>

namespace textwin::terminal {

struct Options {
  uint8_t Rows = 25;  // 25, 43 or 50 text rows
  bool Mono = false;  // the monochrome adapter, video mode 7
  // Silence after an Esc byte that makes it the Esc key rather than the
  // start of a key's sequence.
  int EscDelayMs = 40;
};

// Takes the terminal, powers the machine on and runs program start. Without
// a terminal, or with one terminfo does not know, prints why on stderr and
// returns false, leaving everything as it was.
bool Start(const Options& options = {});

// Presents what changed now, as a wait would.
void Present();

// Presents, then gives the terminal back as it was. Runs by itself at exit;
// safe to call again.
void Stop();

// What the front end has sent to the terminal since Start.
struct OutputCounts {
  uint64_t Bytes = 0;
  uint64_t Writes = 0;    // write calls
  uint64_t Presents = 0;  // presents that sent anything
};
OutputCounts Counts();

}  // namespace textwin::terminal
