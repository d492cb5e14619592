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
// Its front end (textwin/pc/front_end.h): Start powers the machine on again
// in the host's options and always succeeds; Present paints what changed;
// Stop paints the last screen, and the page stays as it is.
//
// The rule for hosts: the program is suspended while it waits and resumed
// by the build's Asyncify, which is told that calls through a function
// pointer never reach a wait (that keeps the code a third smaller). So no
// call through a function pointer (a callback, a virtual function, a
// std::function) may be on the stack when the program waits for a key or
// on the clock: call the toolkit's waits, and whatever calls them, directly.
#pragma once
