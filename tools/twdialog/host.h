// What twdialog needs of the machine it runs on, beside the toolkit: each
// machine's layer (the terminal's, DOS's) implements these, and the build
// links one. Texts come in the machine's own encoding (UTF-8 on the
// terminal, code page 437 on DOS) and go to the boxes in code page 437.
#pragma once

#include <cstdint>

#include "message.h"
#include "request.h"

namespace twdialog::host {

// A command-line text in the screen's bytes, taken from `store`. With
// `lineBreaks`, a line break is kept as LineBreak and a tab as a blank;
// otherwise both are refused with every other control character. False
// with `why` saying what cannot be shown (the character, by its code).
// Where the machine loads glyphs, a character beyond code page 437 takes a
// byte of its own while there are free bytes; past them a text only shown
// takes a plain stand-in (" for “), and an `exact` one (an answer: a tag,
// INIT, a default item) is refused.
bool ToScreen(const char* raw, bool lineBreaks, Store& store, Bytes& out, Message& why,
              bool exact = false);

// The file for --textbox, converted as ToScreen does with line breaks, a
// CR before a line end dropped and tabs expanded to every eighth column.
// False with `why` (naming the file, and the line of what cannot be shown)
// when it cannot be read or shown.
bool LoadFile(const char* path, Store& store, Bytes& out, Message& why);

// The file for --editbox, converted exactly (no stand-ins), with line
// breaks as LineBreak, and tabs and carriage returns kept as their bytes
// (09h, 0Dh) for the answer to give back; a character that would take one
// of those bytes is refused, as are a line longer than the editor's
// (edit_text.h) and a file too large to edit.
bool LoadEditable(const char* path, Store& store, Bytes& out, Message& why);

// One line of standard input for --gauge, without its line end, cut at
// `size` - 1 bytes and terminated. Shows the screen first. False at the end
// of input.
bool ReadInputLine(char* line, uint16_t size);

// One entry of a folder for the file selectors: its name in the screen's
// bytes, and whether it is a folder itself.
struct FolderEntry {
  Bytes Name;
  bool Folder = false;
};

// The entries of `folder` (a path in the screen's bytes; empty for the
// current folder), in the machine's own order, their names kept in
// `names` (`room` bytes). An entry whose name cannot be shown exactly, or
// that finds no room left, is left out. False with `why` when the folder
// cannot be read.
bool ReadFolder(const Bytes& folder, uint8_t* names, uint32_t room, FolderEntry* entries,
                uint16_t most, uint16_t& count, Message& why);
// --tailbox: up to `size` bytes of the file at `path` from byte `offset`
// on, as they are in the file; the count (0: nothing past `offset`), or -1
// when the file cannot be read. Read afresh at each call, so that a file
// that grows is followed.
int32_t ReadFileFrom(const char* path, uint32_t offset, uint8_t* bytes, uint16_t size);

// Whether `ch` separates a path's folders on this machine ('/'; on DOS '\\'
// too).
bool IsPathSeparator(uint8_t ch);

// Shows what the screen holds now (the infobox's last look), where the
// machine presents at all.
void Present();

}  // namespace twdialog::host
