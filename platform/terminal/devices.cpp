// The seam's devices on the terminal, behind the emulated machine: the
// keyboard is the terminal's input, the clock the real time of day and date, the
// speaker the terminal's bell, and exit gives the terminal back. A wait for
// a key or on the clock presents the screen first. These are the terminal's
// definitions of what devices.h and pc.h's device calls declare.
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include <textwin/pc/pc.h>

#include <platform/emulated/devices.h>
#include <platform/emulated/emulated_pc.h>
#include <platform/hosted/clock.h>
#include <platform/hosted/exit_report.h>
#include <platform/hosted/key_queue.h>

#include "terminal_state.h"

namespace textwin::terminal {

namespace {

// Silence in the middle of a paste that ends it all the same.
constexpr int PasteQuietMs = 500;
// Reads at most of what is there on taking the terminal again: a tty's
// input buffer, 4 KiB, in ReadInput's 256-byte reads.
constexpr int RetakenReads = 16;

// How long a program has waited for a key, none typed, before the terminal
// is probed: longer than a script or a test takes to answer what it sees,
// shorter than a person does. Keys that come sooner leave the terminal
// unasked, so that the program need not wait for an answer at its end.
constexpr int ProbeIdleMs = 100;

// Reads what the terminal has sent; returns false when it has hung up
// (end of input, or an error other than an interruption).
bool ReadInput() {
  char bytes[256];
  // A byte is one key at most: no more than the queue has room for.
  const size_t room = std::min(sizeof bytes, term->keys.Room());
  if (room == 0) return true;
  const ssize_t count = read(term->fd, bytes, room);
  if (count > 0) {
    FeedDecoder(bytes, static_cast<size_t>(count));
    if (term->decoder->TakeUnshown() > 0) term->bell = true;
    TakeProbeAnswer();
    return true;
  }
  return count < 0 && (errno == EINTR || errno == EAGAIN);
}

// The next decoded key for the program, past the marks of a paste: a paste
// whose key the program refused (it beeped, the field being full) is
// dropped to its end, as a keyboard drops what its type-ahead cannot hold;
// so are the characters typed ahead of one refused otherwise (typed_ahead.h).
// WaitingKey leaves that key in the queue, NextKey takes it. False when
// none is left.
bool WaitingKey(uint16_t& key) {
  uint16_t raw;
  while (term->keys.Peek(raw)) {
    if (raw == PasteBegins || raw == PasteEnds) {
      term->pasting = raw == PasteBegins;
      term->droppingPaste = false;
    } else if (!term->droppingPaste && hosted::ServiceKeystroke(raw, key) &&
               !term->typedAhead.Drops(key)) {
      return true;
    }
    term->keys.Take(raw);
  }
  return false;
}

bool NextKey(uint16_t& key) {
  if (!WaitingKey(key)) return false;
  uint16_t raw;
  term->keys.Take(raw);
  term->typedAhead.Taken(key);
  return true;
}

// Taken again after a stop in the middle of a paste. What was left of it
// is still there to read, end mark and all, unless whoever had the terminal
// meanwhile took it (the shell, or the kernel's flush at Ctrl+Z): then the
// paste ends here, its keys decoded before the stop go with it if the
// program had refused it, and what has come since is typed anew.
void AfterRetaking() {
  term->retaken = 0;
  if (!term->pasting) return;
  const size_t before = term->keys.Pending();
  for (int reads = 0; reads < RetakenReads && WaitForInput(0) == Wait::Ready; ++reads) {
    if (!ReadInput()) HangUp();
  }
  if (term->keys.Holds(PasteEnds)) return;
  if (term->droppingPaste) term->keys.DropOldest(before);
  term->pasting = term->droppingPaste = false;
}

// Keys typed that the program has not taken: decoded, or still to read.
bool KeysWaiting() { return term->keys.Pending() > 0 || WaitForInput(0) == Wait::Ready; }

constexpr long NanosecondsPerHundredth = 10000000;

// The local time of day, in hundredths since midnight. A waiting loop reads
// the clock again and again; once started, the time is broken down only
// once a second.
uint32_t Hundredths() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  if (term == nullptr) {
    localtime_r(&now.tv_sec, &local);
  } else {
    if (now.tv_sec != term->clockSecond) {
      localtime_r(&now.tv_sec, &term->clockLocal);
      term->clockSecond = now.tv_sec;
    }
    local = term->clockLocal;
  }
  return static_cast<uint32_t>(((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) *
                                   hosted::HundredthsPerSecond +
                               now.tv_nsec / NanosecondsPerHundredth);
}

void SleepToNextHundredth() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const timespec pause{0, NanosecondsPerHundredth - now.tv_nsec % NanosecondsPerHundredth};
  nanosleep(&pause, nullptr);
}

}  // namespace

Wait WaitForInput(int timeoutMs) {
  pollfd poll_fd{term->fd, POLLIN, 0};
  const int ready = poll(&poll_fd, 1, timeoutMs);
  if (ready > 0) return Wait::Ready;
  if (ready == 0) return Wait::Quiet;
  return Wait::Interrupted;
}

void WaitToRead(int fd) {
  PresentIfChanged();
  if (!Active()) return;
  // Only the terminal's hang-up (or error) wakes this; keys typed wait.
  pollfd fds[] = {{fd, POLLIN, 0}, {term->fd, 0, 0}};
  for (;;) {
    if (term->gone) HangUp();
    PresentIfChanged();  // after a resize or a stop, redrawn
    const int ready = poll(fds, 2, -1);
    if (ready < 0 && errno != EINTR) return;
    if (ready <= 0) continue;
    if (fds[1].revents & (POLLHUP | POLLERR | POLLNVAL)) HangUp();
    if (fds[0].revents != 0) return;
  }
}

}  // namespace textwin::terminal

namespace textwin::emulated {

void ResetDevices() {
  if (terminal::term == nullptr) return;
  terminal::term->keys.Clear();
  terminal::term->bell = false;
}

// The terminal draws characters with its own font.
void GlyphsLoading() {}

void Fault(const char* format, ...) {
  terminal::RestoreTerminal();
  va_list args;
  va_start(args, format);
  ReportFault(format, args);
}

}  // namespace textwin::emulated

namespace textwin::pc {

using terminal::term;

uint16_t ReadKeystroke() {
  if (term == nullptr) terminal::StartOnFirstWait();
  if (!terminal::Active()) emulated::Fault("the program waits for a key without a terminal");
  for (;;) {
    if (term->gone) terminal::HangUp();
    if (term->retaken) terminal::AfterRetaking();
    uint16_t key = 0;
    if (terminal::NextKey(key)) return key;
    // Take what has come already before deciding that the program waits.
    if (terminal::WaitForInput(0) == terminal::Wait::Ready) {
      if (!terminal::ReadInput()) terminal::HangUp();
      continue;
    }
    if (term->decoder->Pending()) {
      // A lone Esc, or a sequence that has not finished: the Esc delay decides.
      if (terminal::WaitForInput(term->escDelayMs) == terminal::Wait::Quiet)
        terminal::FlushDecoder();
      continue;
    }
    terminal::PresentIfChanged();
    if (term->pasting) {
      // A paste whose end never comes (a terminal cut off in the middle of
      // one) must not hold back what is typed after it.
      if (terminal::WaitForInput(terminal::PasteQuietMs) == terminal::Wait::Quiet)
        term->pasting = term->droppingPaste = false;
      continue;
    }
    if (term->typedAhead.Refusing()) {
      if (terminal::WaitForInput(hosted::TypingPauseMs) == terminal::Wait::Quiet)
        term->typedAhead.Paused();
      continue;
    }
    if (term->probeDue) {
      if (terminal::WaitForInput(terminal::ProbeIdleMs) == terminal::Wait::Quiet)
        terminal::SendProbe();
      continue;
    }
    terminal::WaitForInput(-1);  // a key, or a resize to redraw for
  }
}

bool KeystrokeWaiting() {
  if (term == nullptr) terminal::StartOnFirstWait();
  if (!terminal::Active()) return false;
  if (term->gone) terminal::HangUp();
  if (term->retaken) terminal::AfterRetaking();
  // What has come already, decoded; a lone Esc once the Esc delay has
  // passed with nothing after it.
  while (terminal::WaitForInput(0) == terminal::Wait::Ready) {
    if (!terminal::ReadInput()) terminal::HangUp();
  }
  if (term->decoder->Pending() &&
      terminal::WaitForInput(term->escDelayMs) == terminal::Wait::Quiet) {
    terminal::FlushDecoder();
  }
  uint16_t key;
  return terminal::WaitingKey(key);
}

void ToneOn(uint16_t) {
  if (term == nullptr) return;
  if (term->droppingPaste) return;
  term->bell = true;
  // A beep while a paste is read refuses its key: the rest of the paste goes.
  if (term->pasting) {
    term->droppingPaste = true;
  } else {
    term->typedAhead.Beeps(terminal::KeysWaiting());
  }
}

// Keys typed while the beep sounded were typed ahead of it too.
void ToneOff() {
  if (term != nullptr && !term->pasting) term->typedAhead.Beeps(terminal::KeysWaiting());
}

Clock ReadClock() {
  if (term == nullptr) terminal::StartOnFirstWait();
  if (term != nullptr && term->gone && term->active) terminal::HangUp();
  terminal::PresentIfChanged();
  if (term == nullptr) return hosted::ClockAt(terminal::Hundredths());
  return term->clock.Read(terminal::Hundredths, terminal::SleepToNextHundredth);
}

Date ReadDate() { return hosted::LocalDate(); }

[[noreturn]] void Exit(uint8_t code) {
  emulated::ProgramExits();
  const bool shown = terminal::Active();
  const std::string report = shown ? hosted::RowAtCursor() : std::string();
  front_end::Stop();
  // The screen is gone with the terminal given back: what it said at the
  // cursor, the toolkit's report before its fatal exit, stays on stderr.
  if (shown) hosted::ReportExitCode(code, report);
  std::fflush(stdout);
  std::exit(code);
}

}  // namespace textwin::pc
