// The DOS benchmark's floor: a window's screen work done by plain code
// straight in the video buffer, as a DOS program written without the toolkit
// would do it: rows saved and given back with rep movsw, rows of a fill with
// rep stosw, single cells with one store each. The same cells as the toolkit
// changes: the area with its shadow saved, the shadow's attributes darkened,
// the box framed double and cleared, a line written; the window below
// re-lined single while it is covered, double again once it is on top.
#pragma once

#include <cstdint>

namespace plain_dos {

struct Window {
  uint8_t left, top, right, bottom;  // 1-based, bounds included
  uint8_t attr;
  uint16_t* saved;  // room for the area: box plus two columns and a row
};

// Room a window's saved area takes, in cells.
constexpr uint16_t SavedCells(uint8_t width, uint8_t height) {
  return static_cast<uint16_t>((width + 2) * (height + 1));
}

// `segment` is the video buffer; `line` may be empty.
void Open(uint16_t segment, const Window& window, const Window* below, const char* line);
void Close(uint16_t segment, const Window& window, const Window* below);

}  // namespace plain_dos
