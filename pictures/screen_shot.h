// Screens to draw, taken where the programs really ran: the emulated PC's
// as it stands, or a dump that a program on DOS wrote of its own screen.
// A dump is the BIOS's view in six bytes (video mode, rows, the cursor's row
// and column, zero-based, its start and end scan lines) followed by the
// screen buffer, 160 bytes a row.
#pragma once

#include <string>

#include "screen_image.h"

namespace pictures {

constexpr size_t DumpHeaderBytes = 6;

TextScreen EmulatedScreen();

// False, with the reason on stderr, when the file is no dump.
bool ReadDump(const std::string& path, TextScreen& screen);

}  // namespace pictures
