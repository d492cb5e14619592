// The terminal for a host that never names it, written against
// <textwin/textwin.h> alone: before main the machine is powered on in the
// screen options of the environment (TEXTWIN_ROWS, TEXTWIN_MONO), so the
// host's first toolkit call finds it ready; the terminal itself is taken at
// the program's first wait for a key or on the clock, the first moment there
// is anything to show. A host that calls front_end::Start before anything
// else of the toolkit gets its own options instead, and a program that never waits (a
// --help) leaves the terminal alone. Without a terminal, the first wait
// prints why on stderr and ends the program with exit code 2.
#include <cstdlib>

#include <platform/emulated/devices.h>
#include <platform/emulated/environment.h>

#include "terminal_state.h"

namespace textwin::terminal {

namespace {

constexpr int NoTerminalExitCode = 2;

front_end::Options screen;  // what the machine was powered on with

[[gnu::constructor]] void PowerOnBeforeMain() { screen = emulated::PowerOnFromEnvironment(); }

}  // namespace

void StartOnFirstWait() {
  if (!TakeTerminal(screen, false)) {
    // An ending of the program as DOS sees one: what it holds is given back.
    emulated::ProgramExits();
    std::exit(NoTerminalExitCode);
  }
}

}  // namespace textwin::terminal
