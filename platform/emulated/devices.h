// What the emulated machine asks of the devices behind it. The virtual
// devices (devices.cpp) serve tests; the terminal front end brings real ones.
#pragma once

#include <cstdarg>
#include <cstdint>

namespace textwin::emulated {

// Power-on: an empty keyboard, a silent speaker. The clock keeps running.
void ResetDevices();

// The program ends through Exit: DOS takes back the memory of a program
// that ends, so the heap blocks it still holds are no leak. A process that
// ends otherwise (main returning) leaves them for LeakSanitizer to report.
void ProgramExits();

// What happens when the program waits for a key and none is queued, and when
// it ends through Exit, for a test kit that runs the program on a thread of
// its own: the wait returns once keys are queued (or does not return), the
// end never returns. Null, the default: the wait is a fault, the end ends the
// process.
using KeyWaitHook = void (*)();
using ProgramEndHook = void (*)(uint8_t code);
void SetProgramHooks(KeyWaitHook keyWait, ProgramEndHook end);

// A fault of the program against the machine: reported on stderr, then abort.
[[noreturn]] void Fault(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The report and the abort, the same whichever devices are behind the machine.
[[noreturn]] void ReportFault(const char* format, va_list args);

}  // namespace textwin::emulated
