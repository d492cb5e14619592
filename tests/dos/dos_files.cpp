// The output files of the DOS-side test programs (harness.h): created in
// the current folder through DOS, one open at a time.
#include <platform/dos/files.h>

#include "harness.h"

namespace textwin::conformance {

namespace {

int output = -1;  // the open file's handle, -1 when none

}  // namespace

bool OpenOutput(const char* name) {
  output = dos::CreateHandle(name);
  return output >= 0;
}

void Output(const char* bytes, uint16_t count) {
  dos::WriteHandle(static_cast<uint16_t>(output), bytes, count);
}

void CloseOutput() {
  dos::CloseHandle(static_cast<uint16_t>(output));
  output = -1;
}

}  // namespace textwin::conformance
