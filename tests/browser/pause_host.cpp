// A page for the browser tests: three pauses of a second each, a mark
// written after each, so that the page paints once before the first pause
// and once after each.
#include <textwin/textwin.h>

namespace {

constexpr uint16_t PauseMs = 1000;
constexpr int Pauses = 3;

}  // namespace

int main() {
  using namespace textwin;
  InitScreen();
  HideCursor();
  WriteAt(1, 1, "Pausing");
  for (int i = 0; i < Pauses; ++i) {
    ClockDelay(PauseMs);
    WriteChar('.');
  }
  return 0;
}
