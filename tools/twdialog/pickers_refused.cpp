// The calendar, the timebox and the file selectors in TWDIALOG.COM:
// refused with a message. Their code would take the room of the store that
// a long menu needs in the .COM's one 64 KiB segment, so the DOS build has
// these runners in place of calendar.cpp, timebox.cpp and file_select.cpp.
#include "runners.h"

namespace twdialog {

namespace {

int Refuse(Session& s, Message& why) {
  why.Add("twdialog: ").Add(s.Row.Option).Add(" is not in TWDIALOG.COM (no room in its segment)");
  return StatusEsc;
}

}  // namespace

int RunCalendar(Session& s, Store&, Bytes&, Message& why) { return Refuse(s, why); }
int RunTimebox(Session& s, Store&, Bytes&, Message& why) { return Refuse(s, why); }
int RunFileSelect(Session& s, Store&, Bytes&, Message& why) { return Refuse(s, why); }

}  // namespace twdialog
