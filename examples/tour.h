// The tour of the toolkit, on whatever machine it is linked with: it sets
// the screen up in the colour scheme, explains itself in a main window, has
// the user fill in a form of three fields (one in each capitalisation mode),
// shows the answers in a result window, opens a cascade of nine windows and
// closes them again, and puts the screen back with RestoreScreen. The keys
// that each step takes stay in sight on the screen's last row. The windows
// grow with the screen: on 43 or 50 rows the main window and the cascade
// take the height there is. A tenth window asked for in the cascade ends the
// program with the toolkit's exit code 9.
#pragma once

namespace tour {

struct Options {
  // "<-" and "->" for the arrow keys, on a terminal whose character set
  // has no arrows.
  bool AsciiArrows = false;
};

// Runs it all, from InitScreen to RestoreScreen; the machine must be started.
void Run(const Options& options = {});

}  // namespace tour
