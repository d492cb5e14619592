// The terminal's devices behind the emulated machine, and the terminal's
// life: taking it, presenting the screen, giving it back.
#include "terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <textwin/pc/pc.h>

#include <platform/emulated/devices.h>
#include <platform/emulated/emulated_pc.h>

#include "capabilities.h"
#include "input_decoder.h"
#include "pc_view.h"
#include "screen_encoder.h"

namespace textwin::terminal {

namespace {

// An incomplete key sequence (not a lone Esc) is given this long to finish
// before it is dropped.
constexpr int SequenceDelayMs = 500;
// How long a terminal is given to report its cursor.
constexpr int ProbeTimeoutMs = 300;
constexpr int ProbeStepMs = 10;

// The signals that end the program: each gives the terminal back first and
// then takes its default course, so the parent sees the same ending.
constexpr int EndingSignals[] = {SIGINT,  SIGTERM, SIGHUP, SIGQUIT, SIGABRT,
                                 SIGSEGV, SIGBUS,  SIGFPE, SIGILL};

struct Terminal {
  int fd = -1;
  termios saved{};    // the modes found, put back on the way out
  termios raw{};      // the modes while the terminal is ours
  std::string enter;  // written to take the terminal over
  Options options;
  Capabilities caps;
  std::unique_ptr<ScreenEncoder> encoder;
  std::unique_ptr<InputDecoder> decoder;
  std::vector<Keystroke> keys;  // decoded, not yet read
  size_t nextKey = 0;
  std::string restore;  // written on the way out; kept ready for signal handlers
  int rows = 0;         // the terminal's size
  int columns = 0;
  PcScreen pc;
  PcScreen lastPc;
  Frame frame;
  std::string out;
  uint32_t presentedChanges = 0;  // the machine's ScreenChanges when last presented
  bool bell = false;              // the speaker sounded since the last present
  OutputCounts counts;
};

Terminal* term = nullptr;
volatile sig_atomic_t active = 0;   // the terminal is ours and in raw mode
volatile sig_atomic_t resized = 0;  // SIGWINCH came

// Every step that gives the terminal back, in order; safe to run twice and
// from a signal handler (write and tcsetattr only):
//   1. attributes off, 2. the cursor visible, 3. the keypad back to normal,
//   4. the screen as it was before (leaving the alternate screen, or
//   clearing where there is none), 5. the terminal modes as found.
void RestoreTerminal() {
  if (!active) return;
  active = 0;
  const char* bytes = term->restore.data();
  size_t left = term->restore.size();
  while (left > 0) {
    const ssize_t written = write(term->fd, bytes, left);
    ++term->counts.Writes;
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) break;
    term->counts.Bytes += written;
    bytes += written;
    left -= written;
  }
  tcsetattr(term->fd, TCSADRAIN, &term->saved);
}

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

void OnResize(int) { resized = 1; }

// Takes the terminal over: raw modes, the alternate screen, the keypad.
// Async-signal-safe, for coming back from a suspension.
void EnterTerminal() {
  active = 1;
  tcsetattr(term->fd, TCSADRAIN, &term->raw);
  for (size_t done = 0; done < term->enter.size();) {
    const ssize_t written = write(term->fd, term->enter.data() + done, term->enter.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) break;
    done += static_cast<size_t>(written);
  }
}

// Suspended (kill -TSTP; Ctrl+Z is a key here): the terminal goes back to the
// shell for the while, and is taken again, all redrawn, on continuing.
void OnSuspend(int) {
  const int savedErrno = errno;
  const bool wasActive = active;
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
    resized = 1;  // redraw everything at the next present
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

void WriteOut(const std::string& bytes) {
  const char* data = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t written = write(term->fd, data, left);
    ++term->counts.Writes;
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;  // the terminal is gone; SIGHUP will follow
    term->counts.Bytes += written;
    data += written;
    left -= written;
  }
}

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
  if (!active) return;
  if (resized) {
    resized = 0;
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

// Presents when there can be anything new to show.
void PresentIfChanged() {
  if (!active) return;
  if (resized || term->bell || emulated::ScreenChanges() != term->presentedChanges) PresentNow();
}

enum class Wait { Ready, Quiet, Interrupted };

Wait WaitForInput(int timeoutMs) {
  pollfd poll_fd{term->fd, POLLIN, 0};
  const int ready = poll(&poll_fd, 1, timeoutMs);
  if (ready > 0) return Wait::Ready;
  if (ready == 0) return Wait::Quiet;
  return Wait::Interrupted;
}

// Reads what the terminal has sent; returns false when it has hung up.
bool ReadInput() {
  char bytes[256];
  const ssize_t count = read(term->fd, bytes, sizeof bytes);
  if (count > 0) {
    term->decoder->Feed(bytes, static_cast<size_t>(count), term->keys);
    return true;
  }
  return count < 0 && (errno == EINTR || errno == EAGAIN);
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

// The local time of day of `now`. A waiting loop reads the clock again and
// again; the time is broken down only once a second.
uint32_t Hundredths(const timespec& now, tm& local) {
  static time_t second = -1;
  static tm brokenDown{};
  if (now.tv_sec != second) {
    localtime_r(&now.tv_sec, &brokenDown);
    second = now.tv_sec;
  }
  local = brokenDown;
  return static_cast<uint32_t>(((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 100 +
                               now.tv_nsec / 10000000);
}

}  // namespace

bool Start(const Options& options) {
  if (active) return true;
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
  emulated::PowerOn(options.Mono ? pc::MonoVideoMode : 3, options.Rows);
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
  if (active) PresentNow();
}

void Stop() {
  if (!active) return;
  PresentNow();
  RestoreTerminal();
}

OutputCounts Counts() { return term == nullptr ? OutputCounts{} : term->counts; }

}  // namespace textwin::terminal

namespace textwin::emulated {

void ResetDevices() {
  if (terminal::term == nullptr) return;
  terminal::term->keys.clear();
  terminal::term->nextKey = 0;
  terminal::term->bell = false;
}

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
  if (!terminal::active) emulated::Fault("the program waits for a key without a terminal");
  for (;;) {
    if (term->nextKey < term->keys.size()) {
      const uint16_t key = term->keys[term->nextKey++];
      if (term->nextKey == term->keys.size()) {
        term->keys.clear();
        term->nextKey = 0;
      }
      return key;
    }
    // Take what has come already before deciding that the program waits.
    if (terminal::WaitForInput(0) == terminal::Wait::Ready) {
      if (!terminal::ReadInput()) raise(SIGHUP);
      continue;
    }
    if (term->decoder->Pending()) {
      const int delay =
          term->decoder->HoldingLoneEsc() ? term->options.EscDelayMs : terminal::SequenceDelayMs;
      if (terminal::WaitForInput(delay) == terminal::Wait::Quiet) term->decoder->Flush(term->keys);
      continue;
    }
    terminal::PresentIfChanged();
    terminal::WaitForInput(-1);  // a key, or a resize to redraw for
  }
}

void ToneOn(uint16_t) {
  if (term != nullptr) term->bell = true;
}

void ToneOff() {}

Clock ReadClock() {
  terminal::PresentIfChanged();
  timespec now{};
  tm local{};
  clock_gettime(CLOCK_REALTIME, &now);
  uint32_t hundredths = terminal::Hundredths(now, local);
  static uint32_t lastReading = 0xFFFFFFFF;
  if (hundredths == lastReading) {
    // A waiting loop reads the clock again and again: sleep to its next step.
    const timespec pause{0, 10000000 - now.tv_nsec % 10000000};
    nanosleep(&pause, nullptr);
    clock_gettime(CLOCK_REALTIME, &now);
    hundredths = terminal::Hundredths(now, local);
  }
  lastReading = hundredths;
  Clock clock;
  clock.Hour = static_cast<uint8_t>(local.tm_hour);
  clock.Minute = static_cast<uint8_t>(local.tm_min);
  clock.Second = static_cast<uint8_t>(local.tm_sec);
  clock.Hundredths = static_cast<uint8_t>(hundredths % 100);
  return clock;
}

[[noreturn]] void Exit(uint8_t code) {
  emulated::ProgramExits();
  terminal::Stop();
  std::fflush(stdout);
  std::exit(code);
}

}  // namespace textwin::pc
