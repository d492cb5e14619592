// The hosted layer: what every machine built on the emulated PC shares, so
// that such a machine supplies only what is its own (waiting for input, the
// time, the tone, presenting, giving the machine back) and its front end
// (textwin/pc/front_end.h). Nothing here owns a device or a global: each
// machine keeps its own queue, clock and record in its own state.
//   - pc_keys.h: the PC keyboard's scan codes and keys by name;
//   - key_queue.h: the keyboard buffer and the BIOS service that reads it;
//   - typed_ahead.h: the characters typed ahead of one the program refused;
//   - clock.h: the time of day broken down, and the real clock read so that
//     a waiting loop sleeps;
//   - screen_changes.h: what changed on the screen since the last present;
//   - cp437.h, utf8.h: code page 437 (the emulated machine's glyph table at
//     power-on) and the UTF-8 codec;
//   - screen_painter.h: the screen in pixels, as the VGA draws it.
// Libraries: textwin_hosted (all but the painter), textwin_painter.
#pragma once

#include "clock.h"
#include "cp437.h"
#include "key_queue.h"
#include "pc_keys.h"
#include "screen_changes.h"
#include "typed_ahead.h"
#include "utf8.h"
