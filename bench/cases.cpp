#include "cases.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <platform/emulated/emulated_pc.h>
#include <textwin/textwin.h>

#include "nine_windows.h"
#include "plain_screen.h"

namespace cases {

namespace {

using namespace textwin;

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "benchmark case went wrong: %s\n", what);
    std::abort();
  }
}

// Keeps the compiler from dropping stores to memory nobody reads.
void Clobber() { asm volatile("" : : : "memory"); }

// --- The state the cases work on ---

void StartMachine() {
  emulated::PowerOn(3, 25);
  InitScreen();
  nine_windows::PaintScreen();
}

void NoLiveBlock() { Check(emulated::LiveBlocks() == 0, "a heap block left live"); }

plain::Screen screen;

// The plain screen painted as the machine's.
void StartPlain() {
  StartMachine();
  for (int row = 1; row <= plain::Rows; ++row) {
    for (int column = 1; column <= plain::Columns; ++column) {
      screen.cells[row - 1][column - 1] =
          static_cast<uint16_t>(emulated::AttrAt(column, row) << 8 | emulated::CharAt(column, row));
    }
  }
}

constexpr uint8_t WindowAttr = Cyan << 4 | Black;

void Nothing() {}

// --- One window (10, 5)-(40, 12), opened and closed ---

constexpr plain::Rect OneBox = {10, 5, 40, 12};
plain::Window one;

void OneTextwin() {
  OpenWindow(OneBox.left, OneBox.top, OneBox.right, OneBox.bottom, Black, Cyan);
  CloseWindow();
}

void OneSetUp() {
  StartPlain();
  one = plain::MakeWindow(OneBox, WindowAttr);
}

void OneMemcpy() {
  plain::SaveRows(screen, one.area, one.saved.data());
  Clobber();
  plain::RestoreRows(screen, one.area, one.saved.data());
  Clobber();
}

void OnePlain() {
  plain::Open(screen, one, nullptr, "");
  Clobber();
  plain::Close(screen, one, nullptr);
  Clobber();
}

// --- Nine windows opened, a line written in each, closed in reverse ---

std::vector<plain::Window> nine;
char lines[nine_windows::Windows][40];

void NineTextwin() {
  nine_windows::OpenAll();
  nine_windows::CloseAll();
}

void NineSetUp() {
  StartPlain();
  nine.clear();
  for (int k = 0; k < nine_windows::Windows; ++k) {
    const int left = nine_windows::LeftOf(k), top = nine_windows::TopOf(k);
    nine.push_back(plain::MakeWindow(
        {left, top, left + nine_windows::Width - 1, top + nine_windows::Height - 1}, WindowAttr));
    std::snprintf(lines[k], sizeof lines[k], "Window %d: a line of text in it.", k + 1);
  }
}

void NineMemcpy() {
  for (plain::Window& window : nine)
    plain::SaveRows(screen, window.area, window.saved.data());
  Clobber();
  for (int k = nine_windows::Windows - 1; k >= 0; --k)
    plain::RestoreRows(screen, nine[k].area, nine[k].saved.data());
  Clobber();
}

void NinePlain() {
  for (int k = 0; k < nine_windows::Windows; ++k)
    plain::Open(screen, nine[k], k > 0 ? &nine[k - 1] : nullptr, lines[k]);
  Clobber();
  for (int k = nine_windows::Windows - 1; k >= 0; --k)
    plain::Close(screen, nine[k], k > 0 ? &nine[k - 1] : nullptr);
  Clobber();
}

// --- The whole screen saved and restored ---

constexpr plain::Rect WholeScreen = {1, 1, 80, 25};
uint16_t wholeSaved[plain::Rows * plain::Columns];
static_assert(sizeof wholeSaved == sizeof plain::Screen::cells);

void WholeTextwin() {
  SaveArea(WholeScreen.left, WholeScreen.top, WholeScreen.right, WholeScreen.bottom);
  RestoreArea();
}

// The whole screen is one block of cells: one memcpy each way.
void WholeMemcpy() {
  std::memcpy(wholeSaved, screen.cells, sizeof wholeSaved);
  Clobber();
  std::memcpy(screen.cells, wholeSaved, sizeof wholeSaved);
  Clobber();
}

// --- A burst of keys into one empty field ---

// Typed, moved over by words and characters, deleted both ways; no beeps.
// Keys as the BIOS gives them: a character, or 0 and a scan code.
std::vector<uint8_t> burst;
// The same keys as the keyboard queues them, typed ahead in one go.
std::vector<uint16_t> keystrokes;
// What the burst leaves in the field.
constexpr const char* Edited = "the quick ver-y rown cat";

void MakeBurst() {
  burst.clear();
  const auto type = [](const char* chars) {
    for (; *chars != '\0'; ++chars)
      burst.push_back(static_cast<uint8_t>(*chars));
  };
  const auto extended = [](uint8_t scan, int times = 1) {
    for (int i = 0; i < times; ++i) {
      burst.push_back(ExtendedKey);
      burst.push_back(scan);
    }
  };
  type("the quick brown fox");
  extended(HomeScan);
  extended(CtrlRightScan, 2);
  type("very ");
  extended(EndScan);
  for (int i = 0; i < 4; ++i)
    burst.push_back(BackspaceKey);
  type(" cat");
  extended(CtrlLeftScan, 2);
  extended(DeleteScan);
  extended(LeftScan, 3);
  extended(RightScan);
  type("-");
  burst.push_back(EnterKey);
  keystrokes.clear();
  for (size_t i = 0; i < burst.size(); ++i) {
    const bool extendedKey = burst[i] == ExtendedKey;
    keystrokes.push_back(extendedKey ? static_cast<uint16_t>(burst[++i] << 8) : burst[i]);
  }
}

constexpr int16_t FieldWidth = 30;
constexpr uint8_t FieldColumn = 2, FieldRow = 2;
constexpr plain::Rect FieldBox = {10, 5, 50, 12};

Text field;
uint8_t fieldKey;
size_t fieldLength;
uint8_t fieldText[FieldWidth];
unsigned edits;

void OpenFieldWindow() {
  OpenWindow(FieldBox.left, FieldBox.top, FieldBox.right, FieldBox.bottom, Black, Cyan);
}

void EditSetUp() {
  StartMachine();
  OpenFieldWindow();
  MakeBurst();
}

void EditTextwin() {
  emulated::PushKeystrokes(keystrokes.data(), keystrokes.size());
  field.Clear();
  EditLine(FieldColumn, FieldRow, field, FieldWidth, 0, fieldKey);
  // The keyboard logs every key taken; a fresh machine now and then keeps
  // the log within the room it has from the start, so that it never moves.
  // Rare enough to vanish in the time of a step.
  if (++edits % 1024 == 0) {
    StartMachine();
    OpenFieldWindow();
  }
}

void EditTextwinCheck() {
  Check(fieldKey == EnterKey && field == Edited, "the burst edits the field otherwise");
}

void EditPlainSetUp() {
  StartPlain();
  MakeBurst();
}

void EditPlain() {
  // The field's screen position: inside the box, a blank column, then the
  // text area's column and row.
  fieldLength = plain::EditField(screen, FieldBox.left + 1 + FieldColumn, FieldBox.top + FieldRow,
                                 FieldWidth, burst.data(), burst.size(), fieldText);
  Clobber();
}

void EditPlainCheck() {
  Check(fieldLength == std::strlen(Edited) && std::memcmp(fieldText, Edited, fieldLength) == 0,
        "the plain field edits otherwise");
}

}  // namespace

const std::vector<Case>& All() {
  static const std::vector<Case> all = {
      {"OpenClose", "textwin", StartMachine, OneTextwin, NoLiveBlock},
      {"OpenClose", "memcpy", OneSetUp, OneMemcpy, Nothing},
      {"OpenClose", "plain", OneSetUp, OnePlain, Nothing},
      {"NineWindows", "textwin", StartMachine, NineTextwin, NoLiveBlock},
      {"NineWindows", "memcpy", NineSetUp, NineMemcpy, Nothing},
      {"NineWindows", "plain", NineSetUp, NinePlain, Nothing},
      {"SaveRestore", "textwin", StartMachine, WholeTextwin, NoLiveBlock},
      {"SaveRestore", "memcpy", StartPlain, WholeMemcpy, Nothing},
      {"EditLine", "textwin", EditSetUp, EditTextwin, EditTextwinCheck},
      {"EditLine", "plain", EditPlainSetUp, EditPlain, EditPlainCheck},
  };
  return all;
}

}  // namespace cases
