// The terminal as the screen encoder sees it when the frame it encodes
// covers only part of the terminal (the PC screen in the middle of a larger
// one): the same capabilities, with the cursor's addresses moved by where
// the frame lies, and nothing that reaches beyond the frame's edges (the
// carriage return to the terminal's first column, erasing to the line's end,
// wrapping at the frame's last column, clearing in a colour; a clear ends at
// the frame's first cell). The encoder then works in the frame's cells alone and never writes
// outside them.
#pragma once

#include "capabilities.h"
#include "pc_view.h"

namespace textwin::terminal {

// The capabilities for a frame placed as `place` says on a terminal of
// `rows` by `columns`. Where the terminal's addresses cannot be moved (a
// description whose parameters are not named), `place` is moved to the top
// left corner instead.
Capabilities PlacedCapabilities(const Capabilities& caps, Placement& place, int rows, int columns);

}  // namespace textwin::terminal
