// The terminal's character set, as the locale says (LC_ALL, LC_CTYPE, LANG
// and nl_langinfo(CODESET)). In UTF-8 every code page 437 glyph is sent as
// it is, but for the single line pieces: a terminal that honours its
// line-drawing set in UTF-8 (terminfo's smacs, rmacs and acsc, and no U8#1)
// gets those as one byte of that set, unless NCURSES_NO_UTF8_ACS is set to
// other than 0. In any other set each glyph becomes the set's own byte for it
// (through iconv), or, for line drawing and the few other glyphs the
// terminal's alternate character set has (terminfo's acsc), that set's
// character; what neither has gets the usual close stand-in ('+', '-' and
// '|' for lines, a transliteration or '?' for the rest). Typed bytes are
// read in that set too.
#pragma once

#include <string>

#include "capabilities.h"
#include "input_decoder.h"

namespace textwin::terminal {

struct Charset {
  bool Utf8 = true;
  // UTF-8 with the single lines in the line-drawing set: Glyphs and Flags
  // say how every byte goes, as they do in a single-byte set.
  bool Utf8Lines = false;
  // For each code page 437 byte, in a single-byte set or with Utf8Lines:
  // the glyph to send (in a single-byte set a code point below 100h), and
  // AltCharsetFlag where it is sent in the alternate character set.
  char32_t Glyphs[256] = {};
  uint8_t Flags[256] = {};
  // Typed bytes 80h-FFh in code page 437.
  HighBytes Typed = {};
};

// The character set of the locale the program runs in: its name as
// nl_langinfo gives it ("UTF-8", "ISO-8859-1", "ANSI_X3.4-1968").
std::string LocaleCodeset();

// The tables for `codeset` on a terminal with `caps`. False where iconv does
// not know the set; `charset` is then UTF-8's.
bool LoadCharset(const std::string& codeset, const Capabilities& caps, Charset& charset);

// Output for a single-byte set: the encoder writes every glyph as UTF-8, and
// all of them lie below 100h; each two-byte form becomes its byte again.
void NarrowToBytes(std::string& out);

}  // namespace textwin::terminal
