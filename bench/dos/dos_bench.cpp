// The DOS benchmark, DOSBENCH.COM: the toolkit's window work timed on the
// PC's own clock beside the plain floor of bench/dos/plain_dos.h, for
// bench/dos_compare, which runs it in DOSBox at a fixed number of cycles a
// millisecond. Each case runs from one timer tick for at least a given
// number of ticks (the BIOS count at 0040:006C, 18.2 a second) and writes
// a line to BENCH.TXT in the current folder:
//   <case> <kind> <ticks> <steps>
// after a line per case that says whether the plain steps leave the screen
// as the toolkit's do: check <case> same (or differs).
// OpenClose: the window (10,5)-(40,12) opened and closed; NineWindows: the
// nine-window scenario of bench/nine_windows.h without presenting. Kinds
// are textwin and plain.
//   DOSBENCH [ticks]        (default 40)
#include <platform/dos/dos.h>
#include <platform/dos/files.h>
#include <textwin/pc/pc.h>
#include <textwin/textwin.h>

#include "../nine_windows.h"
#include "plain_dos.h"

namespace {

using namespace textwin;

constexpr pc::Segment BiosData = 0x0040;
constexpr uint16_t TickCountOffset = 0x006C;  // low word of the ticks since midnight

constexpr uint16_t CommandTailLength = 0x80;
constexpr uint16_t CommandTail = 0x81;

constexpr uint16_t DefaultTicks = 40;
constexpr uint8_t WindowAttr = Cyan << 4 | Black;

uint16_t Ticks() { return pc::PeekWord(BiosData, TickCountOffset); }

uint16_t file;  // BENCH.TXT's handle

void Write(const char* bytes, uint16_t count) { dos::WriteHandle(file, bytes, count); }

void WriteText(const char* text) { dos::WriteText(file, text); }

void WriteNumber(uint32_t value) {
  char digits[10];
  uint16_t count = 0;
  do {
    digits[sizeof digits - 1 - count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  Write(digits + sizeof digits - count, count);
}

uint16_t TicksWanted() {
  uint16_t ticks = 0;
  const uint8_t length = pc::PeekByte(dos::ProgramSegment(), CommandTailLength);
  for (uint8_t i = 0; i < length; ++i) {
    const uint8_t ch = pc::PeekByte(dos::ProgramSegment(), CommandTail + i);
    if (ch >= '0' && ch <= '9') ticks = static_cast<uint16_t>(ticks * 10 + (ch - '0'));
  }
  return ticks > 0 ? ticks : DefaultTicks;
}

// Runs `step` in batches of `batch` from the start of a tick until `ticks`
// have passed, and writes the line of the case.
void Time(const char* name, const char* kind, uint16_t ticks, uint16_t batch, void (*step)()) {
  const uint16_t before = Ticks();
  while (Ticks() == before) {
  }
  const uint16_t start = Ticks();
  uint32_t steps = 0;
  uint16_t elapsed = 0;
  while (elapsed < ticks) {
    for (uint16_t i = 0; i < batch; ++i)
      step();
    steps += batch;
    elapsed = static_cast<uint16_t>(Ticks() - start);
  }
  WriteText(name);
  WriteText(" ");
  WriteText(kind);
  WriteText(" ");
  WriteNumber(elapsed);
  WriteText(" ");
  WriteNumber(steps);
  WriteText("\r\n");
}

// --- The cases ---

constexpr uint8_t OneLeft = 10, OneTop = 5, OneRight = 40, OneBottom = 12;

void OneTextwin() {
  OpenWindow(OneLeft, OneTop, OneRight, OneBottom, Black, Cyan);
  CloseWindow();
}

uint16_t oneSaved[plain_dos::SavedCells(OneRight - OneLeft + 1, OneBottom - OneTop + 1)];
const plain_dos::Window one = {OneLeft, OneTop, OneRight, OneBottom, WindowAttr, oneSaved};

void NineTextwin() {
  nine_windows::OpenAll();
  nine_windows::CloseAll();
}

using nine_windows::Windows;
uint16_t nineSaved[Windows][plain_dos::SavedCells(nine_windows::Width, nine_windows::Height)];
plain_dos::Window nine[Windows];
char lines[Windows][40];

void SetUpNine() {
  static const char Line[] = "Window 1: a line of text in it.";
  for (int k = 0; k < Windows; ++k) {
    const uint8_t left = nine_windows::LeftOf(k), top = nine_windows::TopOf(k);
    nine[k] = {left,
               top,
               static_cast<uint8_t>(left + nine_windows::Width - 1),
               static_cast<uint8_t>(top + nine_windows::Height - 1),
               WindowAttr,
               nineSaved[k]};
    for (uint16_t i = 0; i < sizeof Line; ++i)
      lines[k][i] = Line[i];
    lines[k][7] = static_cast<char>('1' + k);
  }
}

// --- The plain floor checked against the toolkit ---

constexpr uint16_t ScreenCells = ScreenColumns * 25;
uint16_t painted[ScreenCells], opened[ScreenCells];

void Snapshot(uint16_t* cells) { pc::PeekWords(VideoSegment(), 0, cells, ScreenCells); }

bool Shows(const uint16_t* cells) {
  for (uint16_t i = 0; i < ScreenCells; ++i) {
    if (pc::PeekWord(VideoSegment(), static_cast<uint16_t>(2 * i)) != cells[i]) return false;
  }
  return true;
}

// Whether the plain steps leave the screen as the toolkit's do, with the
// windows open and once they are closed: a line "check <case> same" or
// "check <case> differs".
void Check(const char* name, void (*openTextwin)(), void (*closeTextwin)(), void (*openPlain)(),
           void (*closePlain)()) {
  Snapshot(painted);
  openTextwin();
  Snapshot(opened);
  closeTextwin();
  openPlain();
  bool same = Shows(opened);
  closePlain();
  same = same && Shows(painted);
  WriteText("check ");
  WriteText(name);
  WriteText(same ? " same\r\n" : " differs\r\n");
}

void OpenOneTextwin() { OpenWindow(OneLeft, OneTop, OneRight, OneBottom, Black, Cyan); }
void CloseOneTextwin() { CloseWindow(); }
void OpenOnePlain() { plain_dos::Open(VideoSegment(), one, nullptr, ""); }
void CloseOnePlain() { plain_dos::Close(VideoSegment(), one, nullptr); }
void OpenNinePlain() {
  for (int k = 0; k < Windows; ++k)
    plain_dos::Open(VideoSegment(), nine[k], k > 0 ? &nine[k - 1] : nullptr, lines[k]);
}
void CloseNinePlain() {
  for (int k = Windows - 1; k >= 0; --k)
    plain_dos::Close(VideoSegment(), nine[k], k > 0 ? &nine[k - 1] : nullptr);
}

}  // namespace

int main() {
  const uint16_t ticks = TicksWanted();
  const int created = dos::CreateHandle("BENCH.TXT");
  if (created < 0) return 2;
  file = static_cast<uint16_t>(created);
  InitScreen();
  nine_windows::PaintScreen();
  SetUpNine();
  Check("OpenClose", OpenOneTextwin, CloseOneTextwin, OpenOnePlain, CloseOnePlain);
  Check("NineWindows", nine_windows::OpenAll, nine_windows::CloseAll, OpenNinePlain,
        CloseNinePlain);
  Time("OpenClose", "textwin", ticks, 8, OneTextwin);
  Time("OpenClose", "plain", ticks, 8, [] {
    OpenOnePlain();
    CloseOnePlain();
  });
  Time("NineWindows", "textwin", ticks, 1, NineTextwin);
  Time("NineWindows", "plain", ticks, 1, [] {
    OpenNinePlain();
    CloseNinePlain();
  });
  dos::CloseHandle(file);
  RestoreScreen();
  return 0;
}
