// What the emulated machine asks of the devices behind it. The virtual
// devices (devices.cpp) serve tests; the terminal front end brings real ones.
#pragma once

#include <cstdarg>

namespace textwin::emulated {

// Power-on: an empty keyboard, a silent speaker. The clock keeps running.
void ResetDevices();

// What a program of its own adds to the virtual devices (headless.cpp);
// tests leave it unset. clockRead is called at every reading of the clock,
// before the clock moves. (Keys asked for when the queue runs out are
// OnKeysRunOut's, in emulated_pc.h.)
struct DeviceHooks {
  void (*clockRead)() = nullptr;
};
void SetDeviceHooks(const DeviceHooks& hooks);

// The program ends through Exit: DOS takes back the memory of a program
// that ends, so the heap blocks it still holds are no leak. A process that
// ends otherwise (main returning) leaves them for LeakSanitizer to report.
void ProgramExits();

// A fault of the program against the machine: reported on stderr, then abort.
[[noreturn]] void Fault(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The report and the abort, the same whichever devices are behind the machine.
[[noreturn]] void ReportFault(const char* format, va_list args);

}  // namespace textwin::emulated
