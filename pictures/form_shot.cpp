// FORMSHOT.COM: the form example run as FORM.COM runs it, on DOS, with a
// dump of the screen written to SCREEN.DMP while the answers are shown (the
// layout of screen_shot.h), so that the screen the program really had can be
// drawn. Keys come typed ahead, as for FORM.COM. Exit code 0 when the form
// was completed, 1 when it was cancelled, 2 when the dump failed.
#include <platform/dos/dos.h>
#include <textwin/pc/pc.h>
#include <textwin/textwin.h>

#include "../examples/form.h"

namespace {

using textwin::dos::DosServices;
using textwin::dos::Interrupt;
using textwin::dos::Registers;

constexpr uint8_t CreateService = 0x3C;
constexpr uint8_t CloseService = 0x3E;
constexpr uint8_t WriteService = 0x40;
constexpr uint16_t CellsInARow = textwin::ScreenColumns;

Registers DosCall(uint8_t service) {
  Registers r = {};
  r.Eax = static_cast<uint32_t>(service << 8);
  r.Es = textwin::dos::ProgramSegment();
  return r;
}

// Near pointers are offsets in the program's segment, which is DS.
uint32_t Near(const void* pointer) { return reinterpret_cast<uintptr_t>(pointer); }

bool Write(uint16_t file, const void* bytes, uint16_t count) {
  Registers r = DosCall(WriteService);
  r.Ebx = file;
  r.Ecx = count;
  r.Edx = Near(bytes);
  Interrupt<DosServices>(r);
  return (r.Flags & textwin::dos::CarryFlag) == 0 && (r.Eax & 0xFFFF) == count;
}

bool DumpScreen(const char* name) {
  Registers r = DosCall(CreateService);
  r.Edx = Near(name);
  Interrupt<DosServices>(r);
  if (r.Flags & textwin::dos::CarryFlag) return false;
  const uint16_t file = r.Eax & 0xFFFF;

  const uint8_t mode = textwin::pc::ReadVideoMode();
  const uint8_t rows = textwin::pc::TextRows();
  const textwin::pc::CursorState cursor = textwin::pc::ReadCursor();
  const uint8_t header[] = {mode,          rows, cursor.Row, cursor.Column, cursor.StartLine,
                            cursor.EndLine};
  bool written = Write(file, header, sizeof header);
  const textwin::pc::Segment screen = mode == textwin::pc::MonoVideoMode
                                          ? textwin::pc::MonoVideoSegment
                                          : textwin::pc::ColourVideoSegment;
  for (uint8_t row = 1; row <= rows && written; ++row) {
    uint16_t cells[CellsInARow];
    textwin::pc::PeekWords(screen, textwin::CellOffset(1, row), cells, CellsInARow);
    written = Write(file, cells, sizeof cells);
  }
  r = DosCall(CloseService);
  r.Ebx = file;
  Interrupt<DosServices>(r);
  return written;
}

}  // namespace

int main() {
  textwin::InitScreen();
  form::Answers answers;
  const bool completed = form::EditAnswers(answers);
  form::ShowAnswers(answers, completed);
  const bool dumped = DumpScreen("SCREEN.DMP");
  form::WaitForKey();
  textwin::RestoreScreen();
  if (!dumped) return 2;
  return completed ? 0 : 1;
}
