// Program start of a DOS program, in either memory model. In the tiny model
// (com.ld) DOS loads the .COM at offset 100h of a segment that holds the
// PSP, code, data and stack alike (CS = DS = ES = SS) and jumps to its first
// byte, the entry below, which the linker script puts first. In the small
// model (small.ld) the code is at the same place, and the MZ header has DOS
// set SS:SP in the data segment, from which the entry takes DS and ES.
// Either entry clears what DOS leaves undefined, then the program starts in
// this order: its memory block shrunk to what the model needs (the one
// segment; the code's and the data's), so that DOS can hand out the rest as
// heap blocks; .bss zeroed, since the memory holds whatever the program
// before left there; the global constructors; the toolkit's program start;
// main; and DOS exit with main's result. Each linker script keeps its own
// entry; the other is dropped with what only it calls.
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
// The small model's memory block: the code's segment and the data's, in
// paragraphs from the PSP.
extern char __program_paragraphs[];

void textwin_dos_start();
void textwin_dos_small_start();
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

// DOS sets CS to the PSP's segment and SS:SP to the data segment's top, as
// the header says; ESP's upper half is left undefined as ever.
asm(".section .text.small_entry, \"ax\"\n"
    ".globl _start_small\n"
    "_start_small:\n"
    "  cld\n"
    "  movzwl %sp, %esp\n"
    "  movw %ss, %ax\n"
    "  movw %ax, %ds\n"
    "  movw %ax, %es\n"
    "  calll textwin_dos_small_start\n"
    "  calll main\n"
    "  calll textwin_dos_exit\n"
    ".previous\n");

namespace {

constexpr uint8_t ResizeBlockService = 0x4A;
constexpr uint32_t SegmentParagraphs = 0x1000;  // 64 KiB

[[gnu::always_inline]] inline void ShrinkTo(uint32_t paragraphs) {
  textwin::dos::Registers r = {};
  r.Eax = ResizeBlockService << 8;
  r.Ebx = paragraphs;
  r.Es = textwin::dos::ProgramSegment();
  textwin::dos::Interrupt<textwin::dos::DosServices>(r);
}

// What follows the memory block's shrinking, the same in both models.
[[gnu::always_inline]] inline void StartProgram() {
  __builtin_memset(__bss_start, 0, __bss_end - __bss_start);
  for (void (**constructor)() = __init_array_start; constructor != __init_array_end;
       ++constructor) {
    (*constructor)();
  }
  textwin::ProgramStart();
}

}  // namespace

extern "C" void textwin_dos_start() {
  ShrinkTo(SegmentParagraphs);
  StartProgram();
}

extern "C" void textwin_dos_small_start() {
  ShrinkTo(reinterpret_cast<uintptr_t>(__program_paragraphs));
  StartProgram();
}

extern "C" void textwin_dos_exit(int code) { textwin::pc::Exit(static_cast<uint8_t>(code)); }
