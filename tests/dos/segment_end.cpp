// SEGEND.COM: the DOS machine's fills and copies checked across the end of
// a segment, where offsets wrap to 0 as the seam promises. The screen cannot
// show it (at B800:FFFF a VGA has no RAM to read back), so the checks run
// in memory of the program's own: a DOS block of more than 64 KiB, seen
// through its first segment S, so that RAM lies both at S:0000, where a
// wrapped run goes on, and past S:FFFF, where a run that does not wrap would
// go. Each check writes a line to SEGEND.TXT; the exit code is 0 when all
// pass, 1 when any fails, 2 when the block cannot be had.
#include <textwin/pc/pc.h>

#include "dos_calls.h"
#include "harness.h"

namespace textwin::conformance {

namespace {

constexpr uint8_t AllocateService = 0x48;
constexpr uint8_t FreeService = 0x49;
constexpr uint16_t WindowParagraphs = 0x1000;  // S:0000 to S:FFFF
constexpr uint16_t BeyondParagraphs = 0x0040;  // past S:FFFF: 1 KiB
constexpr uint16_t Watched = 0x100;            // bytes watched at each end and beyond
constexpr uint8_t Cleared = 0x00;
constexpr uint16_t FillValue = 0x1234;
constexpr uint8_t FillBytes[2] = {0x34, 0x12};  // FillValue as it lies in memory

using pc::Segment;

Segment window;  // S
Segment Beyond() { return static_cast<Segment>(window + WindowParagraphs); }

// The bytes a check looks at: the last and first of the window, and the
// first beyond it, as the plain byte pokes (which wrap) see them.
struct Memory {
  uint8_t end[Watched];     // S:FF00 to S:FFFF
  uint8_t start[Watched];   // S:0000 to S:00FF
  uint8_t beyond[Watched];  // what follows S:FFFF
};

void Read(Memory& m) {
  for (uint16_t i = 0; i < Watched; ++i) {
    m.end[i] = pc::PeekByte(window, static_cast<uint16_t>(0x10000 - Watched + i));
    m.start[i] = pc::PeekByte(window, i);
    m.beyond[i] = pc::PeekByte(Beyond(), i);
  }
}

void Clear() {
  for (uint16_t i = 0; i < Watched; ++i) {
    pc::PokeByte(window, static_cast<uint16_t>(0x10000 - Watched + i), Cleared);
    pc::PokeByte(window, i, Cleared);
    pc::PokeByte(Beyond(), i, Cleared);
  }
}

// What a run of bytes at `offset` of the window must leave, written a byte
// at a time into the expected picture.
void Expect(Memory& m, uint16_t offset, const uint8_t* bytes, uint16_t count) {
  for (uint16_t i = 0; i < count; ++i, ++offset) {
    if (offset >= 0x10000 - Watched) m.end[offset - (0x10000 - Watched)] = bytes[i];
    if (offset < Watched) m.start[offset] = bytes[i];
  }
}

bool Same(const Memory& a, const Memory& b) {
  for (uint16_t i = 0; i < Watched; ++i) {
    if (a.end[i] != b.end[i] || a.start[i] != b.start[i] || a.beyond[i] != b.beyond[i]) {
      return false;
    }
  }
  return true;
}

void Line(const char* text) {
  uint16_t n = 0;
  while (text[n] != '\0')
    ++n;
  Output(text, n);
  Output("\r\n", 2);
}

uint8_t source[64];  // near memory, a pattern to copy from
uint16_t words[32];

// --- The checks: each runs one operation and says where its bytes go ---

void FillAcross(Memory& m) {
  pc::FillWords(window, 0xFFF0, FillValue, 16);
  for (uint16_t i = 0; i < 16; ++i)
    Expect(m, static_cast<uint16_t>(0xFFF0 + 2 * i), FillBytes, 2);  // 34h 12h
}

void FillToTheEnd(Memory& m) {
  pc::FillWords(window, 0xFFE0, FillValue, 16);
  for (uint16_t i = 0; i < 16; ++i)
    Expect(m, static_cast<uint16_t>(0xFFE0 + 2 * i), FillBytes, 2);
}

void FillRowsAcross(Memory& m) {
  pc::FillWordRows(window, 0xFF80, FillValue, 32, 3, 0x30);  // the third row wraps
  for (uint16_t row = 0; row < 3; ++row) {
    for (uint16_t i = 0; i < 32; ++i)
      Expect(m, static_cast<uint16_t>(0xFF80 + row * 0x30 + 2 * i), FillBytes, 2);
  }
}

void PokeWordsAcross(Memory& m) {
  pc::PokeWords(window, 0xFFF8, words, 16);
  Expect(m, 0xFFF8, reinterpret_cast<const uint8_t*>(words), 32);
}

void CopyInAcross(Memory& m) {
  for (uint16_t i = 0; i < 48; ++i)
    pc::PokeByte(Beyond(), static_cast<uint16_t>(0x200 + i), source[i]);
  pc::CopyFar(window, 0xFFF0, Beyond(), 0x200, 48);
  Expect(m, 0xFFF0, source, 48);
}

void CopyRowsAcross(Memory& m) {
  for (uint16_t i = 0; i < 48; ++i)
    pc::PokeByte(Beyond(), static_cast<uint16_t>(0x200 + i), source[i]);
  pc::CopyFarRows(window, 0xFFE8, 0x0C, Beyond(), 0x200, 16, 16, 3);  // the second row wraps
  for (uint16_t row = 0; row < 3; ++row)
    Expect(m, static_cast<uint16_t>(0xFFE8 + row * 0x0C), source + row * 16, 16);
}

void CopyOutAcross(Memory& m) {
  // From S:FFF0 on, wrapping, into S:0040: the bytes from S:0000 come
  // from the same run's own start, as a copy through a buffer gives them.
  for (uint16_t i = 0; i < 16; ++i)
    pc::PokeByte(window, static_cast<uint16_t>(0xFFF0 + i), source[i]);
  for (uint16_t i = 0; i < 16; ++i)
    pc::PokeByte(window, i, source[16 + i]);
  Read(m);
  pc::CopyFar(window, 0x0040, window, 0xFFF0, 32);
  Expect(m, 0x0040, source, 32);
}

void PeekWordsAcross(Memory& m) {
  for (uint16_t i = 0; i < 32; ++i)
    pc::PokeByte(window, static_cast<uint16_t>(0xFFF0 + i), source[i]);
  Read(m);
  uint16_t read[16] = {};
  pc::PeekWords(window, 0xFFF0, read, 16);
  // The words read go to the start of the window, where they are seen.
  for (uint16_t i = 0; i < 32; ++i)
    pc::PokeByte(window, static_cast<uint16_t>(0x80 + i), reinterpret_cast<uint8_t*>(read)[i]);
  Expect(m, 0x80, source, 32);
}

void ApartAcross(Memory& m) {
  pc::FillWordsApart(window, 0xFFFC, FillValue, 3, 2);
  pc::FillBytesApart(window, 0xFFF9, 0x56, 2, 7);
  pc::PokeWord(window, 0xFFFF, 0x789A);
  const uint8_t byte[1] = {0x56}, word[2] = {0x9A, 0x78};
  const uint16_t fills[] = {0xFFFC, 0xFFFE, 0x0000};
  for (uint16_t offset : fills)
    Expect(m, offset, FillBytes, 2);
  Expect(m, 0xFFF9, byte, 1);
  Expect(m, 0x0000, byte, 1);
  Expect(m, 0xFFFF, word, 2);
}

struct Check {
  const char* name;
  void (*run)(Memory& expected);
} checks[] = {
    {"FillWords across FFFFh wraps to offset 0", FillAcross},
    {"FillWords up to FFFFh stops there", FillToTheEnd},
    {"FillWordRows: a row across FFFFh wraps", FillRowsAcross},
    {"PokeWords across FFFFh wraps", PokeWordsAcross},
    {"CopyFar into the segment's end wraps", CopyInAcross},
    {"CopyFarRows into the segment's end wraps", CopyRowsAcross},
    {"CopyFar out of the segment's end wraps", CopyOutAcross},
    {"PeekWords across FFFFh wraps", PeekWordsAcross},
    {"FillWordsApart, FillBytesApart, PokeWord at the end wrap", ApartAcross},
};

}  // namespace

}  // namespace textwin::conformance

int main() {
  using namespace textwin::conformance;
  textwin::dos::Registers r = DosCall(AllocateService);
  r.Ebx = WindowParagraphs + BeyondParagraphs;
  textwin::dos::Interrupt<textwin::dos::DosServices>(r);
  if (r.Flags & textwin::dos::CarryFlag) return 2;
  window = static_cast<Segment>(r.Eax);
  for (uint16_t i = 0; i < sizeof source; ++i)
    source[i] = static_cast<uint8_t>(0x41 + i);
  for (uint16_t i = 0; i < 32; ++i)
    words[i] = static_cast<uint16_t>(0xA000 + i * 0x0101);

  if (!OpenOutput("SEGEND.TXT")) return 2;
  bool all = true;
  for (const Check& check : checks) {
    Clear();
    Memory expected, found;
    Read(expected);
    check.run(expected);
    Read(found);
    const bool pass = Same(expected, found);
    Line(pass ? "pass" : "FAIL");
    Line(check.name);
    all = all && pass;
  }
  CloseOutput();
  r = DosCall(FreeService);
  r.Es = window;
  textwin::dos::Interrupt<textwin::dos::DosServices>(r);
  return all ? 0 : 1;
}
