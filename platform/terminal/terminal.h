// The terminal front end: the emulated PC with real devices. The machine's
// screen is shown on the controlling terminal (/dev/tty, on a descriptor
// above 2, so standard output stays the host's even where it was closed),
// keys are read from it, the clock is the real time of day and the speaker
// is the terminal's bell. The toolkit runs unchanged on it.
// The screen is presented, only the cells that changed and in one write,
// whenever the program waits: for a key, on the clock (a delay), at exit;
// never per character written.
// Its front end (textwin/pc/front_end.h): Start takes the terminal, powers
// the machine on and runs program start; without a terminal, or with one
// terminfo does not know or that cannot move its cursor or clear
// (TERM=dumb), it prints why on stderr and returns false, leaving
// everything as it was. Present presents what changed now. Stop gives the
// terminal back as it was, its screen with it: what the program showed
// last is not sent (it would be gone at once), a beep still due is.
// The terminal is given back on every way out (return from main, exit, the
// toolkit's exit code 9, every signal whose default action ends the
// program, crashes, the terminal's end of input) with the exit code or
// signal kept; the steps are in RestoreTerminal in terminal.cpp. Ctrl+Z and SIGTSTP suspend the
// program with the terminal given back; on SIGCONT, whatever stopped the
// program, the terminal is taken again and redrawn. A terminal larger than
// the PC screen shows it in its middle. A paste (bracketed) whose key the
// program refuses with a beep is dropped to its end; one cut by a stop
// ends there, its rest (and end mark) being read by whoever had the
// terminal meanwhile. Glyphs are sent and
// keys read in the locale's character set. When the toolkit ends the
// program with a non-zero code, the screen's row at the cursor (its
// report) is printed on stderr after the terminal is given back.
#pragma once

#include <cstdint>

#include <textwin/pc/front_end.h>

namespace textwin::terminal {

// Long enough for a key's bytes that a network has split apart, short
// enough that Esc still feels immediate: front_end::Options::EscDelayMs
// when neither the host nor ESCDELAY chooses.
constexpr int DefaultEscDelayMs = 100;

// Presents, then waits until `fd` has something to read (or has ended or
// failed). The terminal's hang-up meanwhile ends the program as it does
// during a wait for a key, whether SIGHUP is blocked, ignored or neither:
// for a program that reads a file or a pipe while it shows the screen.
void WaitToRead(int fd);

// What the front end has sent to the terminal since Start.
struct OutputCounts {
  uint64_t Bytes = 0;
  uint64_t Writes = 0;    // write calls
  uint64_t Presents = 0;  // presents that sent anything
};
OutputCounts Counts();

}  // namespace textwin::terminal
