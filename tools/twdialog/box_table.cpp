/*
 * Holds one constant row for each box and gives other code its only ways to reach them, the table
 * itself being local. A lookup by option walks the rows and yields a pointer, or null when none
 * matches; a lookup by kind indexes straight in, without a search or a range check. That index
 * works because row i carries the Box whose value is i + 1, which is checked at compile time. The
 * rows last as long as the program, so the references and pointers given out stay valid and nobody
 * frees them.
 */
#include "box_table.h"

#include "runners.h"

namespace twdialog {

namespace {

// clang-format off
constexpr BoxRow Rows[] = {
// Kind          Option           Arguments                                            Buttons            Piece        Marks         Answers             Extra          Words  File   Hidden  Open   Lead   Run
  {Box::Message,  "--msgbox",      "TEXT HEIGHT WIDTH",                                 Buttons::Ok,       Body::None,  Marks::None,  Answer::Nothing,    Tail::None,    0,     false, false,  false, true,  Interact},
  {Box::YesNo,    "--yesno",       "TEXT HEIGHT WIDTH",                                 Buttons::YesNo,    Body::None,  Marks::None,  Answer::Nothing,    Tail::None,    0,     false, false,  false, true,  Interact},
  {Box::Info,     "--infobox",     "TEXT HEIGHT WIDTH",                                 Buttons::None,     Body::None,  Marks::None,  Answer::Nothing,    Tail::None,    0,     false, false,  true,  true,  ShowText},
  {Box::Input,    "--inputbox",    "TEXT HEIGHT WIDTH [INIT]",                          Buttons::OkCancel, Body::Field, Marks::None,  Answer::Field,      Tail::Init,    0,     false, false,  false, false, Interact},
  {Box::Password, "--passwordbox", "TEXT HEIGHT WIDTH [INIT]",                          Buttons::OkCancel, Body::Field, Marks::None,  Answer::Field,      Tail::Init,    0,     false, true,   false, false, Interact},
  {Box::TextFile, "--textbox",     "FILE HEIGHT WIDTH",                                 Buttons::Ok,       Body::None,  Marks::None,  Answer::Nothing,    Tail::None,    0,     true,  false,  false, true,  Interact},
  {Box::Menu,     "--menu",        "TEXT HEIGHT WIDTH LISTHEIGHT [TAG ITEM]...",        Buttons::OkCancel, Body::List,  Marks::None,  Answer::Current,    Tail::Items,   2,     false, false,  false, false, Interact},
  {Box::Check,    "--checklist",   "TEXT HEIGHT WIDTH LISTHEIGHT [TAG ITEM STATUS]...", Buttons::OkCancel, Body::List,  Marks::Ticks, Answer::TickedTags, Tail::Items,   3,     false, false,  false, false, Interact},
  {Box::Radio,    "--radiolist",   "TEXT HEIGHT WIDTH LISTHEIGHT [TAG ITEM STATUS]...", Buttons::OkCancel, Body::List,  Marks::Dots,  Answer::Chosen,     Tail::Items,   3,     false, false,  false, false, Interact},
  {Box::Gauge,    "--gauge",       "TEXT HEIGHT WIDTH PERCENT",                         Buttons::None,     Body::Gauge, Marks::None,  Answer::Nothing,    Tail::Percent, 0,     false, false,  false, false, RunGauge},
  {Box::Range,    "--rangebox",    "TEXT HEIGHT WIDTH MIN MAX DEFAULT",                 Buttons::OkCancel, Body::Range, Marks::None,  Answer::Value,      Tail::Range,   0,     false, false,  false, false, RunRange},
  {Box::Mixed,    "--mixedgauge",  "TEXT HEIGHT WIDTH PERCENT [TAG STATUS]...",         Buttons::None,     Body::Mixed, Marks::None,  Answer::Nothing,    Tail::Steps,   2,     false, false,  true,  true,  ShowSteps},
  {Box::Pause,    "--pause",       "TEXT HEIGHT WIDTH SECONDS",                         Buttons::OkCancel, Body::Gauge, Marks::None,  Answer::Nothing,    Tail::Seconds, 0,     false, false,  false, false, RunPause},
  // Dates, times and paths.
  {Box::Calendar, "--calendar",    "TEXT HEIGHT WIDTH [DAY MONTH YEAR]",                Buttons::OkCancel, Body::Calendar, Marks::None, Answer::Made,  Tail::Date,    0,     false, false,  false, false, RunCalendar},
  {Box::Time,     "--timebox",     "TEXT HEIGHT WIDTH [HOUR MINUTE SECOND]",            Buttons::OkCancel, Body::Clock, Marks::None,  Answer::Made,       Tail::Time,    0,     false, false,  false, false, RunTimebox},
  {Box::FileSelect, "--fselect",   "PATH HEIGHT WIDTH",                                 Buttons::OkCancel, Body::Files, Marks::None,  Answer::Made,       Tail::Path,    0,     false, false,  false, false, RunFileSelect},
  {Box::FolderSelect, "--dselect", "PATH HEIGHT WIDTH",                                 Buttons::OkCancel, Body::Files, Marks::None,  Answer::Made,       Tail::Path,    0,     false, false,  false, false, RunFileSelect},
  {Box::Progress, "--progressbox", "[TEXT] HEIGHT WIDTH",                               Buttons::None,     Body::Stream, Marks::None, Answer::Nothing,    Tail::NoText,  0,     false, false,  true,  false, RunStream},
  {Box::Program,  "--programbox",  "[TEXT] HEIGHT WIDTH",                               Buttons::Ok,       Body::Stream, Marks::None, Answer::Nothing,    Tail::NoText,  0,     false, false,  false, false, RunStream},
  {Box::Tail,     "--tailbox",     "FILE HEIGHT WIDTH",                                 Buttons::Ok,       Body::Stream, Marks::None, Answer::Nothing,    Tail::File,    0,     false, false,  false, false, RunTail},
  {Box::Edit,     "--editbox",     "FILE HEIGHT WIDTH",                                 Buttons::OkCancel, Body::Edit,  Marks::None,  Answer::Edited,     Tail::None,    0,     true,  false,  false, true,  RunEditbox},
  {Box::Tree,     "--treeview",    "TEXT HEIGHT WIDTH LISTHEIGHT [TAG ITEM STATUS DEPTH]...", Buttons::OkCancel, Body::List, Marks::Dots, Answer::Chosen, Tail::Items, 4, false, false, false, false, Interact},
  {Box::Build,    "--buildlist",   "TEXT HEIGHT WIDTH LISTHEIGHT [TAG ITEM STATUS]...", Buttons::OkCancel, Body::Lists, Marks::None,  Answer::TickedTags, Tail::Items,   3,     false, false,  false, false, RunBuildlist},
  // Forms and the input menu.
  {Box::Form,         "--form",         "TEXT HEIGHT WIDTH FORMHEIGHT [LABEL Y X ITEM Y X FLEN ILEN]...",       Buttons::OkCancel, Body::Form, Marks::None, Answer::Fields, Tail::Form, 8, false, false, false, false, RunForm},
  {Box::MixedForm,    "--mixedform",    "TEXT HEIGHT WIDTH FORMHEIGHT [LABEL Y X ITEM Y X FLEN ILEN TYPE]...",  Buttons::OkCancel, Body::Form, Marks::None, Answer::Fields, Tail::Form, 9, false, false, false, false, RunForm},
  {Box::PasswordForm, "--passwordform", "TEXT HEIGHT WIDTH FORMHEIGHT [LABEL Y X ITEM Y X FLEN ILEN]...",       Buttons::OkCancel, Body::Form, Marks::None, Answer::Fields, Tail::Form, 8, false, true,  false, false, RunForm},
  {Box::InputMenu,    "--inputmenu",    "TEXT HEIGHT WIDTH MENUHEIGHT [TAG ITEM]...",                           Buttons::OkRenameCancel, Body::List, Marks::None, Answer::Current, Tail::Items, 2, false, false, false, false, RunInputMenu},
};
// clang-format on

constexpr bool InBoxOrder() {
  // The bound comes from the array's own size, so an added row is checked with no count to update.
  // The walk covers the rows, not Box: a kind added at the end of Box needs its row added with it.
  for (uint32_t i = 0; i < sizeof Rows / sizeof Rows[0]; ++i) {
    // Box::Message at index 0 must have the value 1, and Box::Input at index 3 the value 4. Were
    // the --infobox row taken out, Input would move to index 2 and its 4 be compared with 3.
    if (static_cast<uint32_t>(Rows[i].Kind) != i + 1) return false;
  }
  return true;
}
// Rows out of order stop the build. Without this, two swapped rows would still compile and RowOf
// would hand out the buttons, item words and runner of the wrong box.
static_assert(InBoxOrder(), "the rows follow Box, from the first after None");

}  // namespace

// Box::Message, value 1, reads index 0; Box::InputMenu, value 27, reads index 26, the last. A
// value of 0 would wrap in the unsigned subtraction to 4294967295, far outside the table, so the
// kind must be one that has a row.
const BoxRow& RowOf(Box kind) { return Rows[static_cast<uint32_t>(kind) - 1]; }

const BoxRow* FindBox(const char* option) {
  // The loop variable has to be a reference: its address is returned, and the address of a copy
  // would dangle once the loop ended. No two rows share an option, so the order of the search
  // doesn't affect the result.
  for (const BoxRow& row : Rows) {
    if (SameChars(row.Option, option)) return &row;
  }
  // Reached for an option that no row carries, so callers test the result before using it.
  return nullptr;
}

// With EndRow this gives a half-open range: step a pointer from here while it differs from EndRow.
const BoxRow* FirstRow() { return Rows; }
// One past the last row, to compare with and never to read through. It follows the array's size,
// so loops over the range take in a new row unchanged.
const BoxRow* EndRow() { return Rows + sizeof Rows / sizeof Rows[0]; }

}  // namespace twdialog
