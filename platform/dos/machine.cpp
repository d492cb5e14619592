// The DOS machine's memory, video BIOS, heap and exit. Far memory is reached
// through FS, which the compiler never uses and BIOS and DOS leave alone;
// it is loaded afresh at every access all the same.
#include <textwin/pc/derived.h>
#include <textwin/pc/pc.h>

#include "dos.h"

namespace textwin::pc {

namespace {

constexpr uint32_t SegmentBytes = 0x10000;

// Video BIOS services.
constexpr uint8_t SetCursorShapeService = 0x01;
constexpr uint8_t SetCursorPositionService = 0x02;
constexpr uint8_t ReadCursorService = 0x03;
constexpr uint8_t ReadCellService = 0x08;
constexpr uint8_t WriteCellsService = 0x09;
constexpr uint8_t VideoModeService = 0x0F;

// DOS services.
constexpr uint8_t AllocateService = 0x48;
constexpr uint8_t FreeService = 0x49;
constexpr uint8_t ExitService = 0x4C;

// The BIOS data area: rows on the screen minus one, kept by EGA and later;
// older BIOSes leave it 0, and their screens have 25 rows.
constexpr Segment BiosData = 0x0040;
constexpr uint16_t LastRowOffset = 0x0084;
constexpr uint8_t DefaultRows = 25;

// Bit 7 of the mode number is the "screen not cleared" flag of a mode set,
// which some BIOSes hand back from service 0Fh; text modes are below 80h.
constexpr uint8_t ModeNumberBits = 0x7F;

// Services of page 0 take the page in BH.
constexpr uint32_t Page0 = 0;

uint32_t VideoService(uint8_t service, uint8_t al, uint32_t bx, uint32_t cx, uint32_t dx) {
  dos::Registers r = {};
  r.Eax = static_cast<uint32_t>(service << 8 | al);
  r.Ebx = bx;
  r.Ecx = cx;
  r.Edx = dx;
  r.Es = dos::ProgramSegment();
  dos::Interrupt<dos::VideoBios>(r);
  return r.Eax;
}

// True when `count` bytes from `offset` stay inside the segment.
bool Fits(uint16_t offset, uint32_t count) { return offset + count <= SegmentBytes; }

uint32_t Linear(Segment segment, uint16_t offset) {
  return (static_cast<uint32_t>(segment) << 4) + offset;
}

// In both models a near pointer is an offset in DS, and ES equals DS: the
// program's own memory is the source of a string move as DS:ESI and its
// destination as ES:EDI, with no segment to load.
uint32_t NearOffset(const uint16_t* words) { return reinterpret_cast<uint32_t>(words); }

}  // namespace

// --- Far memory ---

uint8_t PeekByte(Segment segment, uint16_t offset) {
  uint8_t value;
  asm volatile("movw %w1, %%fs\n\tmovb %%fs:(%2), %0"
               : "=q"(value)
               : "r"(segment), "r"(static_cast<uint32_t>(offset))
               : "memory");
  return value;
}

void PokeByte(Segment segment, uint16_t offset, uint8_t value) {
  asm volatile("movw %w0, %%fs\n\tmovb %2, %%fs:(%1)"
               :
               : "r"(segment), "r"(static_cast<uint32_t>(offset)), "q"(value)
               : "memory");
}

// A word at offset FFFFh would run past the segment's end, which a 386
// faults on; there its second byte is at offset 0, as the offsets wrap.
uint16_t PeekWord(Segment segment, uint16_t offset) {
  if (!Fits(offset, 2)) {
    return PeekByte(segment, offset) | PeekByte(segment, offset + 1) << 8;
  }
  uint16_t value;
  asm volatile("movw %w1, %%fs\n\tmovw %%fs:(%2), %0"
               : "=r"(value)
               : "r"(segment), "r"(static_cast<uint32_t>(offset))
               : "memory");
  return value;
}

void PokeWord(Segment segment, uint16_t offset, uint16_t value) {
  if (!Fits(offset, 2)) {
    PokeByte(segment, offset, value & 0xFF);
    PokeByte(segment, offset + 1, value >> 8);
    return;
  }
  asm volatile("movw %w0, %%fs\n\tmovw %w2, %%fs:(%1)"
               :
               : "r"(segment), "r"(static_cast<uint32_t>(offset)), "r"(value)
               : "memory");
}

void FillWords(Segment segment, uint16_t offset, uint16_t value, uint16_t count) {
  if (!Fits(offset, 2u * count)) {
    derived::FillWords(segment, offset, value, count);
    return;
  }
  uint32_t di = offset;
  uint32_t cx = count;
  asm volatile(
      "pushw %%es\n\t"
      "movw %w[segment], %%es\n\t"
      "rep stosw %%ax, %%es:(%%edi)\n\t"
      "popw %%es"
      : "+D"(di), "+c"(cx)
      : [segment] "r"(segment), "a"(value)
      : "memory");
}

void CopyFar(Segment destination, uint16_t destinationOffset, Segment source, uint16_t sourceOffset,
             uint16_t count) {
  if (count == 0) return;
  // Overlap is judged on linear addresses, as two segments may name the
  // same memory. A destination above its source is copied from the top
  // down, so every byte is read before it is overwritten.
  const uint32_t to = Linear(destination, destinationOffset);
  const uint32_t from = Linear(source, sourceOffset);
  const bool downwards = to > from && to < from + count;
  if (!Fits(destinationOffset, count) || !Fits(sourceOffset, count)) {
    // Around the end of a segment, a byte at a time.
    for (uint16_t i = 0; i < count; ++i) {
      const uint16_t k = downwards ? count - 1 - i : i;
      PokeByte(destination, destinationOffset + k, PeekByte(source, sourceOffset + k));
    }
    return;
  }
  uint32_t si = sourceOffset;
  uint32_t di = destinationOffset;
  if (downwards) {
    si += count - 1;
    di += count - 1;
  }
  uint32_t cx = count;
  asm volatile(
      "pushw %%es\n\t"
      "movw %w[source], %%fs\n\t"
      "movw %w[destination], %%es\n\t"
      "testb %b[downwards], %b[downwards]\n\t"
      "jz 1f\n\t"
      "std\n"
      "1:\n\t"
      "rep movsb %%fs:(%%esi), %%es:(%%edi)\n\t"
      "cld\n\t"
      "popw %%es"
      : "+S"(si), "+D"(di), "+c"(cx)
      : [source] "r"(source), [destination] "r"(destination), [downwards] "q"(downwards)
      : "memory", "cc");
}

// Rows that lie in their segments without wrapping and that a copy forwards
// moves as their row-by-row moves do: areas apart, or the rows moved up one
// stride as the source's. There, in one go: the segments loaded once and
// each row a string move, of words where the rows are whole words. Memory
// operands may be addressed through ESP, so nothing is pushed before the
// last of them is read; ES is DS again at the end, as both models keep it.
void CopyFarRows(Segment destination, uint16_t destinationOffset, uint16_t destinationStride,
                 Segment source, uint16_t sourceOffset, uint16_t sourceStride, uint16_t count,
                 uint16_t rows) {
  if (rows == 0 || count == 0) return;
  const uint32_t toSpan = (rows - 1u) * destinationStride + count;
  const uint32_t fromSpan = (rows - 1u) * sourceStride + count;
  const uint32_t to = Linear(destination, destinationOffset);
  const uint32_t from = Linear(source, sourceOffset);
  const bool apart = to + toSpan <= from || from + fromSpan <= to;
  const bool forwards = destinationStride == sourceStride && to <= from;
  if (!Fits(destinationOffset, toSpan) || !Fits(sourceOffset, fromSpan) || !(apart || forwards) ||
      destinationStride < count || sourceStride < count) {
    derived::CopyFarRows(destination, destinationOffset, destinationStride, source, sourceOffset,
                         sourceStride, count, rows);
    return;
  }
  const bool words = count % 2 == 0;
  uint32_t si = sourceOffset;
  uint32_t di = destinationOffset;
  const uint32_t moves = words ? count / 2u : count;
  const uint32_t fromSkip = sourceStride - count;
  const uint32_t toSkip = destinationStride - count;
  asm volatile(
      "movw %[source], %%fs\n\t"
      "movw %[destination], %%es\n"
      "1:\n\t"
      "movl %[moves], %%ecx\n\t"
      "testb %b[words], %b[words]\n\t"
      "jz 2f\n\t"
      "rep movsw %%fs:(%%esi), %%es:(%%edi)\n\t"
      "jmp 3f\n"
      "2:\n\t"
      "rep movsb %%fs:(%%esi), %%es:(%%edi)\n"
      "3:\n\t"
      "addl %[fromSkip], %%esi\n\t"
      "addl %[toSkip], %%edi\n\t"
      "decw %[rows]\n\t"
      "jnz 1b\n\t"
      "pushw %%ds\n\t"
      "popw %%es"
      : "+S"(si), "+D"(di), [rows] "+m"(rows)
      : [source] "m"(source), [destination] "m"(destination), [moves] "m"(moves),
        [words] "q"(words), [fromSkip] "r"(fromSkip), [toSkip] "r"(toSkip)
      : "ecx", "memory", "cc");
}

void PeekWords(Segment segment, uint16_t offset, uint16_t* words, uint16_t count) {
  if (!Fits(offset, 2u * count)) {
    derived::PeekWords(segment, offset, words, count);
    return;
  }
  uint32_t si = offset;
  uint32_t di = NearOffset(words);
  uint32_t cx = count;
  asm volatile(
      "movw %w[segment], %%fs\n\t"
      "rep movsw %%fs:(%%esi), %%es:(%%edi)"
      : "+S"(si), "+D"(di), "+c"(cx)
      : [segment] "r"(segment)
      : "memory");
}

void PokeWords(Segment segment, uint16_t offset, const uint16_t* words, uint16_t count) {
  if (!Fits(offset, 2u * count)) {
    derived::PokeWords(segment, offset, words, count);
    return;
  }
  uint32_t si = NearOffset(words);
  uint32_t di = offset;
  uint32_t cx = count;
  asm volatile(
      "pushw %%es\n\t"
      "movw %w[segment], %%es\n\t"
      "rep movsw %%ds:(%%esi), %%es:(%%edi)\n\t"
      "popw %%es"
      : "+S"(si), "+D"(di), "+c"(cx)
      : [segment] "r"(segment)
      : "memory");
}

// Items that lie in the segment without wrapping are stored in one loop,
// the segment loaded once; the others an item at a time, each wrapping and
// reaching the segment's last byte as the single pokes do.
void FillBytesApart(Segment segment, uint16_t offset, uint8_t value, uint16_t count,
                    uint16_t stride) {
  if (count == 0) return;
  if (!Fits(offset, (count - 1u) * stride + 1)) {
    derived::FillBytesApart(segment, offset, value, count, stride);
    return;
  }
  uint32_t di = offset;
  uint32_t cx = count;
  asm volatile(
      "movw %w[segment], %%fs\n"
      "1:\n\t"
      "movb %b[value], %%fs:(%%edi)\n\t"
      "addl %[stride], %%edi\n\t"
      "decl %%ecx\n\t"
      "jnz 1b"
      : "+D"(di), "+c"(cx)
      : [segment] "r"(segment), [value] "q"(value), [stride] "r"(static_cast<uint32_t>(stride))
      : "memory", "cc");
}

void FillWordsApart(Segment segment, uint16_t offset, uint16_t value, uint16_t count,
                    uint16_t stride) {
  if (count == 0) return;
  if (!Fits(offset, (count - 1u) * stride + 2)) {
    derived::FillWordsApart(segment, offset, value, count, stride);
    return;
  }
  uint32_t di = offset;
  uint32_t cx = count;
  asm volatile(
      "movw %w[segment], %%fs\n"
      "1:\n\t"
      "movw %w[value], %%fs:(%%edi)\n\t"
      "addl %[stride], %%edi\n\t"
      "decl %%ecx\n\t"
      "jnz 1b"
      : "+D"(di), "+c"(cx)
      : [segment] "r"(segment), [value] "r"(value), [stride] "r"(static_cast<uint32_t>(stride))
      : "memory", "cc");
}

// Rows that lie in the segment without wrapping, in one go: the segment
// loaded once and each row a string store.
void FillWordRows(Segment segment, uint16_t offset, uint16_t value, uint16_t count, uint16_t rows,
                  uint16_t stride) {
  if (rows == 0 || count == 0) return;
  if (!Fits(offset, (rows - 1u) * stride + 2u * count) || stride < 2u * count) {
    derived::FillWordRows(segment, offset, value, count, rows, stride);
    return;
  }
  uint32_t di = offset;
  const uint32_t words = count;
  const uint32_t skip = stride - 2u * count;
  asm volatile(
      "movw %[segment], %%es\n"
      "1:\n\t"
      "movl %[words], %%ecx\n\t"
      "rep stosw %%ax, %%es:(%%edi)\n\t"
      "addl %[skip], %%edi\n\t"
      "decw %[rows]\n\t"
      "jnz 1b\n\t"
      "pushw %%ds\n\t"
      "popw %%es"
      : "+D"(di), [rows] "+m"(rows)
      : [segment] "m"(segment), "a"(value), [words] "m"(words), [skip] "r"(skip)
      : "ecx", "memory", "cc");
}

// --- Video BIOS, page 0 ---

void SetCursorShape(uint8_t startLine, uint8_t endLine) {
  VideoService(SetCursorShapeService, 0, 0, static_cast<uint32_t>(startLine << 8 | endLine), 0);
}

void SetCursorPosition(uint8_t row, uint8_t column) {
  VideoService(SetCursorPositionService, 0, Page0, 0, static_cast<uint32_t>(row << 8 | column));
}

CursorState ReadCursor() {
  dos::Registers r = {};
  r.Eax = ReadCursorService << 8;
  r.Ebx = Page0;
  r.Es = dos::ProgramSegment();
  dos::Interrupt<dos::VideoBios>(r);
  CursorState cursor;
  cursor.Row = (r.Edx >> 8) & 0xFF;
  cursor.Column = r.Edx & 0xFF;
  cursor.StartLine = (r.Ecx >> 8) & 0xFF;
  cursor.EndLine = r.Ecx & 0xFF;
  return cursor;
}

uint16_t ReadCell() { return VideoService(ReadCellService, 0, Page0, 0, 0) & 0xFFFF; }

void WriteCells(uint8_t ch, uint8_t attr, uint16_t count) {
  VideoService(WriteCellsService, ch, Page0 | attr, count, 0);
}

uint8_t ReadVideoMode() { return VideoService(VideoModeService, 0, 0, 0, 0) & ModeNumberBits; }

uint8_t TextRows() {
  const uint8_t lastRow = PeekByte(BiosData, LastRowOffset);
  return lastRow == 0 ? DefaultRows : lastRow + 1;
}

// --- Heap: DOS memory blocks, which start at offset 0 of their segment ---

Segment Allocate(uint16_t size) {
  dos::Registers r = {};
  r.Eax = AllocateService << 8;
  r.Ebx = (size + 15u) / 16u;
  if (r.Ebx == 0) r.Ebx = 1;  // a block of no bytes still has an address of its own
  r.Es = dos::ProgramSegment();
  dos::Interrupt<dos::DosServices>(r);
  if (r.Flags & dos::CarryFlag) return 0;
  return r.Eax & 0xFFFF;
}

void Free(Segment block, uint16_t) {
  dos::Registers r = {};
  r.Eax = FreeService << 8;
  r.Es = block;
  dos::Interrupt<dos::DosServices>(r);
}

[[noreturn]] void Exit(uint8_t code) {
  dos::Registers r = {};
  r.Eax = ExitService << 8 | code;
  r.Es = dos::ProgramSegment();
  dos::Interrupt<dos::DosServices>(r);
  __builtin_unreachable();
}

}  // namespace textwin::pc
