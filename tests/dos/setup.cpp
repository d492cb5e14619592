// SETUP.COM: brings the DOS screen to the state a fresh emulated PC has,
// before each run of the conformance host: with "50" on the command line the
// 8x8 font first (50 rows on VGA), then every cell a blank in attribute 07h,
// the cursor top-left and in the shape a mode set gives it, visible: the run
// before may have left it hidden. In mode 7 that is scan lines 11 to 12, as
// the monochrome BIOS sets them (DOSBox sets 6 to 7 in every text mode).
// It leaves its memory dirty, as any program may: the free part of its
// segment is filled with E5h, so that a program loaded there after it finds
// no zeros in its .bss unless its own startup clears it.
#include <platform/dos/dos.h>
#include <textwin/pc/pc.h>

extern "C" char __bss_end[];

namespace {

using textwin::dos::Interrupt;
using textwin::dos::Registers;
using textwin::dos::VideoBios;

constexpr uint32_t LoadFont8x8 = 0x1112;  // and set the rows to fit
constexpr uint32_t ClearWindow = 0x0600;  // scroll up with a count of 0
constexpr uint32_t SetCursor = 0x0200;
constexpr uint32_t SetCursorShape = 0x0100;
constexpr uint32_t ColourCursorShape = 0x0607;
constexpr uint32_t MonoCursorShape = 0x0B0C;
constexpr uint8_t BlankAttr = 0x07;
constexpr uint8_t DirtyByte = 0xE5;
constexpr uint32_t StackMargin = 256;

void Video(uint32_t ax, uint32_t bx, uint32_t cx, uint32_t dx) {
  Registers r = {};
  r.Eax = ax;
  r.Ebx = bx;
  r.Ecx = cx;
  r.Edx = dx;
  r.Es = textwin::dos::ProgramSegment();
  Interrupt<VideoBios>(r);
}

bool AskedFor50Rows() {
  const textwin::pc::Segment psp = textwin::dos::ProgramSegment();
  const uint8_t length = textwin::pc::PeekByte(psp, 0x80);
  for (uint8_t i = 0; i + 1 < length; ++i) {
    if (textwin::pc::PeekByte(psp, 0x81 + i) == '5' &&
        textwin::pc::PeekByte(psp, 0x82 + i) == '0') {
      return true;
    }
  }
  return false;
}

}  // namespace

int main() {
  if (AskedFor50Rows()) Video(LoadFont8x8, 0, 0, 0);
  const uint8_t lastRow = textwin::pc::TextRows() - 1;
  Video(ClearWindow, BlankAttr << 8, 0, static_cast<uint32_t>(lastRow << 8 | 79));
  Video(SetCursor, 0, 0, 0);
  const bool mono = textwin::pc::ReadVideoMode() == textwin::pc::MonoVideoMode;
  Video(SetCursorShape, 0, mono ? MonoCursorShape : ColourCursorShape, 0);

  uint32_t sp;
  asm volatile("movl %%esp, %0" : "=r"(sp));
  __builtin_memset(__bss_end, DirtyByte, sp - StackMargin - reinterpret_cast<uintptr_t>(__bss_end));
  return 0;
}
