// A page for the browser tests: a program that, after a key, frees a block
// it never had, which the machine reports as a fault and stops.
#include <textwin/pc/pc.h>
#include <textwin/textwin.h>

namespace {

constexpr textwin::pc::Segment NoBlock = 0x1234;
constexpr uint16_t BlockBytes = 16;

}  // namespace

int main() {
  using namespace textwin;
  InitScreen();
  WriteAt(1, 1, "A key frees a block this program never had.");
  ReadKey();
  pc::Free(NoBlock, BlockBytes);
  RestoreScreen();
  return 0;
}
