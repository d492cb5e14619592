// Program start of a DOS .COM: DOS loads the file at offset 100h of a
// segment that holds the PSP, code, data and stack alike (CS = DS = ES = SS)
// and jumps to its first byte, the entry below, which the linker script puts
// first. The entry clears what DOS leaves undefined, then the program starts
// in this order: its memory block shrunk to the one segment, so that DOS can
// hand out the rest as heap blocks; .bss zeroed, since the memory holds
// whatever the program before left there; the global constructors; the
// toolkit's program start; main; and DOS exit with main's result.
#include <cstdint>

#include <textwin/pc/pc.h>
#include <textwin/start.h>

#include "dos.h"

extern "C" {
// Set by the linker script.
extern char __bss_start[];
extern char __bss_end[];
extern void (*__init_array_start[])();
extern void (*__init_array_end[])();

void textwin_dos_start();
[[noreturn]] void textwin_dos_exit(int code);
}

// DOS leaves the upper half of ESP undefined, and g++ addresses the stack
// through ESP. g++ returns with a 32-bit ret, so calls into its code are
// 32-bit too; with -mregparm=3 main's result in EAX is already the first
// argument of the exit.
asm(".section .entry, \"ax\"\n"
    ".globl _start\n"
    "_start:\n"
    "  cld\n"
    "  movzwl %sp, %esp\n"
    "  calll textwin_dos_start\n"
    "  calll main\n"
    "  calll textwin_dos_exit\n"
    ".previous\n");

namespace {

constexpr uint8_t ResizeBlockService = 0x4A;
constexpr uint32_t SegmentParagraphs = 0x1000;  // 64 KiB

void ShrinkToOneSegment() {
  textwin::dos::Registers r = {};
  r.Eax = ResizeBlockService << 8;
  r.Ebx = SegmentParagraphs;
  r.Es = textwin::dos::ProgramSegment();
  textwin::dos::Interrupt<textwin::dos::DosServices>(r);
}

}  // namespace

extern "C" void textwin_dos_start() {
  ShrinkToOneSegment();
  __builtin_memset(__bss_start, 0, __bss_end - __bss_start);
  for (void (**constructor)() = __init_array_start; constructor != __init_array_end;
       ++constructor) {
    (*constructor)();
  }
  textwin::ProgramStart();
}

extern "C" void textwin_dos_exit(int code) { textwin::pc::Exit(static_cast<uint8_t>(code)); }
