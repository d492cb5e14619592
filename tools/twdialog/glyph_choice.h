// Which screen byte shows each character of a run's texts, where the PC can
// load glyphs (the terminal's emulated PC, platform/emulated/glyph_table.h).
// A character of code page 437 keeps its own byte while no other character
// holds it; every other character takes one of the bytes the boxes never
// draw (the accented letters and symbols at 80h-AFh and E0h-FEh, those a
// run's texts do not use as themselves), loaded with it. So texts show
// exactly and answers come back byte for byte as given. Once the machine
// runs (Load), the bytes still free go to the keyboard, which loads a
// character typed that no byte shows into one of them.
#pragma once

#include <cstdint>

namespace twdialog::glyphs {

// The byte that shows `code`, chosen now if no byte does yet; -1 when no
// free byte is left or the character cannot be a glyph (a control, a
// combining or zero-width character, one of the wide scripts).
int ByteFor(char32_t code);
// A plain stand-in for a character shown where no byte is left for it
// (" for “, - for –), 0 when there is none.
char StandIn(char32_t code);
// Loads the bytes chosen so far into the machine and hands the rest to the
// keyboard; from then on ByteFor asks the machine.
void Load();

}  // namespace twdialog::glyphs
