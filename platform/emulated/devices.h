// What the emulated machine asks of the devices behind it, besides the
// seam's own device calls (keyboard, speaker, clock, exit in pc.h). Each of
// ResetDevices, GlyphsLoading, Fault and those calls has one definition per
// set of devices, and a program links exactly one set:
//   - the virtual devices, platform/emulated/devices.cpp (textwin_emulated),
//     for tests and headless hosts;
//   - the terminal's, platform/terminal/devices.cpp (textwin_terminal);
//   - the page's, platform/browser/page.cpp (textwin_browser);
//   - those of the tests' own machines, tests/machines/.
// What the sets share (the key queue, the clock's steps, the change record)
// is platform/hosted's. ProgramExits and ReportFault belong to the machine
// (machine.cpp) and are the same behind each.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <cstdio>

namespace textwin::emulated {

// Power-on: an empty keyboard, a silent speaker. The clock keeps running.
void ResetDevices();

// A program loads glyphs or hands bytes to the keyboard (glyph_table.h), so
// its screen may come to show characters beyond code page 437: devices that
// draw glyphs themselves take those sets in from here, so that a program
// that never loads one does not carry them.
void GlyphsLoading();

// What a program of its own adds to the virtual devices (headless.cpp);
// tests leave them unset. clockRead is called at every reading of the clock,
// before the clock moves. programEnds is called when the program ends
// through Exit, and does not return (the testing kit unwinds the host's
// thread); unset, Exit ends the process. (Keys asked for when the queue runs
// out are OnKeysRunOut's, in emulated_pc.h.)
struct DeviceHooks {
  void (*clockRead)() = nullptr;
  void (*programEnds)(uint8_t code) = nullptr;
};
void SetDeviceHooks(const DeviceHooks& hooks);

// The program ends through Exit: DOS takes back the memory of a program
// that ends, so the heap blocks it still holds are no leak. A process that
// ends otherwise (main returning) leaves them for LeakSanitizer to report.
void ProgramExits();

// A fault of the program against the machine: reported on stderr, then abort.
[[noreturn]] void Fault(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The report and the abort, the same whichever devices are behind the machine.
// No fault message formats floating point: devices whose C library has a
// smaller printf without it may have the message printed with that.
using FaultPrinter = int (*)(FILE* to, const char* format, va_list args);
[[noreturn]] void ReportFault(const char* format, va_list args, FaultPrinter print = std::vfprintf);

}  // namespace textwin::emulated
