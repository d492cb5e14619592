#include "show.h"

#include <textwin/pc/pc.h>
#include <textwin/textwin.h>

#include "box_table.h"
#include "boxes.h"

namespace twdialog {

using namespace textwin;

namespace {

// The screen as the program found it, in a heap block of its own (outside
// the program's segment on DOS), to put back at the end.
struct Beneath {
  pc::Segment block = 0;
  uint16_t bytes = 0;
  pc::CursorState cursor{};
};

Beneath Keep() {
  Beneath kept;
  kept.bytes = static_cast<uint16_t>(RowBytes * ScreenHeight());
  kept.block = pc::Allocate(kept.bytes);
  if (kept.block == 0) return kept;  // no memory: the screen is left cleared
  pc::CopyFar(kept.block, 0, VideoSegment(), 0, kept.bytes);
  kept.cursor = pc::ReadCursor();
  return kept;
}

void PutBack(const Beneath& kept, bool clear) {
  if (kept.block == 0) return;
  if (!clear) {
    pc::CopyFar(VideoSegment(), 0, kept.block, 0, kept.bytes);
    pc::SetCursorPosition(kept.cursor.Row, kept.cursor.Column);
  }
  pc::Free(kept.block, kept.bytes);
}

}  // namespace

int ShowBox(const Request& request, Store& store, Bytes& answer, Message& why, bool keepInfobox) {
  const Beneath kept = Keep();
  InitScreen();
  const int status = RunBox(request, store, answer, why);
  if (RowOf(request.Kind).StaysOpen && why.Empty() && keepInfobox) {
    // Left on the screen, with nothing to put back.
    if (kept.block != 0) pc::Free(kept.block, kept.bytes);
    ShowCursor();
    return status;
  }
  RestoreScreen();
  PutBack(kept, request.Clear);
  return status;
}

}  // namespace twdialog
