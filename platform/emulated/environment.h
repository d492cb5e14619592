// The machine a host gets when it does not choose one itself: the options
// of the PC screen read from the environment, the one documented way for a
// host written against <textwin/textwin.h> alone:
//   TEXTWIN_ROWS  25, 43 or 50 text rows (25 when unset)
//   TEXTWIN_MONO  1 for the monochrome adapter (video mode 7), 0 or unset
//                 for colour (mode 3)
// Any other value ends the program at once, before the host's code runs,
// with a message naming the variable and exit code 2.
#pragma once

#include <cstdint>

namespace textwin::emulated {

struct ScreenOptions {
  uint8_t Rows = 25;
  bool Mono = false;
};

ScreenOptions ScreenOptionsFromEnvironment();

// Powers the machine on with those options (PowerOn); returns them.
ScreenOptions PowerOnFromEnvironment();

}  // namespace textwin::emulated
