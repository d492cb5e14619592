// Whether everything a program printed on standard output got there: a
// program whose output cannot be written (a full disk, a closed pipe) says
// so on stderr and must exit non-zero rather than lose its data silently.
#pragma once

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace examples {

// Flushes standard output; false, with a message naming `program`, when
// any of it could not be written.
inline bool OutputWritten(const char* program) {
  errno = 0;
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return true;
  std::fprintf(stderr, "%s: cannot write the output: %s\n", program,
               errno != 0 ? std::strerror(errno) : "write error");
  return false;
}

}  // namespace examples
