// Real-mode DOS services for the DOS machine and the DOS-only test hosts:
// software interrupts with a full register set, and the program's own
// segment. The code runs in the tiny model (CS = DS = ES = SS) or the small
// one (code in CS, the PSP's; data and stack in DS = ES = SS), every near
// pointer below 64 KiB, with 32-bit registers, which g++ -m16 emits.
// BIOS and DOS may change any general register and ES (int 10h 1130h
// returns ES:BP, int 21h 52h ES:BX), and some BIOSes change BP; g++ assumes
// ES equals DS for its string moves, so every call puts back DS, ES and EBP.
#pragma once

#include <cstddef>
#include <cstdint>

namespace textwin::dos {

// The registers going into an interrupt and coming out of it. Only the low
// halves mean anything to BIOS and DOS; Es is an input and an output.
struct Registers {
  uint32_t Eax;
  uint32_t Ebx;
  uint32_t Ecx;
  uint32_t Edx;
  uint32_t Esi;
  uint32_t Edi;
  uint16_t Es;
  uint16_t Flags;  // out: the flags the service returned
};

static_assert(offsetof(Registers, Es) == 24 && offsetof(Registers, Flags) == 26,
              "Interrupt() addresses the registers by these offsets");

constexpr uint16_t CarryFlag = 0x0001;

// Raises software interrupt `Number` with `r`, then stores what came back
// in `r`. The offsets below are those of Registers.
template <uint8_t Number>
inline void Interrupt(Registers& r) {
  Registers* block = &r;
  asm volatile(
      "pushl %%ebp\n\t"
      "pushw %%ds\n\t"
      "pushw %%es\n\t"
      "pushl %%eax\n\t"
      "movw 24(%%eax), %%es\n\t"
      "movl 4(%%eax), %%ebx\n\t"
      "movl 8(%%eax), %%ecx\n\t"
      "movl 12(%%eax), %%edx\n\t"
      "movl 16(%%eax), %%esi\n\t"
      "movl 20(%%eax), %%edi\n\t"
      "movl (%%eax), %%eax\n\t"
      "int %[number]\n\t"
      // The flags first, before anything can change them.
      "pushfl\n\t"
      "xchgl %%eax, 4(%%esp)\n\t"
      "movl %%ebx, 4(%%eax)\n\t"
      "movl %%ecx, 8(%%eax)\n\t"
      "movl %%edx, 12(%%eax)\n\t"
      "movl %%esi, 16(%%eax)\n\t"
      "movl %%edi, 20(%%eax)\n\t"
      "movw %%es, 24(%%eax)\n\t"
      "popl %%ebx\n\t"
      "movw %%bx, 26(%%eax)\n\t"
      "popl %%ebx\n\t"
      "movl %%ebx, (%%eax)\n\t"
      "popw %%es\n\t"
      "popw %%ds\n\t"
      "popl %%ebp"
      : "+a"(block)
      : [number] "i"(Number)
      : "ebx", "ecx", "edx", "esi", "edi", "cc", "memory");
}

// Interrupt numbers.
constexpr uint8_t VideoBios = 0x10;
constexpr uint8_t KeyboardBios = 0x16;
constexpr uint8_t DosServices = 0x21;

// The segment the program was loaded at: its PSP and its code, and in the
// tiny model also its data and stack.
inline uint16_t ProgramSegment() {
  uint16_t segment;
  asm("movw %%cs, %0" : "=r"(segment));
  return segment;
}

// In the small model (small.ld) only: the data segment's room between the
// program's data and its stack, for it to use as it likes. Not zeroed.
struct Room {
  uint8_t* Start;
  uint32_t Size;
};
extern "C" uint8_t __free_start[];
extern "C" uint8_t __free_end[];
inline Room FreeRoom() { return {__free_start, static_cast<uint32_t>(__free_end - __free_start)}; }

}  // namespace textwin::dos
