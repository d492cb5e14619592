// The conformance host: one program, built for the DOS machine and for the
// emulated PC from the same scenarios, that writes after each scenario a
// dump of the screen, the cursor and the toolkit's state to a file, so that
// the two machines' dumps can be compared byte for byte. This header is
// what the two builds provide differently; everything else is shared.
#pragma once

#include <cstdint>

namespace textwin::conformance {

// --- Output files in the current folder, one open at a time ---
// Creates (or empties) the file; false when it cannot.
bool OpenOutput(const char* name);
void Output(const char* bytes, uint16_t count);
void CloseOutput();

// --- Machine state a test may look at or set up ---
// Puts a keystroke at the end of the BIOS keyboard buffer, as if typed;
// false when the buffer is full (it holds 15 keys).
bool StuffKey(uint8_t ch, uint8_t scan);
// Heap blocks the program holds.
uint16_t LiveHeapBlocks();
// The speaker is driven by the timer: a tone is sounding.
bool SpeakerSounding();

}  // namespace textwin::conformance
