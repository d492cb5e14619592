// The floors the toolkit is measured against: the same screen work done by
// plain code on a plain array of cells, with no machine in between. Saved
// rows move with memcpy, cells are written with plain stores.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plain {

constexpr int Columns = 80;
constexpr int Rows = 25;

struct Screen {
  uint16_t cells[Rows][Columns];
};

struct Rect {
  int left, top, right, bottom;  // 1-based, bounds included
};

// Rows of `area` copied into `buffer` one after another, and back.
void SaveRows(const Screen& screen, Rect area, uint16_t* buffer);
void RestoreRows(Screen& screen, Rect area, const uint16_t* buffer);

// A window as the toolkit draws it: the area with its shadow saved, the
// shadow darkened, a box (double or single), the interior cleared and a line
// written; the window below is re-lined single while this one is on top.
struct Window {
  Rect box;
  Rect area;  // box plus shadow, as saved
  uint8_t attr;
  std::vector<uint16_t> saved;
};
Window MakeWindow(Rect box, uint8_t attr);
void Open(Screen& screen, Window& window, const Window* below, const char* line);
void Close(Screen& screen, Window& window, const Window* below);

// A one-line field edited with the keys of `keys` (character, or 0 then a
// scan code), the field redrawn after each key as the editor does it.
// Returns the text's length.
size_t EditField(Screen& screen, int column, int row, int maxLen, const uint8_t* keys, size_t count,
                 uint8_t* text);

}  // namespace plain
