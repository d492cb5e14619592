// Program start: run once, before the host's own code, by whatever starts the
// program on a machine (the DOS startup, the emulated PC's power-on, the
// terminal front end). It brings every static of the toolkit to its state at
// program load: the console first, then the colour scheme, which needs to
// know the video mode.
#pragma once

namespace textwin {

void ProgramStart();

}  // namespace textwin
