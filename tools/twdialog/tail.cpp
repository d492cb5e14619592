// The tailbox: a file's last lines, read again every half second so that
// what is written to it meanwhile shows, until EXIT (Enter, Space) answers
// 0 or Esc 255. A last line still without its line end is shown as it
// stands and replaced once it grows.
#include <textwin/textwin.h>

#include "host.h"
#include "runners.h"
#include "stream_view.h"

namespace twdialog {

using namespace textwin;

namespace {

constexpr uint32_t PollHundredths = 50;
constexpr uint32_t HundredthsADay = 24ul * 60 * 60 * 100;
constexpr uint16_t LineRoom = 256;
constexpr uint16_t ChunkBytes = 512;

struct Follower {
  const char* path;
  uint32_t offset = 0;  // read up to here
  char line[LineRoom];  // the line not yet ended
  uint16_t length = 0;
  bool shownOpen = false;  // it is on the view's last row
};

// What the file holds past the offset, into the view; false when it
// cannot be read.
bool ReadOn(Follower& f, StreamView& view) {
  uint8_t chunk[ChunkBytes];
  bool any = false;
  for (;;) {
    const int32_t got = host::ReadFileFrom(f.path, f.offset, chunk, sizeof chunk);
    if (got < 0) return false;
    if (got == 0) break;
    if (!any && f.shownOpen) view.DropLast();
    any = true;
    f.shownOpen = false;
    f.offset += static_cast<uint32_t>(got);
    for (int32_t i = 0; i < got; ++i) {
      if (chunk[i] == LineBreak) {
        view.Add(f.line, f.length);
        f.length = 0;
      } else if (f.length + 1u < LineRoom) {
        f.line[f.length++] = static_cast<char>(chunk[i]);
      }
    }
  }
  if (any && f.length > 0) {
    view.Add(f.line, f.length);
    f.shownOpen = true;
  }
  if (any) view.Draw();
  return true;
}

}  // namespace

int RunTail(Session& s, Store& store, Bytes&, Message& why) {
  StreamView view;
  if (!StartStream(s, store, view, why)) return StatusEsc;
  Follower f;
  f.path = s.Ask.Path;
  if (!ReadOn(f, view)) {
    why.AddQuoted(f.path).Add(": cannot be read");
    return StatusEsc;
  }
  ButtonRow& buttons = s.Pieces.Buttons;
  buttons.HasFocus = true;
  buttons.Draw();
  HideCursor();
  uint32_t read = ClockReading();
  for (;;) {
    if (KeyPressed()) {
      const uint8_t ch = ReadKey();
      if (ch == ExtendedKey) ReadKey();
      if (ch == EnterKey || ch == SpaceKey) return StatusOk;
      if (ch == EscKey) return StatusEsc;
      continue;
    }
    if (s.Timeout.Running() && s.Timeout.Left() == 0) return StatusEsc;
    const uint32_t now = ClockReading();
    if ((now + HundredthsADay - read) % HundredthsADay < PollHundredths) continue;
    read = now;
    ReadOn(f, view);  // a file that cannot be read for a moment is read again later
  }
}

}  // namespace twdialog
