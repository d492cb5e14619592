// The range box in TWDIALOG.COM: refused with a message. The .COM's one
// 64 KiB segment holds both forms' code, a 4 KiB stack and the store that
// a 244-item menu needs; the range box's code (about 2 KiB) would take that
// store's room, so the DOS build has this runner in place of range.cpp's.
#include "runners.h"

namespace twdialog {

Bytes ValueAnswer(int32_t, Store&) { return {}; }

int RunRange(Session&, Store&, Bytes&, Message& why) {
  why.Add("twdialog: --rangebox is not in TWDIALOG.COM (no room in its segment)");
  return StatusEsc;
}

}  // namespace twdialog
