// The DOS machine's devices: the BIOS keyboard, the speaker driven by the
// timer's channel 2, and the DOS time of day and date.
#include <textwin/pc/pc.h>

#include "dos.h"

namespace textwin::pc {

namespace {

constexpr uint8_t ReadKeyService = 0x00;
constexpr uint8_t KeyWaitingService = 0x01;
constexpr uint16_t ZeroFlag = 0x0040;  // service 01h: set when no key waits
constexpr uint8_t TimeOfDayService = 0x2C;
constexpr uint8_t DateService = 0x2A;

// The timer (8253/8254): its input clock, the control port and channel 2,
// whose output drives the speaker when port 61h lets it.
constexpr uint32_t TimerHertz = 1193180;
constexpr uint16_t TimerControlPort = 0x43;
constexpr uint16_t TimerChannel2Port = 0x42;
// Channel 2, low byte then high byte, mode 3 (square wave), binary.
constexpr uint8_t Channel2SquareWave = 0xB6;
// Port 61h: bit 0 gates channel 2, bit 1 connects its output to the speaker.
constexpr uint16_t SpeakerPort = 0x61;
constexpr uint8_t SpeakerBits = 0x03;

uint8_t InPort(uint16_t port) {
  uint8_t value;
  asm volatile("inb %w1, %0" : "=a"(value) : "Nd"(port));
  return value;
}

void OutPort(uint16_t port, uint8_t value) {
  asm volatile("outb %0, %w1" : : "a"(value), "Nd"(port));
}

// Raises interrupt `Number` with service `service` in AH, nothing else
// set; the registers as it left them.
template <uint8_t Number>
dos::Registers Service(uint8_t service) {
  dos::Registers r = {};
  r.Eax = static_cast<uint32_t>(service) << 8;
  r.Es = dos::ProgramSegment();
  dos::Interrupt<Number>(r);
  return r;
}

}  // namespace

uint16_t ReadKeystroke() {
  const dos::Registers r = Service<dos::KeyboardBios>(ReadKeyService);
  return r.Eax & 0xFFFF;
}

bool KeystrokeWaiting() {
  const dos::Registers r = Service<dos::KeyboardBios>(KeyWaitingService);
  return (r.Flags & ZeroFlag) == 0;
}

void ToneOn(uint16_t hertz) {
  if (hertz == 0) {
    ToneOff();
    return;
  }
  // Below 19 Hz the divisor does not fit in 16 bits; 0 is the timer's
  // largest divisor, 65536, the lowest tone it can make.
  const uint32_t divisor = TimerHertz / hertz;
  const uint16_t count = divisor > 0xFFFF ? 0 : static_cast<uint16_t>(divisor);
  OutPort(TimerControlPort, Channel2SquareWave);
  OutPort(TimerChannel2Port, count & 0xFF);
  OutPort(TimerChannel2Port, count >> 8);
  OutPort(SpeakerPort, InPort(SpeakerPort) | SpeakerBits);
}

void ToneOff() { OutPort(SpeakerPort, InPort(SpeakerPort) & ~SpeakerBits); }

Clock ReadClock() {
  const dos::Registers r = Service<dos::DosServices>(TimeOfDayService);
  Clock clock;
  clock.Hour = (r.Ecx >> 8) & 0xFF;
  clock.Minute = r.Ecx & 0xFF;
  clock.Second = (r.Edx >> 8) & 0xFF;
  clock.Hundredths = r.Edx & 0xFF;
  return clock;
}

// Service 2Ah: CX the year, DH the month, DL the day, AL the day of the week.
Date ReadDate() {
  const dos::Registers r = Service<dos::DosServices>(DateService);
  Date date;
  date.Year = r.Ecx & 0xFFFF;
  date.Month = (r.Edx >> 8) & 0xFF;
  date.Day = r.Edx & 0xFF;
  date.Weekday = r.Eax & 0xFF;
  return date;
}

}  // namespace textwin::pc
