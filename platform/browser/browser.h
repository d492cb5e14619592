// The browser machine: the emulated PC with the page's devices. Its screen
// is painted on the page's canvas, keys come from the page, the clock is the
// real time of day and the speaker is Web Audio. The toolkit and its hosts
// run unchanged: the page powers the machine on before main, with the rows
// and the adapter its address asks for (?rows=43 or 50, ?mono; other rows
// are 25), and hands main the address's query as its command line
// (?rows=50&mono is --rows 50 --mono).
// The screen is painted whenever the program waits (for a key, on the clock)
// and when it ends, never per character written. Waiting gives the page back
// to the browser until a key or the time comes; the page shows the exit code
// when the program has ended, by Exit or by returning from main.
#pragma once

#include <cstdint>

namespace textwin::browser {

struct Options {
  uint8_t Rows = 25;  // 25, 43 or 50 text rows
  bool Mono = false;  // the monochrome adapter, video mode 7
};

// A fresh machine with the page's devices, then program start. Called by the
// page before main, and again by a host that asks for options of its own.
void PowerOn(const Options& options);

// Paints what changed now, as a wait would.
void Present();

}  // namespace textwin::browser
