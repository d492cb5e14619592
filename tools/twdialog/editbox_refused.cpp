// The editbox in TWDIALOG.COM: refused with a message, as the range box is
// (range_refused.cpp): its editor's code has no room in the .COM's segment.
#include "runners.h"

namespace twdialog {

int RunEditbox(Session&, Store&, Bytes&, Message& why) {
  why.Add("twdialog: --editbox is not in TWDIALOG.COM (no room in its segment)");
  return StatusEsc;
}

}  // namespace twdialog
