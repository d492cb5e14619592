// The emulated PC's power-on and its faults. The machine's parts are in
// files of their own: far memory, the heap, the video BIOS, and the calls
// tests inspect it by; its state is in machine_state.h. The keyboard, clock,
// speaker and exit are devices of their own (devices.h), so that the
// terminal front end can put real ones behind the same machine.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <textwin/start.h>

#include "devices.h"
#include "emulated_pc.h"
#include "glyph_table.h"
#include "machine_state.h"

namespace textwin::emulated {

constinit VideoRam videoRam{};
constinit Machine machine;

void Machine::Release() {
  for (Block& block : heap)
    delete[] block.region.bytes;
  heap.clear();
  foundSegment = 0;
  liveBytes = 0;
}

Machine::~Machine() {
  for (const Spare& spare : spares)
    delete[] spare.bytes;
  if (exited) Release();
}

namespace {

// Four cells written, then the filled part copied onto what follows it,
// doubling up to 2 KiB, and those 2 KiB along the rest: a few hundred vector
// moves for the 64 KiB rather than 8,192 stores (done at every power-on,
// before a terminal program's first frame). Copies of 2 KiB stay in the C
// library's vector loop; longer ones become a byte-wise string move.
void FillBlank(Region& region) {
  constexpr uint32_t Chunk = 2048;
  static_assert(SegmentBytes % Chunk == 0);
  const uint64_t four = BlankCell * 0x0001000100010001ull;
  std::memcpy(region.bytes, &four, 8);
  for (uint32_t filled = 8; filled < Chunk; filled *= 2)
    std::memcpy(region.bytes + filled, region.bytes, filled);
  for (uint32_t at = Chunk; at < region.size; at += Chunk)
    std::memcpy(region.bytes + at, region.bytes, Chunk);
}

}  // namespace

void ProgramExits() { machine.exited = true; }

void ReportFault(const char* format, va_list args, FaultPrinter print) {
  std::fputs("emulated PC fault: ", stderr);
  print(stderr, format, args);
  std::fputc('\n', stderr);
  std::abort();
}

void PowerOn(uint8_t videoMode, uint8_t rows) {
  Machine& m = machine;
  m.videoMode = videoMode;
  m.rows = rows;
  const bool mono = videoMode == pc::MonoVideoMode;
  m.cursor = {0, 0, static_cast<uint8_t>(mono ? 11 : 6), static_cast<uint8_t>(mono ? 12 : 7)};
  FillBlank(m.mono);
  FillBlank(m.colour);
  m.Release();
  m.exited = false;
  ++m.screenChanges;
  ResetGlyphs();
  ResetDevices();
  ProgramStart();
}

}  // namespace textwin::emulated
