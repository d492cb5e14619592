// DOS services as the DOS-side test programs call them: the registers of a
// call to service `service`, ES the program's segment, and near pointers as
// the offsets in DS that DOS takes.
#pragma once

#include <cstdint>

#include <platform/dos/dos.h>

namespace textwin::conformance {

inline dos::Registers DosCall(uint8_t service) {
  dos::Registers r = {};
  r.Eax = service << 8;
  r.Es = dos::ProgramSegment();
  return r;
}

// Near pointers are offsets in the program's segment, which is DS.
inline uint32_t Near(const void* pointer) { return reinterpret_cast<uintptr_t>(pointer); }

}  // namespace textwin::conformance
