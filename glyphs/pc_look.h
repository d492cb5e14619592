// How the PC's text screen looks on its two adapters, for whatever draws it
// in pixels (and, for the monochrome renditions, the terminal): the 16
// colours, what an attribute shows in colour (video mode 3) and on the
// monochrome adapter (mode 7), the blink phase, and the scan lines of a
// 16-line cell that the BIOS cursor shape covers. Colours are given by their
// numbers in the palette: each renderer turns them into its own pixels.
// Every attribute and every shape has a look; none is an error.
#pragma once

#include <cstdint>

#include "cp437_8x16.h"

namespace textwin::glyphs {

// The 16 PC colours as a VGA shows them, 0xRRGGBB by colour number.
inline constexpr uint32_t Palette[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};
constexpr uint8_t Black = 0;
constexpr uint8_t LightGrey = 7;  // also the monochrome adapter's normal shade
constexpr uint8_t White = 15;     // and its intense one

// The attribute bits that make a character blink and, on the monochrome
// adapter, intense.
constexpr uint8_t BlinkBit = 0x80;
constexpr uint8_t IntenseBit = 0x08;

// What the monochrome adapter makes of an attribute's colour bits (blink and
// intensity aside): 00h shows nothing, 70h is reverse video, 01h underlines,
// the rest is normal. Inline, for the terminal's renditions too.
enum class MonoRendition : uint8_t { Hidden, Reverse, Underline, Normal };
constexpr MonoRendition MonoRenditionOf(uint8_t attribute) {
  constexpr uint8_t ColourBits = 0x77, Invisible = 0x00, Reverse = 0x70, Underline = 0x01;
  const uint8_t colours = attribute & ColourBits;
  return colours == Invisible   ? MonoRendition::Hidden
         : colours == Reverse   ? MonoRendition::Reverse
         : colours == Underline ? MonoRendition::Underline
                                : MonoRendition::Normal;
}

// An underline covers the cell's last scan line.
constexpr int UnderlineLine = GlyphHeight - 1;

// How an attribute shows. In colour the foreground is the low nibble and the
// background bits 4-6; in monochrome its rendition, in the adapter's black,
// normal and intense shades. In the blink's off phase a blinking character
// and its underline are not drawn.
struct AttributeLook {
  uint8_t Foreground;  // colour numbers
  uint8_t Background;
  bool Hidden;     // no character: the cell shows its background alone
  bool Underline;  // the underline line in the foreground colour
};
AttributeLook LookOf(uint8_t attribute, bool mono, bool blinkOn);

// The cell's scan lines a cursor shape covers, stretched from the adapter's
// own lines (8 a cell in colour, 14 in monochrome, as the BIOS takes the
// shape) to the cell's 16, both within the cell. The shape's bit 5, which
// hides the cursor, is not a line.
struct CursorLines {
  int First;  // lines First..Last, or when split 0..Last and First..15
  int Last;
  bool Split;           // the shape's start is below its end
  bool StartsPastCell;  // the shape's start is below the adapter's last line
};
CursorLines CursorLinesOf(uint8_t start, uint8_t end, bool mono);

}  // namespace textwin::glyphs
