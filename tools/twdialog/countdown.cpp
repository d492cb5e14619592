/*
 * Runs a box's time limit off ClockReading: Begin notes the limit and the start, Left works out
 * what remains, and KeyWithin looks for a key until one comes or nothing remains.
 */
#include "countdown.h"

#include <textwin/textwin.h>

namespace twdialog {

using namespace textwin;

namespace {

constexpr uint32_t HundredthsADay = 24ul * 60 * 60 * 100;
constexpr uint32_t HundredthsASecond = 100;

}  // namespace

void Countdown::Begin(uint16_t seconds) {
  hundredths_ = static_cast<uint32_t>(seconds) * HundredthsASecond;
  if (Running()) start_ = ClockReading();
}

uint32_t Countdown::Left() const {
  if (!Running()) return 1;
  // Adding a day keeps the difference from going below zero past midnight: start 8639900 and
  // reading 100 give 200.
  const uint32_t passed = (ClockReading() + HundredthsADay - start_) % HundredthsADay;
  return passed >= hundredths_ ? 0 : hundredths_ - passed;
}

bool KeyWithin(const Countdown& countdown, uint8_t& ch, uint8_t& scan) {
  while (countdown.Running() && !KeyPressed()) {
    if (countdown.Left() == 0) return false;
  }
  ch = ReadKey();
  scan = ch == ExtendedKey ? ReadKey() : 0;
  return true;
}

}  // namespace twdialog
