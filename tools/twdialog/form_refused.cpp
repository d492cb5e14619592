// The forms and the input menu in TWDIALOG.COM: refused with a message, as
// the range box is (range_refused.cpp): the .COM's one segment has no room
// for their code beside a long menu's store, so the DOS build has these
// runners in place of form.cpp's and input_menu.cpp's.
#include "runners.h"

namespace twdialog {

uint32_t FormRows(const Request&) { return 1; }
uint32_t FormColumns(const Request&) { return 0; }

int RunForm(Session& s, Store&, Bytes&, Message& why) {
  why.Add("twdialog: ").Add(s.Row.Option).Add(" is not in TWDIALOG.COM (no room in its segment)");
  return StatusEsc;
}

int RunInputMenu(Session& s, Store& store, Bytes& answer, Message& why) {
  return RunForm(s, store, answer, why);
}

}  // namespace twdialog
