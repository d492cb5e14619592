#include "show.h"

#include <textwin/pc/pc.h>
#include <textwin/textwin.h>

#include "boxes.h"

namespace twdialog {

using namespace textwin;

namespace {

// The screen as the program found it, to put back at the end.
struct Beneath {
  uint16_t* cells = nullptr;
  uint16_t count = 0;
  pc::CursorState cursor{};
};

Beneath Keep(Store& store) {
  Beneath kept;
  const uint16_t count = static_cast<uint16_t>(ScreenColumns * ScreenHeight());
  kept.cells = store.TakeArray<uint16_t>(count);
  if (kept.cells == nullptr) return kept;  // no room: the screen is left cleared
  kept.count = count;
  pc::PeekWords(VideoSegment(), 0, kept.cells, count);
  kept.cursor = pc::ReadCursor();
  return kept;
}

void PutBack(const Beneath& kept) {
  if (kept.cells == nullptr) return;
  pc::PokeWords(VideoSegment(), 0, kept.cells, kept.count);
  pc::SetCursorPosition(kept.cursor.Row, kept.cursor.Column);
}

}  // namespace

int ShowBox(const Request& request, Store& store, Bytes& answer, Message& why) {
  const Beneath kept = Keep(store);
  InitScreen();
  const int status = RunBox(request, store, answer, why);
  if (request.Kind == Box::Info && why.Empty()) {
    ShowCursor();
    return status;
  }
  RestoreScreen();
  if (!request.Clear) PutBack(kept);
  return status;
}

}  // namespace twdialog
