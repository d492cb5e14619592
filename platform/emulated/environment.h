// The machine a host gets when it does not start one itself: the options
// of the PC screen read from the environment, the one documented way for a
// host written against <textwin/textwin.h> alone:
//   TEXTWIN_ROWS  25, 43 or 50 text rows (25 when unset)
//   TEXTWIN_MONO  1 for the monochrome adapter (video mode 7), 0 or unset
//                 for colour (mode 3)
// Any other value ends the program at once, before the host's code runs,
// with a message naming the variable and exit code 2.
#pragma once

#include <textwin/pc/front_end.h>

namespace textwin::emulated {

front_end::Options OptionsFromEnvironment();

// Powers the machine on (PowerOn) in the screen of `options`: its rows, and
// the monochrome adapter or the colour one.
void PowerOnWith(const front_end::Options& options);

// Powers the machine on with the options of the environment; returns them.
front_end::Options PowerOnFromEnvironment();

}  // namespace textwin::emulated
