// The terminal front end's one state, shared by its two halves: the
// terminal's life (terminal.cpp: taking it, presenting, giving it back,
// the signals) and the seam's devices behind the emulated machine
// (devices.cpp: keyboard, clock, speaker, exit). Internal to the front end.
// Until Start, `term` is null and nothing is active; every device call
// checks for that.
#pragma once

#include <termios.h>

#include <csignal>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include <textwin/pc/front_end.h>

#include <platform/hosted/clock.h>
#include <platform/hosted/key_queue.h>
#include <platform/hosted/screen_changes.h>

#include <platform/hosted/typed_ahead.h>

#include "capabilities.h"
#include "input_decoder.h"
#include "pc_view.h"
#include "screen_encoder.h"
#include "terminal.h"

namespace textwin::terminal {

struct Terminal {
  int fd = -1;
  termios saved{};    // the modes found, put back on the way out
  termios raw{};      // the modes while the terminal is ours
  std::string enter;  // written to take the terminal over
  front_end::Options options;
  Capabilities caps;
  std::unique_ptr<ScreenEncoder> encoder;  // for the frame where `place` puts it
  Placement place;
  bool repeatsWide = false;  // the terminal repeats glyphs beyond ASCII, as its answer said
  bool singleByte = false;   // the locale's character set is not UTF-8 (see charset.h)
  bool probeDue = false;     // the probe is still to be sent, once the program waits for a key
  timespec probeSent{};      // when it went out
  int escDelayMs = DefaultEscDelayMs;
  std::unique_ptr<InputDecoder> decoder;
  // Decoded, not yet read, paste marks among them: no more than the PC's
  // keyboard buffer, the rest of the input left to the terminal until read.
  hosted::KeyQueue keys{hosted::BiosBufferKeystrokes};
  hosted::TypedAhead typedAhead;   // characters refused with the one before
  std::vector<Keystroke> decoded;  // what one read of the input decodes to
  std::string restore;             // written on the way out; kept ready for signal handlers
  int rows = 0;                    // the terminal's size
  int columns = 0;
  PcScreen pc;
  PcScreen lastPc;
  Frame frame;
  std::string out;
  hosted::ScreenChangeRecord presented;
  uint32_t presentedGlyphs = 0;  // the machine's GlyphChanges when last presented
  bool bell = false;             // the speaker sounded since the last present
  bool pasting = false;          // the keys being read come from a paste
  bool droppingPaste = false;    // ... and the program refused one: the rest goes
  OutputCounts counts;
  volatile sig_atomic_t active = 0;   // the terminal is ours and in raw mode
  volatile sig_atomic_t resized = 0;  // SIGWINCH came, or the terminal was taken again
  volatile sig_atomic_t gone = 0;     // writing to the terminal failed: it has hung up
  volatile sig_atomic_t retaken = 0;  // taken again after a stop
  // The clock: the second last broken down into local time, and the
  // readings given to the program.
  time_t clockSecond = -1;
  tm clockLocal{};
  hosted::SteppedClock clock;
};

// The state, from Start on.
extern Terminal* term;

inline bool Active() { return term != nullptr && term->active; }

// Start, with the machine powered on afresh (`powerOn`) or left as it is.
bool TakeTerminal(const front_end::Options& options, bool powerOn);

// Decodes bytes the terminal sent into the key queue; FlushDecoder, once
// the input has gone quiet, decides what the decoder holds.
void FeedDecoder(const char* bytes, size_t count);
void FlushDecoder();

// For a host that has not called Start: takes the terminal at the program's
// first wait, in the options the machine was powered on with before main
// (auto_start.cpp); without a terminal the program ends there.
void StartOnFirstWait();

// Writes all of `size` bytes, again after an interruption, until done or
// the terminal is gone. Counted in `counts` when given. Async-signal-safe.
void WriteAll(const char* data, size_t size, OutputCounts* counts);

// Gives the terminal back as it was found (the steps are listed at the
// definition). Safe to run twice and from a signal handler.
void RestoreTerminal();

// Presents when there can be anything new to show.
void PresentIfChanged();

// Asks the terminal whether it repeats any glyph (terminal.cpp), and
// takes its answer when it has come with the input.
void SendProbe();
void TakeProbeAnswer();

// The terminal has hung up (end of its input, or writes failing): gives it
// back and ends the program as SIGHUP does, whether or not the signal is
// blocked or ignored.
[[noreturn]] void HangUp();

enum class Wait { Ready, Quiet, Interrupted };
// Waits up to `timeoutMs` (-1: for ever) for the terminal to send.
Wait WaitForInput(int timeoutMs);

}  // namespace textwin::terminal
