// The terminal's life: taking it, presenting the screen, giving it back, and
// the signals that come meanwhile. The devices the machine reads and sounds
// through it are in devices.cpp.
#include "terminal.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <textwin/pc/pc.h>

#include <platform/emulated/devices.h>
#include <platform/emulated/emulated_pc.h>
#include <platform/emulated/environment.h>
#include <platform/emulated/glyph_table.h>

#include "charset.h"
#include "placement.h"
#include "terminal_state.h"

namespace textwin::terminal {

Terminal* term = nullptr;

namespace {

// The signals whose default action ends the program (the real-time ones
// too): each gives the terminal back first and then takes its default
// course, so the parent sees the same ending. One the program inherited as
// ignored stays ignored.
constexpr int EndingSignals[] = {SIGHUP,  SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT,
                                 SIGBUS,  SIGFPE,  SIGUSR1,   SIGSEGV, SIGUSR2, SIGPIPE,
                                 SIGALRM, SIGTERM, SIGSTKFLT, SIGXCPU, SIGXFSZ, SIGVTALRM,
                                 SIGPROF, SIGIO,   SIGPWR,    SIGSYS};

// How long after the start-up probe a terminal that answers at all has
// answered; one that has not by then never will.
constexpr long AnswerMs = 200;

// The Esc delay's bounds in ESCDELAY: ten seconds and more would only be a typo.
constexpr int MaxEscDelayMs = 10000;

std::string RestoreBytes(const Capabilities& caps) {
  std::string bytes = caps.AttributesOff + caps.CursorNormal + caps.KeypadOff + caps.PasteOff;
  bytes += caps.ExitScreen.empty() ? caps.Clear : caps.ExitScreen;
  return bytes;
}

// The Esc delay: the host's own, or ESCDELAY's where it is a number in
// bounds, or the default.
int EscDelay(int chosen) {
  if (chosen > 0) return chosen;
  const char* text = std::getenv("ESCDELAY");
  if (text == nullptr || *text == '\0') return DefaultEscDelayMs;
  int value = 0;
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9' || value > MaxEscDelayMs) return DefaultEscDelayMs;
    value = value * 10 + (*c - '0');
  }
  return value >= 1 && value <= MaxEscDelayMs ? value : DefaultEscDelayMs;
}

// Keeps the terminal's descriptor off 0, 1 and 2: with one of those closed,
// the terminal would take its place, and what the program writes there
// would land on the screen.
int AboveStandardDescriptors(int fd) {
  if (fd < 0 || fd > STDERR_FILENO) return fd;
  const int moved = fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  close(fd);
  return moved;
}

// Takes `signal`'s default course now, whatever its handler or the mask.
// Async-signal-safe.
void RaiseByDefault(int signal) {
  ::signal(signal, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal);
}

void InstallHandler(int signal, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

void InstallEndingHandler(int signal, void (*handler)(int)) {
  struct sigaction found {};
  if (sigaction(signal, nullptr, &found) != 0 || found.sa_handler == SIG_IGN) return;
  InstallHandler(signal, handler, SA_RESETHAND);
}

void OnEndingSignal(int signal) {
  RestoreTerminal();
  // The handler was reset on entry: raised again, the signal ends the
  // program as it would have without us, once this handler returns.
  raise(signal);
}

void OnResize(int) { term->resized = 1; }

// Takes the terminal over: raw modes, the alternate screen, the line-drawing
// set, the keypad.
// Async-signal-safe, for coming back from a suspension.
void EnterTerminal() {
  term->active = 1;
  tcsetattr(term->fd, TCSADRAIN, &term->raw);
  WriteAll(term->enter.data(), term->enter.size(), nullptr);
}

// Suspended (Ctrl+Z, kill -TSTP): the terminal goes back to the shell for
// the while, and is taken again, all redrawn, on continuing.
void OnSuspend(int) {
  const int savedErrno = errno;
  const bool wasActive = term->active;
  RestoreTerminal();
  RaiseByDefault(SIGTSTP);  // stops here until SIGCONT
  signal(SIGTSTP, OnSuspend);
  if (wasActive) {
    EnterTerminal();
    term->resized = 1;  // redraw everything at the next present
    term->retaken = 1;
  }
  errno = savedErrno;
}

// Continued after a stop nobody could catch (SIGSTOP): the terminal was not
// given back, and the shell has since put its own modes on it. Taken again
// and redrawn. (After OnSuspend's stop the terminal is not active here, and
// OnSuspend takes it again itself.)
void OnContinue(int) {
  if (!term->active) return;
  const int savedErrno = errno;
  EnterTerminal();
  term->resized = 1;
  term->retaken = 1;
  errno = savedErrno;
}

void QuerySize() {
  winsize size{};
  if (ioctl(term->fd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    term->rows = size.ws_row;
    term->columns = size.ws_col;
  } else {
    term->rows = term->options.Rows;
    term->columns = PcColumns;
  }
}

void WriteOut(const std::string& bytes) { WriteAll(bytes.data(), bytes.size(), &term->counts); }

void ReadPcScreen(PcScreen& pc) {
  pc.Rows = pc::TextRows();
  pc.Mono = pc::ReadVideoMode() == pc::MonoVideoMode;
  pc.Cells.resize(static_cast<size_t>(pc.Rows) * PcColumns);
  // Two bytes a cell, character first: the little-endian words PcScreen holds.
  static_assert(std::endian::native == std::endian::little);
  std::memcpy(pc.Cells.data(), emulated::ScreenBytes(), pc.Cells.size() * sizeof(uint16_t));
  pc.CursorVisible = emulated::CursorVisible();
  pc.CursorRow = emulated::CursorScreenRow() - 1;
  pc.CursorColumn = emulated::CursorScreenColumn() - 1;
}

bool SamePlace(const Placement& a, const Placement& b) {
  return a.Rows == b.Rows && a.Columns == b.Columns && a.Top == b.Top && a.Left == b.Left;
}

void PresentNow() {
  if (!term->active) return;
  bool redraw = false;
  if (term->resized) {
    term->resized = 0;
    QuerySize();
    redraw = true;  // the terminal may have reflowed what it showed
  }
  // The screen last presented, to compose only what changed since.
  std::swap(term->pc, term->lastPc);
  ReadPcScreen(term->pc);
  const Placement place = PlaceScreen(term->pc.Rows, term->rows, term->columns);
  if (!SamePlace(place, term->place)) {
    // Somewhere else on the terminal: an encoder for that place, which starts
    // by clearing the terminal. (PlacedCapabilities may move its copy of the
    // place to the corner.)
    term->place = place;
    Placement placed = place;
    term->encoder = std::make_unique<ScreenEncoder>(
        PlacedCapabilities(term->caps, placed, term->rows, term->columns));
    term->encoder->AllowWideRepeat(term->repeatsWide);
  } else if (redraw) {
    term->encoder->Invalidate();
  }
  // New glyphs change cells whose bytes have not: every cell is composed.
  const bool newGlyphs = emulated::GlyphChanges() != term->presentedGlyphs;
  if (newGlyphs) {
    term->presentedGlyphs = emulated::GlyphChanges();
    FollowLoadedGlyphs(term->singleByte);
  }
  ComposeFrame(term->pc, term->rows, term->columns, term->frame,
               term->lastPc.Cells.empty() || newGlyphs ? nullptr : &term->lastPc);
  term->out.clear();
  if (term->bell) term->out += term->caps.Bell;
  term->bell = false;
  term->encoder->Encode(term->frame, term->out);
  if (term->singleByte) NarrowToBytes(term->out);
  term->presented.Presented();
  if (term->out.empty()) return;
  WriteOut(term->out);
  ++term->counts.Presents;
}

// An answer still due when the program ends would be left to the shell,
// which takes it for typing. So the way out takes it, while the terminal
// is still raw: what has come, and what a terminal that answers at all
// still sends within AnswerMs of the probe. Keys typed meanwhile go with
// it: they were typed to the program. Only a program that sat waiting for
// a key sent the probe, and a person's key came well after the answer.
void TakeLeftAnswer() {
  while (term->decoder->ExpectsReport()) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long sinceMs = (now.tv_sec - term->probeSent.tv_sec) * 1000 +
                         (now.tv_nsec - term->probeSent.tv_nsec) / 1000000;
    const int waitMs = sinceMs < AnswerMs ? static_cast<int>(AnswerMs - sinceMs) : 0;
    if (WaitForInput(waitMs) != Wait::Ready) return;
    char bytes[256];
    const ssize_t count = read(term->fd, bytes, sizeof bytes);
    if (count <= 0) return;
    FeedDecoder(bytes, static_cast<size_t>(count));
  }
}

}  // namespace

void FeedDecoder(const char* bytes, size_t count) {
  term->decoded.clear();
  term->decoder->Feed(bytes, count, term->decoded);
  term->keys.Push(term->decoded.data(), term->decoded.size());
}

void FlushDecoder() {
  term->decoded.clear();
  term->decoder->Flush(term->decoded);
  term->keys.Push(term->decoded.data(), term->decoded.size());
}

void WriteAll(const char* data, size_t size, OutputCounts* counts) {
  while (size > 0) {
    const ssize_t written = write(term->fd, data, size);
    if (counts != nullptr) ++counts->Writes;
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      term->gone = 1;  // the terminal has hung up
      return;
    }
    if (counts != nullptr) counts->Bytes += written;
    data += written;
    size -= static_cast<size_t>(written);
  }
}

// Every step that gives the terminal back, in order; safe to run twice and
// from a signal handler (write and tcsetattr only):
//   1. attributes off, the line-drawing set left with them (see
//   LoadCapabilities), 2. the cursor visible, 3. the keypad back to normal,
//   4. the screen as it was before (leaving the alternate screen, or
//   clearing where there is none), 5. the terminal modes as found, and the
//   keys typed that the program never read dropped: typed ahead of an
//   animation or a pause, they would go to the shell as its commands.
void RestoreTerminal() {
  if (!Active()) return;
  term->active = 0;
  WriteAll(term->restore.data(), term->restore.size(), &term->counts);
  tcsetattr(term->fd, TCSAFLUSH, &term->saved);
}

// Asks the terminal whether it repeats glyphs beyond ASCII (see
// ScreenEncoder::Probe), without waiting for the answer: it turns such
// repeats on whenever it comes with the input (TakeProbeAnswer). A
// terminal that never answers keeps the frames as they are.
void SendProbe() {
  term->probeDue = false;
  std::string probe;
  if (!term->encoder->Probe(probe)) return;
  WriteOut(probe);
  term->decoder->ExpectReport();
  clock_gettime(CLOCK_MONOTONIC, &term->probeSent);
}

void TakeProbeAnswer() {
  int row = 0;
  int column = 0;
  if (!term->decoder->TakeReport(row, column)) return;
  term->repeatsWide = column == ScreenEncoder::ProbeCount + 1;
  term->encoder->AllowWideRepeat(term->repeatsWide);
}

void HangUp() {
  RestoreTerminal();
  RaiseByDefault(SIGHUP);
  _exit(128 + SIGHUP);  // not reached: SIGHUP's default ends the program
}

void PresentIfChanged() {
  if (!Active()) return;
  if (term->resized || term->bell || term->presented.Changed()) PresentNow();
}

bool TakeTerminal(const front_end::Options& options, bool powerOn) {
  if (Active()) return true;
  static Terminal state;
  term = &state;
  term->options = options;

  term->fd = AboveStandardDescriptors(open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC));
  if (term->fd < 0) {
    std::fprintf(stderr, "textwin: no terminal to run on (/dev/tty: %s)\n", std::strerror(errno));
    return false;
  }
  std::string error;
  if (!LoadCapabilities(std::getenv("TERM"), term->fd, term->caps, error) ||
      tcgetattr(term->fd, &term->saved) != 0) {
    if (error.empty()) error = std::strerror(errno);
    std::fprintf(stderr, "textwin: %s\n", error.c_str());
    close(term->fd);
    term->fd = -1;
    return false;
  }
  term->encoder = std::make_unique<ScreenEncoder>(term->caps);
  term->decoder = std::make_unique<InputDecoder>(term->caps.Keys);
  // Glyphs shown and keys read in the locale's character set.
  static Charset charset;
  LoadCharset(LocaleCodeset(), term->caps, charset);
  term->singleByte = !charset.Utf8;
  const bool ownGlyphs = term->singleByte || charset.Utf8Lines;
  UseGlyphs(ownGlyphs ? &charset.Glyphs : nullptr, ownGlyphs ? &charset.Flags : nullptr);
  if (term->singleByte) term->decoder->UseSingleByteCharacters(charset.Typed);
  term->restore = RestoreBytes(term->caps);
  term->escDelayMs = EscDelay(options.EscDelayMs);

  // The machine first: its statics then outlive the exit handler below,
  // which presents from them.
  if (powerOn) emulated::PowerOnWith(options);
  std::atexit(front_end::Stop);

  for (const int signal : EndingSignals)
    InstallEndingHandler(signal, OnEndingSignal);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal)
    InstallEndingHandler(signal, OnEndingSignal);
  // No SA_RESTART: a wait for a key wakes up to redraw.
  InstallHandler(SIGWINCH, OnResize, 0);
  InstallHandler(SIGTSTP, OnSuspend, 0);
  InstallHandler(SIGCONT, OnContinue, 0);

  // Keys as they are typed, nothing echoed, no translation either way.
  // Ctrl+C still interrupts and Ctrl+Z suspends, as in any full-screen
  // terminal program; Ctrl+S and Ctrl+Q arrive as keys, as they do on the PC.
  termios& raw = term->raw;
  raw = term->saved;
  raw.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  raw.c_oflag &= ~OPOST;
  raw.c_lflag &= ~(ECHO | ECHONL | ICANON | IEXTEN);
  raw.c_cflag = (raw.c_cflag & ~(CSIZE | PARENB)) | CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  // The line-drawing set made the one smacs shifts in (G1, for ^N), as the
  // frames expect it to be.
  term->enter =
      term->caps.EnterScreen + term->caps.EnableAcs + term->caps.KeypadOn + term->caps.PasteOn;
  EnterTerminal();
  term->counts.Bytes += term->enter.size();
  ++term->counts.Writes;
  // Asked once the program waits for a key, never before: a program that
  // ends without reading one leaves no answer behind and need not wait for
  // it (the probe's glyph is UTF-8).
  term->probeDue = !term->singleByte && !term->caps.CursorReport.empty();
  QuerySize();
  term->place = Placement{};  // the first present places the screen and clears
  term->presented.Forget();   // and it is due
  return true;
}

OutputCounts Counts() { return term == nullptr ? OutputCounts{} : term->counts; }

}  // namespace textwin::terminal

namespace textwin::front_end {

using terminal::term;

bool Start(const Options& options) { return terminal::TakeTerminal(options, true); }

// Nothing written since the last present, no resize, no beep: nothing to
// send, and nothing to read or compare either.
void Present() { terminal::PresentIfChanged(); }

void Stop() {
  if (!terminal::Active()) return;
  // No last frame: leaving the alternate screen, or clearing where there is
  // none, would take it away at once. A beep still due is heard.
  if (term->bell) terminal::WriteOut(term->caps.Bell);
  term->bell = false;
  terminal::TakeLeftAnswer();
  terminal::RestoreTerminal();
}

}  // namespace textwin::front_end
