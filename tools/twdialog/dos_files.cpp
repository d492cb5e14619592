/*
 * Wraps DOS's handle services in plain functions and a File that closes itself. Each request is
 * built by Call, completed with its own registers and sent by Interrupt; a set carry flag
 * afterwards means failure. File keeps the handle between calls, and its destructor closes one
 * still open.
 */
#include "dos_files.h"

#include <platform/dos/dos.h>

#include "message.h"

namespace twdialog::dos {

namespace {

using textwin::dos::CarryFlag;
using textwin::dos::DosServices;
using textwin::dos::Interrupt;
using textwin::dos::ProgramSegment;
using textwin::dos::Registers;

constexpr uint8_t CreateService = 0x3C;
constexpr uint8_t OpenService = 0x3D;
constexpr uint8_t CloseService = 0x3E;
constexpr uint8_t ReadService = 0x3F;
constexpr uint8_t WriteService = 0x40;
constexpr uint8_t ReadAccess = 0x00;

Registers Call(uint8_t service, uint32_t al = 0) {
  Registers r = {};
  // The service goes in AH and `al` in AL: opening for reading gives 3D00h.
  r.Eax = static_cast<uint32_t>(service) << 8 | al;
  r.Es = ProgramSegment();
  return r;
}

uint32_t Near(const void* pointer) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pointer) & 0xFFFF);
}

}  // namespace

int ReadHandle(uint16_t handle, void* buffer, uint16_t count) {
  Registers r = Call(ReadService);
  r.Ebx = handle;
  r.Ecx = count;
  r.Edx = Near(buffer);
  Interrupt<DosServices>(r);
  // Tested before the count is used, since on an error AX holds the error code instead.
  if (r.Flags & CarryFlag) return -1;
  return static_cast<int>(r.Eax & 0xFFFF);
}

bool WriteHandle(uint16_t handle, const void* buffer, uint16_t count) {
  Registers r = Call(WriteService);
  r.Ebx = handle;
  r.Ecx = count;
  r.Edx = Near(buffer);
  Interrupt<DosServices>(r);
  return (r.Flags & CarryFlag) == 0 && (r.Eax & 0xFFFF) == count;
}

bool WriteText(uint16_t handle, const char* text) {
  // The terminator is not written, and the length must fit in 16 bits.
  return WriteHandle(handle, text, static_cast<uint16_t>(CharCount(text)));
}

File::~File() { Close(); }

// Read only after this succeeds: handle_ starts as 0, which is standard input. An open File must
// be closed first, since a new handle overwrites the old.
bool File::Open(const char* path) {
  Registers r = Call(OpenService, ReadAccess);
  r.Edx = Near(path);
  Interrupt<DosServices>(r);
  if (r.Flags & CarryFlag) return false;
  handle_ = static_cast<uint16_t>(r.Eax & 0xFFFF);
  open_ = true;
  return true;
}

bool File::Create(const char* path) {
  Registers r = Call(CreateService);
  r.Ecx = 0;  // no attributes
  r.Edx = Near(path);
  Interrupt<DosServices>(r);
  if (r.Flags & CarryFlag) return false;
  handle_ = static_cast<uint16_t>(r.Eax & 0xFFFF);
  open_ = true;
  return true;
}

bool File::Close() {
  if (!open_) return true;
  // Cleared before the call, so the destructor does not close the handle again after a failure.
  open_ = false;
  Registers r = Call(CloseService);
  r.Ebx = handle_;
  Interrupt<DosServices>(r);
  return (r.Flags & CarryFlag) == 0;
}

}  // namespace twdialog::dos
