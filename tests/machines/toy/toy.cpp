// The toy machine: the emulated PC with devices of its own, made to show
// what a machine supplies besides the hosted layer. Its keyboard is the
// bytes of standard input, read when the program first waits (a newline is
// Enter, 1Bh Esc); its clock moves a hundredth at every reading (from 10:00
// on 1 January 1980); its speaker is silent. It records each present (whenever the program waits,
// the host calls front_end::Present, and at the end) where the screen has changed since the last,
// as "== present N" and the screen's printed form on standard output. A wait for a key after the
// input has run out is a fault, as on the emulated PC.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include <textwin/pc/front_end.h>
#include <textwin/pc/pc.h>

#include <platform/emulated/devices.h>
#include <platform/emulated/emulated_pc.h>
#include <platform/emulated/environment.h>
#include <platform/hosted/clock.h>
#include <platform/hosted/key_queue.h>
#include <platform/hosted/pc_keys.h>
#include <platform/hosted/screen_changes.h>

namespace textwin::toy {

namespace {

struct Toy {
  hosted::KeyQueue keys;
  hosted::ScreenChangeRecord presented;
  bool inputRead = false;
  uint32_t hundredths = 10 * 3600 * hosted::HundredthsPerSecond;  // 10:00 in the morning
  pc::Date date = hosted::DateOn(1980, 1, 1);                     // of this day
  int presents = 0;
};

Toy toy;

void Present() {
  if (!toy.presented.Changed()) return;
  toy.presented.Presented();
  std::printf("== present %d\n%s", ++toy.presents, emulated::ScreenCharacters().c_str());
  std::fflush(stdout);
}

void ReadInput() {
  toy.inputRead = true;
  for (int c; (c = std::getchar()) != EOF;) {
    if (c == '\n') {
      toy.keys.Push(hosted::KeystrokeOf(hosted::EnterScan, EnterKey));
    } else if (c == EscKey) {
      toy.keys.Push(hosted::KeystrokeOf(hosted::EscScan, EscKey));
    } else {
      toy.keys.Push(hosted::KeystrokeOf(0, static_cast<uint8_t>(c)));
    }
  }
}

// Before main, as every machine does for a host that never calls Start; the
// last present comes at the end, however the program ends.
[[gnu::constructor]] void PowerOnBeforeMain() {
  emulated::PowerOnFromEnvironment();
  std::atexit(Present);
}

}  // namespace

}  // namespace textwin::toy

namespace textwin::front_end {

bool Start(const Options& options) {
  emulated::PowerOnWith(options);
  return true;
}

void Present() { toy::Present(); }

void Stop() { toy::Present(); }

}  // namespace textwin::front_end

namespace textwin::emulated {

void ResetDevices() { toy::toy.keys.Clear(); }

void GlyphsLoading() {}

void Fault(const char* format, ...) {
  va_list args;
  va_start(args, format);
  ReportFault(format, args);
}

}  // namespace textwin::emulated

namespace textwin::pc {

uint16_t ReadKeystroke() {
  toy::Present();
  if (!toy::toy.inputRead) toy::ReadInput();
  uint16_t key;
  if (!hosted::TakeServiceKeystroke(toy::toy.keys, key))
    emulated::Fault("the program waits for a key, and the input has run out");
  return key;
}

bool KeystrokeWaiting() {
  if (!toy::toy.inputRead) toy::ReadInput();
  return hosted::ServiceKeystrokeWaits(toy::toy.keys);
}

void ToneOn(uint16_t) {}

void ToneOff() {}

Clock ReadClock() {
  toy::Present();
  if (++toy::toy.hundredths == hosted::HundredthsPerDay) {
    toy::toy.hundredths = 0;
    toy::toy.date = hosted::DayAfter(toy::toy.date);
  }
  return hosted::ClockAt(toy::toy.hundredths);
}

Date ReadDate() { return toy::toy.date; }

[[noreturn]] void Exit(uint8_t code) {
  emulated::ProgramExits();
  std::exit(code);
}

}  // namespace textwin::pc
