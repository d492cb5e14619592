// Time a box runs for on its own: dialog's --timeout on a box that takes
// keys, a pause's seconds. Measured on the DOS time of day alone
// (ClockReading), so it runs alike on every machine, across midnight too,
// and on the emulated PC's virtual clock in tests. Keys are looked for with
// KeyPressed between clock readings, which wait for the clock's next step:
// no machine spins.
#pragma once

#include <cstdint>

namespace twdialog {

class Countdown {
 public:
  // From now, for `seconds`; 0 runs for ever.
  void Begin(uint16_t seconds);
  bool Running() const { return hundredths_ > 0; }
  // Hundredths left, reading the clock; 0 once run out (never, for ever).
  uint32_t Left() const;

 private:
  uint32_t start_ = 0;
  uint32_t hundredths_ = 0;
};

// The next key, as ReadKey gives it (`scan` set after an extended key), or
// false when `countdown` runs out before one comes.
bool KeyWithin(const Countdown& countdown, uint8_t& ch, uint8_t& scan);

}  // namespace twdialog
