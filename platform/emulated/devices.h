// What the emulated machine asks of the devices behind it, besides the
// seam's own device calls (keyboard, speaker, clock, exit in pc.h). Each of
// ResetDevices, Fault and those calls has two definitions, one per set of
// devices, and a program links exactly one set:
//   - the virtual devices, platform/emulated/devices.cpp (textwin_emulated),
//     for tests and headless hosts;
//   - the terminal's, platform/terminal/devices.cpp (textwin_terminal).
// ProgramExits and ReportFault belong to the machine (machine.cpp) and are
// the same behind either.
#pragma once

#include <cstdarg>

namespace textwin::emulated {

// Power-on: an empty keyboard, a silent speaker. The clock keeps running.
void ResetDevices();

// The program ends through Exit: DOS takes back the memory of a program
// that ends, so the heap blocks it still holds are no leak. A process that
// ends otherwise (main returning) leaves them for LeakSanitizer to report.
void ProgramExits();

// A fault of the program against the machine: reported on stderr, then abort.
[[noreturn]] void Fault(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The report and the abort, the same whichever devices are behind the machine.
[[noreturn]] void ReportFault(const char* format, va_list args);

}  // namespace textwin::emulated
