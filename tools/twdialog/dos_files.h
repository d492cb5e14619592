// DOS handles for twdialog's DOS layer: reading and writing through int 21h
// (3Ch create, 3Dh open, 3Eh close, 3Fh read, 40h write). Names and buffers
// are near pointers, in the program's one segment.
#pragma once

#include <cstdint>

namespace twdialog::dos {

constexpr uint16_t StandardInput = 0;
constexpr uint16_t StandardOutput = 1;
constexpr uint16_t StandardError = 2;

// Bytes read (0 at the end), or -1 on an error.
int ReadHandle(uint16_t handle, void* buffer, uint16_t count);
// True when every byte was written (a full disk writes fewer).
bool WriteHandle(uint16_t handle, const void* buffer, uint16_t count);
bool WriteText(uint16_t handle, const char* text);

class File {
 public:
  ~File();
  bool Open(const char* path);    // for reading
  bool Create(const char* path);  // emptied, for writing
  int Read(void* buffer, uint16_t count) { return ReadHandle(handle_, buffer, count); }
  bool Write(const void* buffer, uint16_t count) { return WriteHandle(handle_, buffer, count); }
  bool Close();

 private:
  bool open_ = false;
  uint16_t handle_ = 0;
};

}  // namespace twdialog::dos
