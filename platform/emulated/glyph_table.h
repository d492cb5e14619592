// The emulated PC's character generator: which character each of the 256
// screen bytes shows, as the VGA's loadable fonts let a program choose. At
// power-on every byte shows its code page 437 glyph, and a program that
// never loads one sees no difference. A program may load any byte with any
// Unicode character, and may hand bytes it does not need to the keyboard:
// a character typed that no byte shows then takes the first free byte (which
// is loaded with it and is free no more), so that it reaches the program as
// that byte. Whatever shows the screen (the terminal, the page, the
// pictures, the headless form, the testing kit) shows each byte as the table
// says, and reads typed characters through it.
#pragma once

#include <cstdint>
#include <string>

namespace textwin::emulated {

// --- For the program ---
// Byte `byte` shows `character` from now on; a character 0 gives the byte
// its code page 437 glyph back. A loaded byte is no longer free. A cell
// holds one character of one column: a control character, a combining or
// zero-width one, or one of the wide scripts is refused (false, the byte
// as it was).
bool LoadGlyph(uint8_t byte, char32_t character);
// Whether `character` can be a glyph: printable and one column wide.
bool TakesOneCell(char32_t character);
// Hands `byte` to the keyboard, for characters typed that no byte shows.
void FreeGlyph(uint8_t byte);

// --- For what shows the screen and reads keys ---
// The character byte `byte` shows; byte 0 and every blank show U+0020.
char32_t GlyphCharacter(uint8_t byte);
// The whole table, 256 characters by byte, as it stands.
const char32_t* GlyphCharacters();
// The character as UTF-8, appended.
void AppendGlyph(std::string& out, uint8_t byte);
// The byte that shows `character`, -1 when none does. ASCII's printable
// characters are their own bytes while no byte has been loaded with them.
int ByteShowing(char32_t character);
// The byte a typed character reaches the program as: the one that shows it,
// else the first free byte, loaded with it; -1 when neither exists. Either
// way the byte is free no more.
int ByteForTyped(char32_t character);
// Counts the glyphs loaded since power-on, so that a front end can tell
// cheaply whether its own copy of the table is still true.
uint32_t GlyphChanges();
// Whether any byte shows other than its code page 437 glyph.
bool GlyphsLoaded();

// Power-on: code page 437, no byte free.
void ResetGlyphs();

}  // namespace textwin::emulated
