// Files and the standard handles for DOS programs (the DOS-side test hosts,
// the benchmarks, the tools): reading and writing through int 21h (3Ch
// create, 3Dh open, 3Eh close, 3Fh read, 40h write, 4400h a handle's
// device information) and a folder's entries (1Ah set the disk transfer
// area, 4Eh find first, 4Fh find next). Names and buffers are
// near pointers, in the program's one segment. The toolkit itself reads
// and writes no files. 42h moves a handle's position.
#pragma once

#include <cstdint>

namespace textwin::dos {

constexpr uint16_t StandardInput = 0;
constexpr uint16_t StandardOutput = 1;
constexpr uint16_t StandardError = 2;

// Bytes read (0 at the end), or -1 on an error.
int ReadHandle(uint16_t handle, void* buffer, uint16_t count);
// True when every byte was written (a full disk writes fewer).
bool WriteHandle(uint16_t handle, const void* buffer, uint16_t count);
// A text ending in its zero byte, the zero not written.
bool WriteText(uint16_t handle, const char* text);
// A handle for reading `path`, or for writing it emptied; -1 on an error.
int OpenHandle(const char* path);
int CreateHandle(const char* path);
bool CloseHandle(uint16_t handle);
// Moves the handle to `offset` bytes from the file's start; false on an error.
bool SeekHandle(uint16_t handle, uint32_t offset);
// Whether the handle is the NUL device (`<NUL`): its reads end at once on
// DOS, and never end in DOSBox, which gives zero bytes for ever.
bool IsNulDevice(uint16_t handle);
// Whether the handle writes to the console (the screen), not a file or pipe.
bool IsConsoleOutput(uint16_t handle);

// A handle closed when it goes out of scope. (A DOS program runs no static
// destructors: a handle kept for the program's life is a plain one.)
class File {
 public:
  ~File();
  bool Open(const char* path) { return Take(OpenHandle(path)); }      // for reading
  bool Create(const char* path) { return Take(CreateHandle(path)); }  // emptied, for writing
  int Read(void* buffer, uint16_t count) { return ReadHandle(handle_, buffer, count); }
  bool Seek(uint32_t offset) { return SeekHandle(handle_, offset); }
  bool Write(const void* buffer, uint16_t count) { return WriteHandle(handle_, buffer, count); }
  bool Close();

 private:
  bool Take(int handle);

  bool open_ = false;
  uint16_t handle_ = 0;
};

// The entries a pattern with wildcards matches ("C:\\GAMES\\*.*"), folders,
// hidden and system files among them, one at a time. The search's state
// lives in its own disk transfer area, which each call makes DOS's; the
// one DOS started the program with (the PSP's, over the command tail) is
// not given back, so read the command tail before searching.
class FolderSearch {
 public:
  // False when nothing matches or the path does not exist.
  bool First(const char* pattern);
  bool Next();
  // The entry found last: its 8.3 name and whether it is a folder.
  const char* Name() const { return reinterpret_cast<const char*>(area_ + NameOffset); }
  bool Folder() const { return (area_[AttributeOffset] & FolderAttribute) != 0; }

 private:
  static constexpr uint8_t AttributeOffset = 0x15;
  static constexpr uint8_t NameOffset = 0x1E;
  static constexpr uint8_t FolderAttribute = 0x10;
  bool Found(uint8_t service, const char* pattern);
  uint8_t area_[128] = {};
};

}  // namespace textwin::dos
