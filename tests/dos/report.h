// Dumps of the conformance host: plain text, one item a line, numbers in
// hex, the screen as two lines a row (characters, then attributes, two hex
// digits a cell). Everything is read through the seam, so that a dump says
// what the machine holds, not what the toolkit believes.
#pragma once

#include <cstdint>

#include <textwin/text.h>

namespace textwin::conformance {

// --- Notes: results of a scenario, written into its dump ---
void Note(const char* label, uint32_t value);  // "label value" in hex
void NoteText(const char* label, const Text& text);
void NoteCheck(const char* label, bool passed);  // "label ok" or "label FAILED"

// The screen, the BIOS cursor, the toolkit's state and the notes taken since
// the last dump, into `name`.
void WriteStateDump(const char* name);
// The screen, the BIOS cursor and the notes: what a program left behind.
void WriteScreenDump(const char* name);

}  // namespace textwin::conformance
