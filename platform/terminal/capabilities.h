// What the front end takes from the terminal's terminfo description: the
// strings it sends, the flags that say which of them are safe to use, and
// the sequences of the keys it decodes. Read once, copied out, so that the
// encoder and the decoder need nothing of terminfo but parameter expansion.
// An empty string is a capability the terminal does not have.
#pragma once

#include <string>
#include <vector>

#include "input_decoder.h"

namespace textwin::terminal {

struct Capabilities {
  // Cursor motion.
  std::string CursorAddress;   // cup: row, column
  std::string ColumnAddress;   // hpa: column
  std::string RowAddress;      // vpa: row
  std::string Home;            // home
  std::string Right;           // cuf: count
  std::string Right1;          // cuf1
  std::string Left;            // cub: count
  std::string Left1;           // cub1
  std::string Down;            // cud: count
  std::string Down1;           // cud1
  std::string Up;              // cuu: count
  std::string Up1;             // cuu1
  std::string CarriageReturn;  // cr
  // Clearing; in the current background only where BackColourErase says so.
  std::string Clear;       // clear: the whole screen, cursor home
  std::string ClearLine;   // el: to the end of the line
  std::string EraseChars;  // ech: count, cursor stays
  std::string Repeat;      // rep: character, count
  // Rendition.
  std::string AttributesOff;  // sgr0
  std::string Bold, Blink, Underline, Reverse;
  std::string Foreground, Background;      // setaf, setab: ANSI colour order
  std::string PcForeground, PcBackground;  // setf, setb: the PC's colour order
  int Colours = 0;
  // The cursor, the screen, the keypad, the bell.
  std::string CursorInvisible, CursorNormal;  // civis, cnorm
  std::string EnterScreen, ExitScreen;        // smcup, rmcup: the alternate screen
  std::string KeypadOn, KeypadOff;            // smkx, rmkx
  std::string Bell;
  std::string CursorReport;  // u7: asks where the cursor is; the answer is ESC [ row ; column R
  // The alternate character set, for line drawing.
  std::string EnterAcs, ExitAcs;  // smacs, rmacs
  std::string EnableAcs;          // enacs: makes the set smacs selects the line-drawing one
  std::string AcsPairs;           // acsc: pairs of a VT100 line-drawing letter and what to send
  bool AcsIgnoredInUtf8 = false;  // U8#1, ncurses's extension: in UTF-8 the set is not honoured
  // Bracketed paste (xterm's extension): on, off.
  std::string PasteOn, PasteOff;  // BE, BD
  // Flags.
  bool BackColourErase = false;  // bce: clears take the current background
  bool AutoMargins = false;      // am: writing past the last column wraps
  bool LateWrap = false;         // xenl: ... only when the next character comes

  // Key sequences that begin with Esc, for the decoder.
  std::vector<KeySequence> Keys;
};

// Reads the description of terminal type `type` (for `fd`, or -1). Where
// the terminal has an alternate character set, AttributesOff leaves it too,
// so that turning the attributes off puts the terminal in a known set. On
// failure returns false with `error` saying why: no description, or one
// without cursor addressing or clearing (dumb terminals), which cannot show
// a screen.
bool LoadCapabilities(const char* type, int fd, Capabilities& caps, std::string& error);

// A parameterised capability expanded, as terminfo's tparm does.
std::string Expand(const std::string& cap, int first, int second = 0);

}  // namespace textwin::terminal
