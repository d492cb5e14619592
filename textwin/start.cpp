#include <textwin/start.h>

#include <textwin/screen/colour_scheme.h>
#include <textwin/screen/console.h>
#include <textwin/screen/screen.h>

namespace textwin {

void ProgramStart() {
  StartConsole();
  StartColourScheme();
  StartScreen();
}

}  // namespace textwin
