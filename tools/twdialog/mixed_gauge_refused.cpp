// The mixed gauge in TWDIALOG.COM: refused with a message, for want of room
// in the .COM's one segment (see range_refused.cpp).
#include "runners.h"

namespace twdialog {

int ShowSteps(Session&, Store&, Bytes&, Message& why) {
  why.Add("twdialog: --mixedgauge is not in TWDIALOG.COM (no room in its segment)");
  return StatusEsc;
}

}  // namespace twdialog
