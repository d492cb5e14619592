// hello: a whole textwin program. A window with a greeting and a field for
// the user's name; Enter shows the answer for a moment, Esc goes without.
// The screen is as it was at the end. Exit code 0 on Enter, 1 on Esc.
#include <textwin/textwin.h>

using namespace textwin;

int main() {
  InitScreen();
  OpenWindow(20, 8, 60, 15, ColourScheme[WindowTextSlot], ColourScheme[WindowBackgroundSlot]);
  WriteAt(1, 1, "Hello! What is your name?");
  Text name;
  uint8_t key = 0;
  EditLine(1, 3, name, 30, CapitaliseWords, key);
  if (key == EnterKey) {
    WriteAt(1, 5, "Nice to meet you, ");
    WriteText(name);
    ClockDelay(1500);
  }
  CloseWindow();
  RestoreScreen();
  return key == EnterKey ? 0 : 1;
}
