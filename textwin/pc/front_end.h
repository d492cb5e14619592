// The front end's lifecycle, beside the seam: how a host starts the machine
// it is linked with, shows the screen at once, and gives the machine back.
// Every machine built on the emulated PC implements these three calls in
// its own folder, and no other machine's names (the machines are listed in
// pc.h). A real-mode DOS program has no front end: its screen is the PC's.
// A host calls Start before anything else of the toolkit; one that never
// does gets the machine its build starts for it, in the options of the
// environment (TEXTWIN_ROWS, TEXTWIN_MONO). Present and Stop before Start,
// or Stop twice, do nothing.
#pragma once

#include <cstdint>

namespace textwin::front_end {

// How the machine starts; each machine takes what it has a use for.
struct Options {
  uint8_t Rows = 25;  // 25, 43 or 50 text rows
  bool Mono = false;  // the monochrome adapter, video mode 7
  // The terminal's: silence after an Esc byte that makes it the Esc key
  // rather than the start of a key's sequence, and after which an
  // unfinished sequence is dropped. 0: the ESCDELAY environment variable's
  // milliseconds, where it holds a number from 1 to 10000, otherwise 100.
  int EscDelayMs = 0;
};

// Powers the machine on afresh in `options` and runs program start, taking
// the display it shows on. False, with the reason on stderr, where there is
// no such display; everything is left as it was.
bool Start(const Options& options = {});

// Shows what changed now, as a wait would.
void Present();

// Gives the display back; each machine says whether it shows a last frame.
// Runs by itself at exit.
void Stop();

}  // namespace textwin::front_end
