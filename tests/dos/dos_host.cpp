// The conformance host on the DOS machine. The command tail names the run:
// "MAIN" or a fatal run, or "AFTER <run>" to dump what a fatal run left on
// the screen. Files go to the current folder through DOS; keys go into the
// BIOS keyboard buffer. After the main run, STATS.TXT tells how deep the
// stack went (from a pattern laid below it at the start) and how long the
// run took.
#include <platform/dos/dos.h>
#include <textwin/pc/pc.h>

#include <textwin/textwin.h>

#include "checks.h"
#include "dos_calls.h"
#include "harness.h"
#include "scenarios.h"

extern "C" char __bss_end[];

namespace textwin::conformance {

namespace {

constexpr uint8_t ListOfListsService = 0x52;
constexpr uint8_t StuffKeyService = 0x05;

// The PSP: the command tail's length and bytes, the environment's segment.
constexpr uint16_t CommandTailLength = 0x80;
constexpr uint16_t CommandTail = 0x81;
constexpr uint16_t EnvironmentSegment = 0x2C;

// A DOS memory block is preceded by a 16-byte arena header: 'M', or 'Z' for
// the last, the owner's PSP, the size in paragraphs.
constexpr char LastArena = 'Z';

// The free stack below the stack pointer, filled with a pattern; the
// lowest byte changed since tells how deep the stack went.
constexpr uint8_t StackPattern = 0x5A;
constexpr uint32_t StackMargin = 64;
void MarkStack() {
  uint32_t sp;
  asm volatile("movl %%esp, %0" : "=r"(sp));
  __builtin_memset(__bss_end, StackPattern, sp - StackMargin - Near(__bss_end));
}
uint16_t StackUsed() {
  const char* at = __bss_end;
  while (Near(at) < 0xFFFF && *at == StackPattern)
    ++at;
  return static_cast<uint16_t>(0x10000 - Near(at));
}

bool Same(const char* a, const char* b) {
  while (*a != '\0' && *a == *b)
    ++a, ++b;
  return *a == *b;
}

// A line of STATS.TXT: a label and a number in decimal.
void OutputNumberLine(const char* label, uint32_t value) {
  Text line(label);
  const Text number = IntToStr(static_cast<int16_t>(value > 32767 ? 32767 : value));
  for (uint8_t i = 1; i <= number.Length(); ++i)
    line.Append(number[i]);
  line.Append('\n');
  Output(reinterpret_cast<const char*>(line.Bytes()), line.Length());
}

// The command tail's words, upper case, at most two of eight characters.
struct Words {
  char first[9];
  char second[9];
};
Words ReadCommandTail() {
  Words words = {};
  const uint8_t length = pc::PeekByte(dos::ProgramSegment(), CommandTailLength);
  char* word = words.first;
  uint8_t n = 0;
  for (uint8_t i = 0; i < length; ++i) {
    char ch = static_cast<char>(pc::PeekByte(dos::ProgramSegment(), CommandTail + i));
    if (ch == ' ' || ch == '\t') {
      if (n > 0 && word == words.first) {
        word = words.second;
        n = 0;
      }
      continue;
    }
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    if (n < 8) word[n++] = ch;
  }
  return words;
}

}  // namespace

bool StuffKey(uint8_t ch, uint8_t scan) {
  dos::Registers r = {};
  r.Eax = StuffKeyService << 8;
  r.Ecx = static_cast<uint32_t>(scan << 8 | ch);
  r.Es = dos::ProgramSegment();
  dos::Interrupt<dos::KeyboardBios>(r);
  return (r.Eax & 0xFF) == 0;
}

// The blocks in DOS's arena chain that this program owns, apart from its own
// memory and its environment.
uint16_t LiveHeapBlocks() {
  dos::Registers r = DosCall(ListOfListsService);
  dos::Interrupt<dos::DosServices>(r);
  const pc::Segment lists = r.Es;
  const uint16_t at = r.Ebx & 0xFFFF;
  pc::Segment arena = pc::PeekWord(lists, at - 2);
  const pc::Segment self = dos::ProgramSegment();
  const pc::Segment environment = pc::PeekWord(self, EnvironmentSegment);
  uint16_t blocks = 0;
  for (;;) {
    const uint8_t kind = pc::PeekByte(arena, 0);
    const uint16_t owner = pc::PeekWord(arena, 1);
    const uint16_t paragraphs = pc::PeekWord(arena, 3);
    const pc::Segment block = arena + 1;
    if (owner == self && block != self && block != environment) ++blocks;
    if (kind == LastArena) break;
    arena = block + paragraphs;
  }
  return blocks;
}

bool SpeakerSounding() {
  uint8_t bits;
  asm volatile("inb $0x61, %0" : "=a"(bits));
  return (bits & 0x03) == 0x03;
}

}  // namespace textwin::conformance

int main() {
  using namespace textwin::conformance;
  MarkStack();
  const Words words = ReadCommandTail();
  if (Same(words.first, "AFTER")) {
    const Group* group = FindGroup(words.second);
    if (group == nullptr) return 1;
    WriteFatalAftermath(*group);
    return 0;
  }
  const Group* group = FindGroup(words.first);
  if (group == nullptr) return 1;
  const uint32_t start = textwin::ClockReading();
  const int code = RunGroup(*group);
  const uint32_t took = Since(start);
  if (OpenOutput("STATS.TXT")) {
    OutputNumberLine("stack bytes used by the main run: ", StackUsed());
    OutputNumberLine("hundredths of a second it took: ", took);
    CloseOutput();
  }
  return code;
}
