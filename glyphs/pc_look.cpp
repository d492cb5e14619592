/*
 * Works out colours and scan lines from an attribute or a cursor shape and draws nothing; no state
 * is kept, so the caller passes the adapter, and for attributes the blink phase, each time.
 */
#include "pc_look.h"

namespace textwin::glyphs {

namespace {

constexpr int ColourShapeLines = 8;
constexpr int MonoShapeLines = 14;
constexpr uint8_t ShapeLineBits = 0x1F;

}  // namespace

AttributeLook LookOf(uint8_t attribute, bool mono, bool blinkOn) {
  AttributeLook look{static_cast<uint8_t>(attribute & 0x0F),
                     static_cast<uint8_t>(attribute >> 4 & 0x07), false, false};
  if (mono) {
    const MonoRendition rendition = MonoRenditionOf(attribute);
    if (rendition == MonoRendition::Hidden) return {Black, Black, true, false};
    // Intensity is dropped here: 78h looks the same as 70h.
    if (rendition == MonoRendition::Reverse) {
      look = {Black, LightGrey, false, false};
    } else {
      look = {attribute & IntenseBit ? White : LightGrey, Black, false,
              rendition == MonoRendition::Underline};
    }
  }
  if (attribute & BlinkBit && !blinkOn) {
    look.Hidden = true;
    look.Underline = false;
  }
  return look;
}

CursorLines CursorLinesOf(uint8_t start, uint8_t end, bool mono) {
  const int shapeLines = mono ? MonoShapeLines : ColourShapeLines;
  const int from = start & ShapeLineBits, to = end & ShapeLineBits;
  const auto top = [&](int line) { return line * GlyphHeight / shapeLines; };
  const auto clamp = [](int line) {
    return line < 0 ? 0 : line >= GlyphHeight ? GlyphHeight - 1 : line;
  };
  // The last line is the one just above the next shape line's top, so the whole stretched line is
  // covered: colour shape 6-7 gives 12-15.
  return {clamp(top(from)), clamp(top(to + 1) - 1), from > to, from >= shapeLines};
}

}  // namespace textwin::glyphs
