/*
 * Wraps DOS file, device and folder-search services as plain functions and two small classes. Each
 * wrapper fills a register set, raises the DOS interrupt and takes the carry flag as failure. File
 * keeps one handle from a successful open until Close or its destructor, while FolderSearch keeps
 * its progress in its own buffer, so First must come before Next.
 */
#include "files.h"

#include "dos.h"

namespace textwin::dos {

namespace {

constexpr uint8_t CreateService = 0x3C;
constexpr uint8_t OpenService = 0x3D;
constexpr uint8_t CloseService = 0x3E;
constexpr uint8_t ReadService = 0x3F;
constexpr uint8_t WriteService = 0x40;
constexpr uint8_t SeekService = 0x42;
constexpr uint8_t FromStart = 0x00;
constexpr uint8_t ReadAccess = 0x00;
constexpr uint8_t IoctlService = 0x44;
constexpr uint8_t SetTransferAreaService = 0x1A;
constexpr uint8_t FindFirstService = 0x4E;
constexpr uint8_t FindNextService = 0x4F;
// Folders, hidden and system files, besides plain ones.
constexpr uint16_t SearchAttributes = 0x16;
constexpr uint8_t DeviceInformation = 0x00;
// The device information's bits: a device rather than a file; the console's
// output; the NUL device.
constexpr uint16_t IsDevice = 0x80;
constexpr uint16_t IsConsoleOut = 0x02;
constexpr uint16_t IsNul = 0x04;

// The service goes in AH and `al` in AL: 42h with 0 makes 4200h. The other registers start at
// zero, so callers set just those their service reads.
Registers Call(uint8_t service, uint32_t al = 0) {
  Registers r = {};
  r.Eax = static_cast<uint32_t>(service) << 8 | al;
  r.Es = ProgramSegment();
  return r;
}

uint32_t Near(const void* pointer) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pointer) & 0xFFFF);
}

// The handle DOS gives for `path`, or -1.
int OpenWith(Registers& r, const char* path) {
  r.Edx = Near(path);
  Interrupt<DosServices>(r);
  if (r.Flags & CarryFlag) return -1;
  return static_cast<int>(r.Eax & 0xFFFF);
}

}  // namespace

int ReadHandle(uint16_t handle, void* buffer, uint16_t count) {
  Registers r = Call(ReadService);
  r.Ebx = handle;
  r.Ecx = count;
  r.Edx = Near(buffer);
  Interrupt<DosServices>(r);
  // Carry is tested first, because on failure AX holds an error code that would pass for a byte
  // count.
  if (r.Flags & CarryFlag) return -1;
  return static_cast<int>(r.Eax & 0xFFFF);
}

bool SeekHandle(uint16_t handle, uint32_t offset) {
  Registers r = Call(SeekService, FromStart);
  r.Ebx = handle;
  // The offset travels as CX:DX, high word first: 12345h gives CX = 1 and DX = 2345h.
  r.Ecx = offset >> 16;
  r.Edx = offset & 0xFFFF;
  Interrupt<DosServices>(r);
  return (r.Flags & CarryFlag) == 0;
}

namespace {

// The handle's device information (4400h); 0, a file's, when DOS refuses.
uint16_t InformationOf(uint16_t handle) {
  Registers r = Call(IoctlService, DeviceInformation);
  r.Ebx = handle;
  Interrupt<DosServices>(r);
  return (r.Flags & CarryFlag) == 0 ? static_cast<uint16_t>(r.Edx & 0xFFFF) : 0;
}

}  // namespace

bool IsNulDevice(uint16_t handle) {
  const uint16_t information = InformationOf(handle);
  // Both bits are needed: for a file the low bits hold the drive number, so drive E (4) would
  // match IsNul alone.
  return (information & IsDevice) && (information & IsNul);
}

bool IsConsoleOutput(uint16_t handle) {
  const uint16_t information = InformationOf(handle);
  return (information & IsDevice) && (information & IsConsoleOut);
}

bool WriteHandle(uint16_t handle, const void* buffer, uint16_t count) {
  Registers r = Call(WriteService);
  r.Ebx = handle;
  r.Ecx = count;
  r.Edx = Near(buffer);
  Interrupt<DosServices>(r);
  // A full disk leaves carry clear and returns a smaller count, hence the comparison.
  return (r.Flags & CarryFlag) == 0 && (r.Eax & 0xFFFF) == count;
}

bool WriteText(uint16_t handle, const char* text) {
  uint16_t count = 0;
  while (text[count] != '\0')
    ++count;
  return WriteHandle(handle, text, count);
}

int OpenHandle(const char* path) {
  Registers r = Call(OpenService, ReadAccess);
  return OpenWith(r, path);
}

int CreateHandle(const char* path) {
  Registers r = Call(CreateService);
  r.Ecx = 0;  // no attributes
  return OpenWith(r, path);
}

bool CloseHandle(uint16_t handle) {
  Registers r = Call(CloseService);
  r.Ebx = handle;
  Interrupt<DosServices>(r);
  return (r.Flags & CarryFlag) == 0;
}

File::~File() { Close(); }

bool File::Take(int handle) {
  // A failed open leaves the object's state as it was.
  if (handle < 0) return false;
  handle_ = static_cast<uint16_t>(handle);
  open_ = true;
  return true;
}

bool File::Close() {
  if (!open_) return true;
  // Cleared before the call, so that even after a failed close the destructor won't close a number
  // DOS may have given out again.
  open_ = false;
  return CloseHandle(handle_);
}

bool FolderSearch::Found(uint8_t service, const char* pattern) {
  // Set before every search call, since DOS continues from whichever area is current; this lets
  // several searches take turns.
  Registers area = Call(SetTransferAreaService);
  area.Edx = Near(area_);
  Interrupt<DosServices>(area);
  Registers r = Call(service);
  r.Ecx = SearchAttributes;
  // Next passes no pattern, as find next takes it from the area First filled.
  if (pattern != nullptr) r.Edx = Near(pattern);
  Interrupt<DosServices>(r);
  return (r.Flags & CarryFlag) == 0;
}

bool FolderSearch::First(const char* pattern) { return Found(FindFirstService, pattern); }
bool FolderSearch::Next() { return Found(FindNextService, nullptr); }

}  // namespace textwin::dos
