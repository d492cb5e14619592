// The emulated PC's virtual devices: a keyboard queue filled by tests, a
// clock that moves only as the program reads it (and the date with it), a
// speaker that logs tones, and exit through std::exit so that death tests
// see the code and atexit handlers run. One of the sets of devices.h's devices.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <platform/hosted/clock.h>
#include <platform/hosted/key_queue.h>

#include "devices.h"
#include "emulated_pc.h"

namespace textwin::emulated {

namespace {

// The PC's timer runs at 1193180 Hz and DOS counts one clock tick every
// 65536 of its cycles (about 18.2 a second), 1573040 ticks a day. Time is
// kept in timer cycles so that readings step exactly as DOS's do.
constexpr uint64_t TimerHertz = 1193180;
constexpr uint64_t CyclesPerTick = 65536;
constexpr uint64_t TicksPerDay = 0x1800B0;
constexpr uint64_t CyclesPerDay = TicksPerDay * CyclesPerTick;
// What one reading of the clock costs in virtual time: about a millisecond,
// so that a busy wait ends after a believable number of readings.
constexpr uint64_t CyclesPerRead = TimerHertz / 1000;
// Room in the log of the cursor at each key taken, made once, so that a
// long session's log seldom moves as it grows.
constexpr size_t FirstCursorLogRoom = size_t{1} << 16;
// Power-on of the first machine: 10:00 in the morning.
constexpr uint64_t StartTicks = 10 * 3600 * TimerHertz / CyclesPerTick;
// ... of the first of January of the year DOS counts from.
constexpr uint16_t StartYear = 1980;

struct Devices {
  hosted::KeyQueue keys;
  uint64_t cycles = StartTicks * CyclesPerTick;     // since midnight
  pc::Date date = hosted::DateOn(StartYear, 1, 1);  // moves on when cycles pass midnight
  uint32_t reads = 0;
  std::vector<Tone> tones;
  // The cursor at each key taken, as the BIOS keeps it: the first
  // cursorsLogged of cursorLog, whose size is the room it has. Turned into
  // cursorAtKeys only when asked for, so that taking a key stays cheap.
  std::vector<pc::CursorState> cursorLog;
  size_t cursorsLogged = 0;
  std::vector<CursorAtKey> cursorAtKeys;
  KeyRefill refill = nullptr;  // asked for keys when the queue runs out
  DeviceHooks hooks;           // kept across power-ons
};

// Constant-initialised, as the machine is: no guard on every access.
constinit Devices devices;

uint32_t HundredthsOf(uint64_t ticks) {
  return static_cast<uint32_t>(ticks * CyclesPerTick * 100 / TimerHertz);
}

uint32_t Now() { return HundredthsOf(devices.cycles / CyclesPerTick); }

// Out of line, so that taking a key saves no registers for it.
__attribute__((noinline)) void GrowCursorLog() {
  auto& log = devices.cursorLog;
  log.resize(log.empty() ? FirstCursorLogRoom : log.size() * 2);
}

void NoteCursorAtKey(pc::CursorState cursor) {
  Devices& d = devices;
  if (d.cursorsLogged == d.cursorLog.size()) GrowCursorLog();
  d.cursorLog[d.cursorsLogged++] = cursor;
}

}  // namespace

void Fault(const char* format, ...) {
  va_list args;
  va_start(args, format);
  ReportFault(format, args);
}

void ResetDevices() {
  devices.keys.Clear();
  devices.reads = 0;
  devices.tones.clear();
  devices.cursorsLogged = 0;
  if (devices.cursorLog.empty()) GrowCursorLog();
  devices.cursorAtKeys.clear();
  devices.refill = nullptr;
}

// The virtual screen holds characters, not pixels.
void GlyphsLoading() {}

void SetDeviceHooks(const DeviceHooks& hooks) { devices.hooks = hooks; }

void PushKey(uint8_t ch, uint8_t scan) { devices.keys.Push(hosted::KeystrokeOf(scan, ch)); }

void PushKeys(const char* chars) {
  for (; *chars != '\0'; ++chars)
    PushKey(static_cast<uint8_t>(*chars));
}

void PushKeystrokes(const uint16_t* keystrokes, size_t count) {
  devices.keys.Push(keystrokes, count);
}

void OnKeysRunOut(KeyRefill refill) { devices.refill = refill; }

size_t PendingKeys() { return devices.keys.Pending(); }

uint32_t TimeOfDay() { return Now(); }

void SetTimeOfDay(uint32_t hundredths) {
  uint64_t ticks = static_cast<uint64_t>(hundredths) * TimerHertz / (CyclesPerTick * 100);
  while (HundredthsOf(ticks) < hundredths)
    ++ticks;
  devices.cycles = (ticks % TicksPerDay) * CyclesPerTick;
}

void SetDate(uint16_t year, uint8_t month, uint8_t day) {
  devices.date = hosted::DateOn(year, month, day);
}

uint32_t ClockReads() { return devices.reads; }

const std::vector<Tone>& Tones() { return devices.tones; }

const std::vector<CursorAtKey>& CursorAtKeys() {
  Devices& d = devices;
  for (size_t i = d.cursorAtKeys.size(); i < d.cursorsLogged; ++i) {
    const pc::CursorState& cursor = d.cursorLog[i];
    d.cursorAtKeys.push_back(
        {cursor.Column + 1, cursor.Row + 1, (cursor.StartLine & pc::CursorHiddenBit) == 0});
  }
  return d.cursorAtKeys;
}

}  // namespace textwin::emulated

namespace textwin::pc {

// Keystrokes as service 00h hands them out (hosted::ServiceKeystroke).
uint16_t ReadKeystroke() {
  emulated::Devices& d = emulated::devices;
  uint16_t key;
  // The queue is refilled only once it has run out.
  while (!hosted::TakeServiceKeystroke(d.keys, key)) {
    if (d.refill != nullptr) d.refill();
    if (d.keys.Pending() == 0) emulated::Fault("the program waits for a key, and none is queued");
  }
  emulated::NoteCursorAtKey(ReadCursor());
  return key;
}

// Keys come only as tests push them: a refill is asked for only when the
// program waits, in ReadKeystroke.
bool KeystrokeWaiting() { return hosted::ServiceKeystrokeWaits(emulated::devices.keys); }

void ToneOn(uint16_t hertz) {
  auto& tones = emulated::devices.tones;
  const uint32_t now = emulated::Now();
  if (!tones.empty() && tones.back().Sounding) {
    tones.back().Stop = now;
    tones.back().Sounding = false;
  }
  tones.push_back({hertz, now, now, true});
}

void ToneOff() {
  auto& tones = emulated::devices.tones;
  if (tones.empty() || !tones.back().Sounding) return;
  tones.back().Stop = emulated::Now();
  tones.back().Sounding = false;
}

Clock ReadClock() {
  emulated::Devices& d = emulated::devices;
  if (d.hooks.clockRead != nullptr) d.hooks.clockRead();
  d.cycles += emulated::CyclesPerRead;
  if (d.cycles >= emulated::CyclesPerDay) {
    d.cycles -= emulated::CyclesPerDay;
    d.date = hosted::DayAfter(d.date);
  }
  ++d.reads;
  return hosted::ClockAt(emulated::Now());
}

Date ReadDate() { return emulated::devices.date; }

[[noreturn]] void Exit(uint8_t code) {
  emulated::ProgramExits();
  if (emulated::devices.hooks.programEnds != nullptr) emulated::devices.hooks.programEnds(code);
  std::fflush(stdout);
  std::exit(code);
}

}  // namespace textwin::pc
