// The clock delay: a pause measured on the DOS time of day, so that it lasts
// about as long on any machine. It busy-waits on clock readings and installs
// nothing. It always waits for the clock's next change first; across midnight
// it ends after Ms div 10 observed clock steps at the latest.
#pragma once

#include <cstdint>

namespace textwin {

void ClockDelay(uint16_t ms);

// The time of day in hundredths of a second since midnight.
uint32_t ClockReading();

}  // namespace textwin
