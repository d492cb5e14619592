/*
 * Brings up the toolkit's state in dependency order: StartColourScheme picks its table by
 * VideoMode(), which StartConsole fills in.
 */
#include <textwin/start.h>

#include <textwin/screen/colour_scheme.h>
#include <textwin/screen/console.h>
#include <textwin/screen/screen.h>
#include <textwin/windows/save_stack.h>
#include <textwin/windows/window_stack.h>

namespace textwin {

void ProgramStart() {
  StartConsole();
  StartColourScheme();
  StartScreen();
  StartSaveStack();
  StartWindowStack();
}

}  // namespace textwin
