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
#include "machine_state.h"

namespace textwin::emulated {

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

// Four cells at a time: the screen buffers' 64 KiB hold a whole number of them.
void FillBlank(Region& region) {
  const uint64_t four = BlankCell * 0x0001000100010001ull;
  for (uint32_t i = 0; i < region.size; i += 8)
    std::memcpy(region.bytes + i, &four, 8);
}

}  // namespace

void ProgramExits() { M().exited = true; }

void ReportFault(const char* format, va_list args) {
  std::fputs("emulated PC fault: ", stderr);
  std::vfprintf(stderr, format, args);
  std::fputc('\n', stderr);
  std::abort();
}

void PowerOn(uint8_t videoMode, uint8_t rows) {
  Machine& m = M();
  m.videoMode = videoMode;
  m.rows = rows;
  const bool mono = videoMode == pc::MonoVideoMode;
  m.cursor = {0, 0, static_cast<uint8_t>(mono ? 11 : 6), static_cast<uint8_t>(mono ? 12 : 7)};
  FillBlank(m.mono);
  FillBlank(m.colour);
  m.Release();
  m.exited = false;
  ++m.screenChanges;
  ResetDevices();
  ProgramStart();
}

}  // namespace textwin::emulated
