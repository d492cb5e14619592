// The output files of the DOS-side test programs (harness.h): created in
// the current folder through DOS, one open at a time.
#include "dos_calls.h"
#include "harness.h"

namespace textwin::conformance {

namespace {

constexpr uint8_t CreateService = 0x3C;
constexpr uint8_t CloseService = 0x3E;
constexpr uint8_t WriteService = 0x40;

uint16_t output;  // the open file's handle, 0 when none

}  // namespace

bool OpenOutput(const char* name) {
  dos::Registers r = DosCall(CreateService);
  r.Ecx = 0;  // no attributes
  r.Edx = Near(name);
  dos::Interrupt<dos::DosServices>(r);
  if (r.Flags & dos::CarryFlag) return false;
  output = r.Eax & 0xFFFF;
  return true;
}

void Output(const char* bytes, uint16_t count) {
  dos::Registers r = DosCall(WriteService);
  r.Ebx = output;
  r.Ecx = count;
  r.Edx = Near(bytes);
  dos::Interrupt<dos::DosServices>(r);
}

void CloseOutput() {
  dos::Registers r = DosCall(CloseService);
  r.Ebx = output;
  dos::Interrupt<dos::DosServices>(r);
  output = 0;
}

}  // namespace textwin::conformance
