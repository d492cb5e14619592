// The page's devices behind the emulated machine: keys queued by the page,
// the canvas painted from the machine's screen, the browser's clock and
// Web Audio; and the calls the page makes into the program.
#include <emscripten.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <textwin/pc/pc.h>

#include <platform/emulated/cp437.h>
#include <platform/emulated/devices.h>
#include <platform/emulated/emulated_pc.h>
#include <platform/emulated/glyph_table.h>

#include "browser.h"
#include "key_map.h"
#include "screen_painter.h"

// What the page does for the program (page_library.js).
extern "C" {
// Copies rows `first` to `last` of the picture to the canvas; `started` is
// when the paint began, for the page's timing log.
void textwin_show(const uint32_t* pixels, int width, int height, int first, int last,
                  double started);
// Writes the characters no glyph set has in the page's font, over their
// cells in rows `first` to `last` of the picture just shown: `count` cells of
// row, column, character and foreground pixel (FontCell).
void textwin_write_characters(const void* cells, int count, int first, int last);
// Gives the page back to the browser until a key comes or `timeoutMs` has
// passed (never, when negative). The program is suspended here and resumed
// by Asyncify. The build ignores indirect calls when it decides which
// functions can be suspended: no call through a function pointer may be on
// the stack when the program waits, which holds for the toolkit's waits
// (reading a key, reading the clock), called directly from the host.
void textwin_wait(int timeoutMs);
// Milliseconds since local midnight.
double textwin_local_milliseconds();
// A square wave of `hertz`, or silence for 0.
void textwin_tone(int hertz);
}

namespace textwin::browser {

namespace {

// The VGA blinks the cursor every 8 and blinking characters every 16 of
// its 70 frames a second: every change of the characters' phase is one of
// the cursor's too, so the cursor's phases count both.
constexpr double CursorBlinkMs = 8 * 1000.0 / 70;
constexpr int CursorPhasesPerCharacterPhase = 2;
constexpr uint8_t ColourVideoMode = 3;
constexpr int MillisecondsPerHundredth = 10;
constexpr int Forever = -1;

// The page's devices, from power-on to the end.
struct Page {
  std::vector<uint16_t> keys;  // queued, taken from nextKey on
  size_t nextKey = 0;
  ScreenPainter painter;
  uint32_t paintedChanges = 0;  // the machine's ScreenChanges when last painted
  long paintedPhase = -1;       // the cursor's blink phase last painted
  bool powered = false;
  uint32_t lastReading = 0xFFFFFFFF;  // the clock's last reading, in hundredths
};

Page page;

long PhaseAt(double now) { return static_cast<long>(now / CursorBlinkMs); }

void Paint() {
  if (!page.powered) return;
  const double started = emscripten_get_now();
  ScreenState screen;
  screen.Rows = pc::TextRows();
  screen.Mono = pc::ReadVideoMode() == pc::MonoVideoMode;
  screen.Cells = reinterpret_cast<const uint16_t*>(emulated::ScreenBytes());
  const pc::CursorState cursor = pc::ReadCursor();
  screen.CursorVisible = emulated::CursorVisible();
  screen.CursorRow = cursor.Row;
  screen.CursorColumn = cursor.Column;
  screen.CursorStart = cursor.StartLine;
  screen.CursorEnd = cursor.EndLine;
  screen.Glyphs = emulated::GlyphsLoaded() ? emulated::GlyphCharacters() : nullptr;
  const long phase = PhaseAt(started);
  BlinkPhases phases;
  phases.CursorOn = phase % 2 == 0;
  phases.CharactersOn = phase / CursorPhasesPerCharacterPhase % 2 == 0;
  const ScreenPainter::Touched touched = page.painter.Paint(screen, phases);
  page.paintedChanges = emulated::ScreenChanges();
  page.paintedPhase = phase;
  if (touched.Last < touched.First) return;
  textwin_show(page.painter.Pixels(), page.painter.Width(), page.painter.Height(), touched.First,
               touched.Last, started);
  const std::vector<FontCell>& font = page.painter.FontCells();
  if (!font.empty()) {
    textwin_write_characters(font.data(), static_cast<int>(font.size()), touched.First,
                             touched.Last);
  }
}

// Paints when there can be anything new to show: the screen, or blinking
// things in another phase.
void PaintIfChanged() {
  if (emulated::ScreenChanges() != page.paintedChanges ||
      (page.painter.Blinking() && PhaseAt(emscripten_get_now()) != page.paintedPhase))
    Paint();
}

// How long a wait may last before blinking things change their phase.
int UntilNextPhase() {
  if (!page.painter.Blinking()) return Forever;
  const double now = emscripten_get_now();
  return static_cast<int>((PhaseAt(now) + 1) * CursorBlinkMs - now) + 1;
}

void Queue(uint16_t keystroke) { page.keys.push_back(keystroke); }

}  // namespace

void PowerOn(const Options& options) {
  page.powered = true;
  emulated::PowerOn(options.Mono ? pc::MonoVideoMode : ColourVideoMode, options.Rows);
  page.painter.Invalidate();
  // The new screen is painted at the first wait.
  page.paintedChanges = emulated::ScreenChanges() - 1;
}

void Present() { Paint(); }

}  // namespace textwin::browser

// The calls the page makes (page.js).
extern "C" {

EMSCRIPTEN_KEEPALIVE void textwin_page_power_on(int rows, int mono) {
  // The taller screens the PC has; anything else is the usual 25 rows.
  textwin::browser::Options options;
  if (rows == 43 || rows == 50) options.Rows = static_cast<uint8_t>(rows);
  options.Mono = mono != 0;
  textwin::browser::PowerOn(options);
}

// A key pressed: true when the PC has a keystroke for it and it was queued,
// so the page keeps the browser from acting on it.
EMSCRIPTEN_KEEPALIVE int textwin_page_key(const char* key, const char* code, int modifiers) {
  const uint16_t keystroke =
      textwin::browser::KeystrokeForKey(key, code, static_cast<unsigned>(modifiers));
  if (keystroke == 0) return 0;
  textwin::browser::Queue(keystroke);
  return 1;
}

// A character inserted as text: true when it was queued.
EMSCRIPTEN_KEEPALIVE int textwin_page_text(int character) {
  const uint16_t keystroke =
      textwin::browser::KeystrokeForCharacter(static_cast<char32_t>(character));
  if (keystroke == 0) return 0;
  textwin::browser::Queue(keystroke);
  return 1;
}

// main has returned after having waited, so the runtime did not end the
// program: end it as main's return would, atexit handlers and all.
EMSCRIPTEN_KEEPALIVE void textwin_page_end(int code) {
  textwin::browser::Paint();
  std::exit(code);
}

// The whole screen painted again, for the page's timing of a full update.
EMSCRIPTEN_KEEPALIVE void textwin_page_repaint() {
  textwin::browser::page.painter.Invalidate();
  textwin::browser::Paint();
}

}  // extern "C"

namespace textwin::emulated {

void ResetDevices() {
  browser::page.keys.clear();
  browser::page.nextKey = 0;
  textwin_tone(0);
}

void Fault(const char* format, ...) {
  browser::Paint();
  va_list args;
  va_start(args, format);
  ReportFault(format, args);
}

}  // namespace textwin::emulated

namespace textwin::pc {

using browser::page;

uint16_t ReadKeystroke() {
  for (;;) {
    if (page.nextKey < page.keys.size()) {
      const uint16_t key = page.keys[page.nextKey++];
      if (page.nextKey == page.keys.size()) {
        page.keys.clear();
        page.nextKey = 0;
      }
      return key;
    }
    browser::PaintIfChanged();
    textwin_wait(browser::UntilNextPhase());
  }
}

void ToneOn(uint16_t hertz) { textwin_tone(hertz); }

void ToneOff() { textwin_tone(0); }

Clock ReadClock() {
  browser::PaintIfChanged();
  double now = textwin_local_milliseconds();
  uint32_t hundredths = static_cast<uint32_t>(now / browser::MillisecondsPerHundredth);
  if (hundredths == page.lastReading) {
    // A waiting loop reads the clock again and again: give the page back
    // until the clock's next step.
    const double next = (hundredths + 1.0) * browser::MillisecondsPerHundredth;
    textwin_wait(static_cast<int>(next - now) + 1);
    now = textwin_local_milliseconds();
    hundredths = static_cast<uint32_t>(now / browser::MillisecondsPerHundredth);
  }
  page.lastReading = hundredths;
  Clock clock;
  clock.Hundredths = static_cast<uint8_t>(hundredths % 100);
  clock.Second = static_cast<uint8_t>(hundredths / 100 % 60);
  clock.Minute = static_cast<uint8_t>(hundredths / 6000 % 60);
  clock.Hour = static_cast<uint8_t>(hundredths / 360000 % 24);
  return clock;
}

[[noreturn]] void Exit(uint8_t code) {
  emulated::ProgramExits();
  browser::Paint();
  // What the screen says at the cursor, the toolkit's report before its
  // fatal exit, goes below the screen too, where it can be copied.
  if (code != 0) {
    std::string row = emulated::RowText(emulated::CursorScreenRow());
    row.erase(row.find_last_not_of(' ') + 1);
    std::string report;
    for (const char ch : row)
      emulated::AppendGlyph(report, static_cast<uint8_t>(ch));
    std::fprintf(stderr, "textwin: the program ended with exit code %u", code);
    if (!report.empty()) std::fprintf(stderr, "; the screen read: %s", report.c_str());
    std::fputc('\n', stderr);
  }
  std::fflush(stdout);
  std::exit(code);
}

}  // namespace textwin::pc
