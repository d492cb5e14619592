// Frames and shadows: the boxes around windows and the shadow they cast.
// The window stack is the only caller and has the console window set to the
// whole screen, so coordinates are screen coordinates, 1-based. Boxes are
// drawn in CurrentAttr, with their bottom-right corner put by the BIOS so a
// box in the screen's bottom-right corner never scrolls. Callers pass
// Right >= Left + 1 and Bottom >= Top + 1; a shadow changes attributes only.
#pragma once

#include <cstdint>

namespace textwin {

// The code page 437 pieces of one kind of box.
struct BoxPieces {
  uint8_t TopLeft;
  uint8_t Horizontal;
  uint8_t TopRight;
  uint8_t Vertical;
  uint8_t BottomLeft;
  uint8_t BottomRight;
};
constexpr BoxPieces DoubleBox = {0xC9, 0xCD, 0xBB, 0xBA, 0xC8, 0xBC};  // ╔═╗║╚╝
constexpr BoxPieces SingleBox = {0xDA, 0xC4, 0xBF, 0xB3, 0xC0, 0xD9};  // ┌─┐│└┘

// Dark grey on black: the characters under a shadow show through dimmed.
constexpr uint8_t ShadowAttr = 0x08;

// Screens shorter than this get the wide shadow: two columns, offset two.
constexpr uint16_t TallScreenRows = 30;

// --- Boxes in CurrentAttr ---
void DrawDoubleFrame(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom);
void DrawSingleFrame(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom);

// --- Re-lining an existing box ---
// Redraws the box in the attribute its top-left cell has on screen. Leaves
// CurrentAttr and ConsoleWindow as they were; the cursor is left on the box.
void RedrawFrameSingle(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom);
void RedrawFrameDouble(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom);

// --- Shadow ---
// Paints the shadow of the box (left, top)-(right, bottom) inside the saved
// area that reaches column areaRight and row areaBottom, straight into the
// screen buffer, whatever the console window.
void DrawShadow(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom, uint8_t areaRight,
                uint8_t areaBottom);

}  // namespace textwin
