// The page's devices behind the emulated machine: keys queued by the page,
// the canvas painted from the machine's screen, the browser's clock and
// Web Audio; the front end's calls; and the calls the page makes into the
// program.
#include <emscripten.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <textwin/pc/front_end.h>
#include <textwin/pc/pc.h>

#include <glyphs/beyond_8x16.h>
#include <platform/emulated/devices.h>
#include <platform/emulated/emulated_pc.h>
#include <platform/emulated/environment.h>
#include <platform/emulated/glyph_table.h>
#include <platform/hosted/clock.h>
#include <platform/hosted/exit_report.h>
#include <platform/hosted/key_queue.h>
#include <platform/hosted/screen_changes.h>
#include <platform/hosted/screen_painter.h>
#include <platform/hosted/typed_ahead.h>

#include "browser.h"
#include "key_map.h"

// The C library's printf without floating point: the page then carries no
// float formatter, which only the fault messages would otherwise bring in.
extern "C" int vfiprintf(FILE* to, const char* format, va_list args);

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
// by Asyncify, under the rule for hosts in browser.h: no call through a
// function pointer on the stack.
void textwin_wait(int timeoutMs);
// Milliseconds since local midnight.
double textwin_local_milliseconds();
// A square wave of `hertz`, or silence for 0.
void textwin_tone(int hertz);
// A tone that the page ends after `milliseconds` by itself: the keyboard's
// beep while the program is busy.
void textwin_beep(int hertz, int milliseconds);
}

namespace textwin::browser {

namespace {

// The VGA blinks the cursor every 8 and blinking characters every 16 of
// its 70 frames a second: every change of the characters' phase is one of
// the cursor's too, so the cursor's phases count both.
constexpr double CursorBlinkMs = 8 * 1000.0 / 70;
constexpr int CursorPhasesPerCharacterPhase = 2;
constexpr int MillisecondsPerHundredth = 10;
constexpr int Forever = -1;
// The short beep of a keyboard buffer that is full.
constexpr int FullBufferBeepHertz = 896;
constexpr int FullBufferBeepMs = 100;

// The page's devices, from power-on to the end.
struct Page {
  hosted::KeyQueue keys{
      hosted::BiosBufferKeystrokes};  // what comes when it is full beeps, and goes
  hosted::TypedAhead typedAhead;      // characters refused with the one before
  hosted::ScreenPainter painter;
  hosted::ScreenChangeRecord painted;
  long paintedPhase = -1;  // the cursor's blink phase last painted
  // Code page 437's glyphs until the program loads some of its own.
  hosted::GlyphFinder findGlyph = glyphs::Cp437GlyphOf;
  bool powered = false;
  hosted::SteppedClock clock;
};

Page page;

long PhaseAt(double now) { return static_cast<long>(now / CursorBlinkMs); }

void Paint() {
  if (!page.powered) return;
  const double started = emscripten_get_now();
  hosted::ScreenState screen;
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
  screen.FindGlyph = page.findGlyph;
  const long phase = PhaseAt(started);
  hosted::BlinkPhases phases;
  phases.CursorOn = phase % 2 == 0;
  phases.CharactersOn = phase / CursorPhasesPerCharacterPhase % 2 == 0;
  const hosted::ScreenPainter::Touched touched = page.painter.Paint(screen, phases);
  page.painted.Presented();
  page.paintedPhase = phase;
  if (touched.Last < touched.First) return;
  textwin_show(page.painter.Pixels(), page.painter.Width(), page.painter.Height(), touched.First,
               touched.Last, started);
  const std::vector<hosted::FontCell>& font = page.painter.FontCells();
  if (!font.empty()) {
    textwin_write_characters(font.data(), static_cast<int>(font.size()), touched.First,
                             touched.Last);
  }
}

// Paints when there can be anything new to show: the screen, or blinking
// things in another phase.
void PaintIfChanged() {
  if (page.painted.Changed() ||
      (page.painter.Blinking() && PhaseAt(emscripten_get_now()) != page.paintedPhase))
    Paint();
}

// How long a wait may last before blinking things change their phase.
int UntilNextPhase() {
  if (!page.painter.Blinking()) return Forever;
  const double now = emscripten_get_now();
  return static_cast<int>((PhaseAt(now) + 1) * CursorBlinkMs - now) + 1;
}

void Queue(uint16_t keystroke) {
  if (!page.keys.Push(keystroke)) textwin_beep(FullBufferBeepHertz, FullBufferBeepMs);
}

void PowerOn(const front_end::Options& options) {
  page.powered = true;
  emulated::PowerOnWith(options);
  page.painter.Invalidate();
  // The new screen is painted at the first wait.
  page.painted.Forget();
}

uint32_t Hundredths() {
  return static_cast<uint32_t>(textwin_local_milliseconds() / MillisecondsPerHundredth);
}

// Gives the page back until the clock's next step.
void SleepToNextHundredth() {
  const double now = textwin_local_milliseconds();
  const double next =
      (static_cast<uint32_t>(now / MillisecondsPerHundredth) + 1.0) * MillisecondsPerHundredth;
  textwin_wait(static_cast<int>(next - now) + 1);
}

}  // namespace

}  // namespace textwin::browser

// The front end: the page powers the machine on before main, and a host
// that asks for options of its own powers it on again in those. The page
// stays: stopping shows the last screen and gives nothing back.
namespace textwin::front_end {

bool Start(const Options& options) {
  browser::PowerOn(options);
  return true;
}

void Present() { browser::Paint(); }

void Stop() { browser::Paint(); }

}  // namespace textwin::front_end

// The calls the page makes (page.js).
extern "C" {

EMSCRIPTEN_KEEPALIVE void textwin_page_power_on(int rows, int mono) {
  // The taller screens the PC has; anything else is the usual 25 rows.
  textwin::front_end::Options options;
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
  browser::page.keys.Clear();
  textwin_tone(0);
}

void GlyphsLoading() { browser::page.findGlyph = glyphs::GlyphOf; }

void Fault(const char* format, ...) {
  browser::Paint();
  va_list args;
  va_start(args, format);
  ReportFault(format, args, vfiprintf);
}

}  // namespace textwin::emulated

namespace textwin::pc {

using browser::page;

uint16_t ReadKeystroke() {
  for (;;) {
    uint16_t key;
    if (hosted::TakeServiceKeystroke(page.keys, key)) {
      if (page.typedAhead.Drops(key)) continue;
      page.typedAhead.Taken(key);
      return key;
    }
    browser::PaintIfChanged();
    if (page.typedAhead.Refusing()) {
      textwin_wait(hosted::TypingPauseMs);
      if (page.keys.Pending() == 0) page.typedAhead.Paused();
      continue;
    }
    textwin_wait(browser::UntilNextPhase());
  }
}

bool KeystrokeWaiting() {
  uint16_t raw, key;
  while (page.keys.Peek(raw)) {
    if (hosted::ServiceKeystroke(raw, key) && !page.typedAhead.Drops(key)) return true;
    page.keys.Take(raw);
  }
  return false;
}

// Keys typed before the beep, or while it sounded, were typed ahead of it.
void ToneOn(uint16_t hertz) {
  textwin_tone(hertz);
  page.typedAhead.Beeps(page.keys.Pending() > 0);
}

void ToneOff() {
  textwin_tone(0);
  page.typedAhead.Beeps(page.keys.Pending() > 0);
}

Clock ReadClock() {
  browser::PaintIfChanged();
  return page.clock.Read([] { return browser::Hundredths(); },
                         [] { browser::SleepToNextHundredth(); });
}

// The C library has the page's local date from the browser.
Date ReadDate() { return hosted::LocalDate(); }

[[noreturn]] void Exit(uint8_t code) {
  emulated::ProgramExits();
  browser::Paint();
  // What the screen says at the cursor, the toolkit's report before its
  // fatal exit, goes below the screen too, where it can be copied.
  hosted::ReportExitCode(code, hosted::RowAtCursor());
  std::fflush(stdout);
  std::exit(code);
}

}  // namespace textwin::pc
