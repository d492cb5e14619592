// The editbox in TWDIALOG.COM: refused with a message, as the range box is
// (range_refused.cpp), since its editor's code finds no room in the .COM's
// segment. The file is never read, so the box never runs.
#include "host.h"
#include "runners.h"

namespace twdialog {

namespace {
constexpr char NotHere[] = "--editbox is not in TWDIALOG.COM (no room in its segment)";
}  // namespace

bool host::LoadEditable(const char*, Store&, Bytes&, Message& why) {
  why.Add(NotHere);
  return false;
}

int RunEditbox(Session&, Store&, Bytes&, Message& why) {
  why.Add(NotHere);
  return StatusEsc;
}

}  // namespace twdialog
