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

#include "terminal_state.h"

namespace textwin::terminal {

Terminal* term = nullptr;

namespace {

// How long a terminal is given to report its cursor.
constexpr int ProbeTimeoutMs = 300;
constexpr int ProbeStepMs = 10;

// The signals that end the program: each gives the terminal back first and
// then takes its default course, so the parent sees the same ending.
constexpr int EndingSignals[] = {SIGINT,  SIGTERM, SIGHUP, SIGQUIT, SIGABRT,
                                 SIGSEGV, SIGBUS,  SIGFPE, SIGILL};

std::string RestoreBytes(const Capabilities& caps) {
  std::string bytes = caps.AttributesOff + caps.CursorNormal + caps.KeypadOff;
  bytes += caps.ExitScreen.empty() ? caps.Clear : caps.ExitScreen;
  return bytes;
}

void OnEndingSignal(int signal) {
  RestoreTerminal();
  // The handler was reset on entry: raised again, the signal ends the
  // program as it would have without us, once this handler returns.
  raise(signal);
}

void OnResize(int) { term->resized = 1; }

// Takes the terminal over: raw modes, the alternate screen, the keypad.
// Async-signal-safe, for coming back from a suspension.
void EnterTerminal() {
  term->active = 1;
  tcsetattr(term->fd, TCSADRAIN, &term->raw);
  WriteAll(term->enter.data(), term->enter.size(), nullptr);
}

// Suspended (kill -TSTP; Ctrl+Z is a key here): the terminal goes back to the
// shell for the while, and is taken again, all redrawn, on continuing.
void OnSuspend(int) {
  const int savedErrno = errno;
  const bool wasActive = term->active;
  RestoreTerminal();
  signal(SIGTSTP, SIG_DFL);
  sigset_t suspend;
  sigemptyset(&suspend);
  sigaddset(&suspend, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &suspend, nullptr);
  raise(SIGTSTP);  // stops here until SIGCONT
  signal(SIGTSTP, OnSuspend);
  if (wasActive) {
    EnterTerminal();
    term->resized = 1;  // redraw everything at the next present
  }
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

void PresentNow() {
  if (!term->active) return;
  if (term->resized) {
    term->resized = 0;
    QuerySize();
    term->encoder->Invalidate();  // the terminal may have reflowed what it showed
  }
  // The screen last presented, to compose only what changed since.
  std::swap(term->pc, term->lastPc);
  ReadPcScreen(term->pc);
  ComposeFrame(term->pc, term->rows, term->columns, term->frame,
               term->lastPc.Cells.empty() ? nullptr : &term->lastPc);
  term->out.clear();
  if (term->bell) term->out += term->caps.Bell;
  term->bell = false;
  term->encoder->Encode(term->frame, term->out);
  term->presentedChanges = emulated::ScreenChanges();
  if (term->out.empty()) return;
  WriteOut(term->out);
  ++term->counts.Presents;
}

// Asks the terminal whether it repeats glyphs beyond ASCII (see
// ScreenEncoder::WideRepeatProbe) and reads its cursor report. Keys typed
// meanwhile are kept for the program.
bool TerminalRepeatsWideGlyphs() {
  const std::string probe = term->encoder->WideRepeatProbe();
  if (probe.empty() || term->caps.CursorReport.empty()) return false;
  WriteOut(Expand(term->caps.CursorAddress, 0, 0) + probe + term->caps.CursorReport);
  std::string input;
  int column = -1;
  for (int waited = 0; column < 0 && waited < ProbeTimeoutMs; waited += ProbeStepMs) {
    if (WaitForInput(ProbeStepMs) != Wait::Ready) continue;
    char bytes[64];
    const ssize_t count = read(term->fd, bytes, sizeof bytes);
    if (count <= 0) continue;
    input.append(bytes, static_cast<size_t>(count));
    // ESC [ row ; column R
    for (size_t start = input.find("\x1b["); start != std::string::npos;
         start = input.find("\x1b[", start + 1)) {
      int row = 0;
      int at = 0;
      int length = 0;
      if (std::sscanf(input.c_str() + start, "\x1b[%d;%dR%n", &row, &at, &length) == 2 &&
          length > 0) {
        column = at;
        input.erase(start, static_cast<size_t>(length));
        break;
      }
    }
  }
  term->decoder->Feed(input.data(), input.size(), term->keys);
  return column == ScreenEncoder::ProbeCount + 1;
}

}  // namespace

void WriteAll(const char* data, size_t size, OutputCounts* counts) {
  while (size > 0) {
    const ssize_t written = write(term->fd, data, size);
    if (counts != nullptr) ++counts->Writes;
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;  // the terminal is gone; SIGHUP will follow
    if (counts != nullptr) counts->Bytes += written;
    data += written;
    size -= static_cast<size_t>(written);
  }
}

// Every step that gives the terminal back, in order; safe to run twice and
// from a signal handler (write and tcsetattr only):
//   1. attributes off, 2. the cursor visible, 3. the keypad back to normal,
//   4. the screen as it was before (leaving the alternate screen, or
//   clearing where there is none), 5. the terminal modes as found.
void RestoreTerminal() {
  if (!Active()) return;
  term->active = 0;
  WriteAll(term->restore.data(), term->restore.size(), &term->counts);
  tcsetattr(term->fd, TCSADRAIN, &term->saved);
}

void PresentIfChanged() {
  if (!Active()) return;
  if (term->resized || term->bell || emulated::ScreenChanges() != term->presentedChanges)
    PresentNow();
}

bool Start(const Options& options) { return TakeTerminal(options, true); }

bool TakeTerminal(const Options& options, bool powerOn) {
  if (Active()) return true;
  static Terminal state;
  term = &state;
  term->options = options;

  term->fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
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
  term->restore = RestoreBytes(term->caps);

  // The machine first: its statics then outlive the exit handler below,
  // which presents from them.
  if (powerOn) emulated::PowerOn(options.Mono ? pc::MonoVideoMode : 3, options.Rows);
  std::atexit(Stop);

  struct sigaction ending {};
  ending.sa_handler = OnEndingSignal;
  ending.sa_flags = SA_RESETHAND;
  sigemptyset(&ending.sa_mask);
  for (const int signal : EndingSignals)
    sigaction(signal, &ending, nullptr);
  // No SA_RESTART: a wait for a key wakes up to redraw.
  struct sigaction resize {};
  resize.sa_handler = OnResize;
  sigemptyset(&resize.sa_mask);
  sigaction(SIGWINCH, &resize, nullptr);
  struct sigaction suspend {};
  suspend.sa_handler = OnSuspend;
  sigemptyset(&suspend.sa_mask);
  sigaction(SIGTSTP, &suspend, nullptr);

  // Keys as they are typed, nothing echoed, no translation either way.
  // Ctrl+C still interrupts; Ctrl+Z, Ctrl+S and Ctrl+Q arrive as keys, as
  // they do on the PC.
  termios& raw = term->raw;
  raw = term->saved;
  raw.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  raw.c_oflag &= ~OPOST;
  raw.c_lflag &= ~(ECHO | ECHONL | ICANON | IEXTEN);
  raw.c_cflag = (raw.c_cflag & ~(CSIZE | PARENB)) | CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  raw.c_cc[VSUSP] = _POSIX_VDISABLE;
  term->enter = term->caps.EnterScreen + term->caps.KeypadOn;
  EnterTerminal();
  term->counts.Bytes += term->enter.size();
  ++term->counts.Writes;
  term->encoder->AllowWideRepeat(TerminalRepeatsWideGlyphs());
  QuerySize();
  term->encoder->Invalidate();
  return true;
}

void Present() {
  if (Active()) PresentNow();
}

void Stop() {
  if (!Active()) return;
  PresentNow();
  RestoreTerminal();
}

OutputCounts Counts() { return term == nullptr ? OutputCounts{} : term->counts; }

}  // namespace textwin::terminal
