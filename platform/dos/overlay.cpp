#include "overlay.h"

#include <textwin/pc/pc.h>

#include "dos.h"

extern "C" {
// Set by the program's linker script (textwin_dos_overlays): the room and
// the code segment's end, which is the room's.
extern char __overlay_room[];
extern char __code_end[];
}

namespace textwin::dos {

namespace {

constexpr uint32_t ParagraphBytes = 16;

// The overlay in the room, by its start; none at first.
const char* loaded = nullptr;

uintptr_t Address(const char* symbol) { return reinterpret_cast<uintptr_t>(symbol); }

}  // namespace

void LoadOverlay(const Overlay& overlay) {
  if (loaded == overlay.Start) return;
  // The image's addresses count from the code segment's start, the PSP's,
  // and run past its 64 KiB: the overlay is reached by a segment of its own.
  const uintptr_t from = Address(overlay.Start);
  const pc::Segment code = ProgramSegment();
  pc::CopyFar(code, static_cast<uint16_t>(Address(__overlay_room)),
              static_cast<pc::Segment>(code + from / ParagraphBytes),
              static_cast<uint16_t>(from % ParagraphBytes),
              static_cast<uint16_t>(overlay.Stop - overlay.Start));
  loaded = overlay.Start;
}

bool InOverlayRoom(uintptr_t code) {
  return code >= Address(__overlay_room) && code < Address(__code_end);
}

}  // namespace textwin::dos
