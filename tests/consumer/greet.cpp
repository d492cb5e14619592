// greet: a program of a textwin user's own. It asks for a name in a
// window titled with the toolkit's version and greets its owner for half a
// second. Exit code 0 when a name was given with Enter, 1 on Esc.
#include <textwin/textwin.h>

namespace tw = textwin;

int main() {
  tw::InitScreen();
  tw::OpenWindow(15, 9, 65, 16, tw::ColourScheme[tw::WindowTextSlot],
                 tw::ColourScheme[tw::WindowBackgroundSlot]);
  tw::WriteAt(1, 1, "textwin ");
  tw::WriteText(tw::Version);
  tw::WriteAt(1, 3, "Your name, please:");
  tw::Text name;
  uint8_t key = tw::EscKey;
  tw::EditLine(1, 4, name, 40, tw::CapitaliseWords, key);
  const bool named = key == tw::EnterKey && !name.Empty();
  if (named) {
    tw::WriteAt(1, 6, "Greetings, ");
    tw::WriteText(name);
    tw::ClockDelay(500);
  }
  tw::CloseWindow();
  tw::RestoreScreen();
  return named ? 0 : 1;
}
