// The testing kit: a host's own tests on the emulated PC, headless, with
// scripted keys and a virtual clock, asserting on what a user would see.
// A Pc powers the machine on; Run starts the host's code on a thread of its
// own and returns once it waits for a key that is not queued, or ends; each
// Type or Press queues keys and lets it run on. Misuse (strict mode, on by
// default), failed checks, a fatal report the test did not allow, a crash of
// the host and a run over its budget end the test with a Failure naming the
// test's file and line and the call: GoogleTest and Catch2 report the
// exception with its message, a test without a framework ends with it on
// stderr. One Pc at a time, used from one thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace textwin::testing {

// Where in the test the kit was called, for the report. The compiler's own
// builtins fill it in, as a default argument, at the test's call: the
// standard library's source_location is missing under some compilers that
// build tests (clang 14 with GCC 12's library).
class Site {
 public:
  static constexpr Site current(const char* file = __builtin_FILE(),
                                unsigned line = __builtin_LINE()) {
    return Site(file, line);
  }
  constexpr const char* file_name() const { return file_; }
  constexpr unsigned line() const { return line_; }

 private:
  constexpr Site(const char* file, unsigned line) : file_(file), line_(line) {}
  const char* file_;
  unsigned line_;
};

class Failure : public std::runtime_error {
 public:
  // The message after "file:line: " of the test's call to the kit that
  // found the failure, when it was found in one.
  explicit Failure(const std::string& message);
};

// 1-based screen position.
struct CursorPlace {
  int Column;
  int Row;
  bool Visible;
};

// A tone of the speaker, in the clock's hundredths since midnight.
struct Tone {
  uint16_t Hertz;
  uint32_t Start;
  uint32_t Stop;  // equal to Start while it sounds
  bool Sounding;
};

class Pc {
 public:
  // A fresh machine in video mode `mode` (3 colour, 7 monochrome) with
  // `rows` text rows, as emulated::PowerOn gives it; the toolkit's program
  // start has run.
  explicit Pc(uint8_t mode = 3, uint8_t rows = 25, Site site = Site::current());
  // A host still waiting for a key is stopped (its thread unwound); nothing
  // is checked, and heap blocks the host still held count as given back, as
  // when a program ends.
  ~Pc();
  Pc(const Pc&) = delete;
  Pc& operator=(const Pc&) = delete;

  // --- Strict mode: calls outside the toolkit's contract end the test ---
  void Strict(bool on);
  // The toolkit's fatal report (exit code 9: a window stack misused, no
  // memory for a saved area) fails the test with the report's text, unless
  // the test allows it, as one about the report itself does.
  void AllowFatalReport(bool on = true);
  // How long, in real time, the host may run between waits for a key before
  // the test fails and the host is stopped: 10 000 ms unless set.
  void Budget(uint32_t milliseconds);

  // --- Running the host ---
  // Runs `host` (returning void or an exit code) until it waits for a key
  // that is not queued, or ends: by returning, by calling exit, or through
  // the toolkit's fatal report (AllowFatalReport). One host at a time. A
  // host that crashes (a signal such as SIGSEGV or SIGABRT on its thread)
  // fails the test naming the signal; its thread is abandoned where it
  // stood, its objects not destroyed, and the test binary goes on.
  template <class Host>
  void Run(Host host, Site site = Site::current()) {
    if constexpr (std::is_void_v<std::invoke_result_t<Host&>>) {
      Start(
          [host]() mutable {
            host();
            return 0;
          },
          site);
    } else {
      Start([host]() mutable { return static_cast<int>(host()); }, site);
    }
  }
  // The host's main with its arguments; argv[0] is "host".
  void RunMain(int (*main)(int, char**), std::initializer_list<std::string_view> args = {},
               Site site = Site::current());

  bool Waiting() const;  // for a key
  bool Ended() const;
  // A Failure while the host has not ended; 128 and the signal's number
  // after a crash.
  int ExitCode(Site site = Site::current()) const;

  // --- Keys: queued, then a waiting host runs on ---
  // Keys typed before Run, or while the host runs without waiting, stay
  // queued, as keys typed ahead on a PC do, until the host reads them; the
  // ones it never reads are dropped with the Pc (PendingKeys counts them).
  // Text as typed, each character a key of the byte that shows it: its code
  // page 437 byte ("äiti" gives 84h first) unless the host loaded glyphs
  // (platform/emulated/glyph_table.h), where a character no byte shows takes
  // a byte the host freed; one with neither is a Failure.
  Pc& Type(std::string_view utf8, Site site = Site::current());
  // Keys by name, separated by blanks: "Enter", "Esc", "Tab", "Backspace",
  // "Space", "Up", "Down", "Left", "Right", "Home", "End", "PgUp", "PgDn",
  // "Ins", "Del", "F1" to "F12", with "Shift+", "Ctrl+" or "Alt+" where the
  // PC keyboard has such a key ("Ctrl+Left", "Alt+F4", "Ctrl+Y", "Alt+X",
  // "Shift+Tab"). Names ignore case; an unknown one is a Failure.
  Pc& Press(std::string_view names, Site site = Site::current());
  // One keystroke as the BIOS buffer holds it: character, scan code.
  Pc& Keystroke(uint8_t ch, uint8_t scan, Site site = Site::current());
  size_t PendingKeys() const;

  // --- The clock, hundredths of a second since midnight ---
  uint32_t Clock() const;
  // To the first DOS clock step at or after the time.
  void SetClock(uint32_t hundredths);
  void AdvanceClock(uint32_t hundredths);
  // The date the host reads (pc::ReadDate); it moves on as the clock passes
  // midnight. The day must exist in its month.
  void SetDate(uint16_t year, uint8_t month, uint8_t day);

  // --- What the user sees ---
  // Columns 1 to 80, rows 1 to Rows(): a place outside the screen is a
  // Failure naming the call.
  int Rows() const;
  uint8_t CharAt(int column, int row, Site site = Site::current()) const;  // the byte
  uint8_t AttrAt(int column, int row, Site site = Site::current()) const;
  // A row's text as UTF-8 (each byte as the glyph table shows it), columns
  // `from` to `to`, trailing blanks trimmed.
  std::string Text(int row, int from = 1, int to = 80, Site site = Site::current()) const;
  // Whether the text (UTF-8) appears within one row.
  bool Shows(std::string_view utf8) const;
  CursorPlace Cursor() const;
  // The screen as the examples print it: the characters, a blank line, then
  // one symbol an attribute with a key (emulated::ScreenCharacters and
  // ScreenAttributes in <platform/emulated/emulated_pc.h>).
  std::string Screen() const;
  std::vector<Tone> Tones() const;
  size_t LiveBlocks() const;
  std::vector<uint16_t> LiveBlockSizes() const;  // oldest first

  // --- Golden screens ---
  // The screen and cursor against the snapshot file `name` (a path, relative
  // ones under SnapshotDirectory). A mismatch is a Failure that shows the
  // rows and cells that differ. With TEXTWIN_UPDATE_SNAPSHOTS=1 in the
  // environment the file is written instead, and the check passes.
  void ExpectSnapshot(const std::string& name, Site site = Site::current()) const;
  // The same comparison, for a framework's own assertions: empty when the
  // screen matches (or the snapshot was written), else the difference.
  std::string SnapshotDiff(const std::string& name) const;

 private:
  void Start(std::function<int()> host, Site site);
};

// Where relative snapshot names lead: this directory if set, else the
// environment's TEXTWIN_SNAPSHOT_DIR, else the working directory.
void SetSnapshotDirectory(std::string directory);

}  // namespace textwin::testing
