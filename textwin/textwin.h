// textwin: framed, shadowed, coloured windows on the PC text screen.
// A host calls InitScreen once, opens windows and writes inside the top one,
// edits fields, pauses, closes windows in reverse order and ends with
// RestoreScreen. Misuse of the window stacks ends the program with exit code 9.
#pragma once

#include <textwin/input/keys.h>
#include <textwin/input/line_editor.h>
#include <textwin/screen/colour_scheme.h>
#include <textwin/screen/console.h>
#include <textwin/screen/screen.h>
#include <textwin/text.h>
#include <textwin/timing/clock_delay.h>
#include <textwin/version.h>
#include <textwin/windows/frames.h>
#include <textwin/windows/save_stack.h>
#include <textwin/windows/window_stack.h>
