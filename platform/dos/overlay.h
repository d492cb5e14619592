// Overlays of a small-model DOS program (textwin_dos_overlays): code that
// the image keeps beyond the code segment and that runs, one overlay at a
// time, in a room of the code segment. The program loads an overlay before
// it calls into it; a call into an overlay that is not loaded runs whatever
// the room holds. Only for a program linked with overlays.
#pragma once

#include <cstdint>

namespace textwin::dos {

// An overlay's code where the image keeps it: the linker's
// __load_start_overlay_<name> and __load_stop_overlay_<name>.
struct Overlay {
  const char* Start;
  const char* Stop;
};

// Copies the overlay's code into the room, unless it is the one there.
void LoadOverlay(const Overlay& overlay);

// Whether the code at this offset of the code segment lies in the room.
bool InOverlayRoom(uintptr_t code);

}  // namespace textwin::dos
