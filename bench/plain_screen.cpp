/*
 * Draws overlapping windows and a one-line edit field straight into the screen's cell array.
 * MakeWindow works out a window's clipped area and sizes its buffer, Open fills that buffer before
 * drawing over the area, and Close copies it back. The buffer holds the screen as it was at
 * opening, so overlapping windows must be closed in reverse order.
 */
#include "plain_screen.h"

#include <cstring>

#include <textwin/input/keys.h>
#include <textwin/windows/frames.h>

namespace plain {

namespace {

// The attribute takes the high byte, the character the low one: 'A' with 0x1F gives 0x1F41.
constexpr uint16_t Cell(uint8_t ch, uint8_t attr) { return static_cast<uint16_t>(attr << 8 | ch); }

void Box(Screen& screen, Rect box, const textwin::BoxPieces& pieces, uint8_t attr) {
  uint16_t* top = &screen.cells[box.top - 1][0];
  uint16_t* bottom = &screen.cells[box.bottom - 1][0];
  top[box.left - 1] = Cell(pieces.TopLeft, attr);
  bottom[box.left - 1] = Cell(pieces.BottomLeft, attr);
  for (int column = box.left + 1; column < box.right; ++column) {
    top[column - 1] = Cell(pieces.Horizontal, attr);
    bottom[column - 1] = Cell(pieces.Horizontal, attr);
  }
  top[box.right - 1] = Cell(pieces.TopRight, attr);
  bottom[box.right - 1] = Cell(pieces.BottomRight, attr);
  for (int row = box.top + 1; row < box.bottom; ++row) {
    screen.cells[row - 1][box.left - 1] = Cell(pieces.Vertical, attr);
    screen.cells[row - 1][box.right - 1] = Cell(pieces.Vertical, attr);
  }
}

// Replaces only the attribute, so a second pass changes nothing; both shadow loops in Open cover
// the corner cells.
void Shade(Screen& screen, int column, int row) {
  uint16_t& cell = screen.cells[row - 1][column - 1];
  cell = static_cast<uint16_t>((cell & 0xFF) | textwin::ShadowAttr << 8);
}

}  // namespace

void SaveRows(const Screen& screen, Rect area, uint16_t* buffer) {
  const size_t width = area.right - area.left + 1;
  for (int row = area.top; row <= area.bottom; ++row, buffer += width)
    std::memcpy(buffer, &screen.cells[row - 1][area.left - 1], width * sizeof(uint16_t));
}

void RestoreRows(Screen& screen, Rect area, const uint16_t* buffer) {
  const size_t width = area.right - area.left + 1;
  for (int row = area.top; row <= area.bottom; ++row, buffer += width)
    std::memcpy(&screen.cells[row - 1][area.left - 1], buffer, width * sizeof(uint16_t));
}

Window MakeWindow(Rect box, uint8_t attr) {
  Window window;
  window.box = box;
  // The shadow is cut at column 80 and never takes row 25: a box ending at column 79, row 24 gets
  // one shadow column and no shadow row.
  window.area = {box.left, box.top, box.right + 2 > Columns ? Columns : box.right + 2,
                 box.bottom + 1 > Rows - 1 ? box.bottom : box.bottom + 1};
  window.attr = attr;
  window.saved.resize((window.area.right - window.area.left + 1) *
                      (window.area.bottom - window.area.top + 1));
  return window;
}

void Open(Screen& screen, Window& window, const Window* below, const char* line) {
  // Done before SaveRows, so the saved cells hold the single frame, and before the new box, which
  // these lines would otherwise cut through where the two overlap.
  if (below != nullptr) Box(screen, below->box, textwin::SingleBox, below->attr);
  SaveRows(screen, window.area, window.saved.data());
  const Rect box = window.box, area = window.area;
  // The short screen's shadow: two columns to the right, a row below.
  for (int row = box.top + 1; row <= area.bottom; ++row) {
    for (int column = box.right + 1; column <= area.right; ++column)
      Shade(screen, column, row);
  }
  if (area.bottom > box.bottom) {
    for (int column = box.left + 2; column <= area.right; ++column)
      Shade(screen, column, area.bottom);
  }
  Box(screen, box, textwin::DoubleBox, window.attr);
  for (int row = box.top + 1; row < box.bottom; ++row) {
    for (int column = box.left + 1; column < box.right; ++column)
      screen.cells[row - 1][column - 1] = Cell(' ', window.attr);
  }
  uint16_t* text = &screen.cells[box.top][box.left + 1];
  // In a box from column 1 to 40 the text starts at column 3 and stops after at most 36
  // characters, at column 38, leaving a blank inside each side of the frame.
  for (int i = 0; line[i] != '\0' && i < box.right - box.left - 3; ++i)
    text[i] = Cell(static_cast<uint8_t>(line[i]), window.attr);
}

void Close(Screen& screen, Window& window, const Window* below) {
  RestoreRows(screen, window.area, window.saved.data());
  // Follows the restore, which has just brought the single frame back.
  if (below != nullptr) Box(screen, below->box, textwin::DoubleBox, below->attr);
}

size_t EditField(Screen& screen, int column, int row, int maxLen, const uint8_t* keys, size_t count,
                 uint8_t* text) {
  using namespace textwin;
  uint16_t* cells = &screen.cells[row - 1][column - 1];
  // Taken before the bracket is written; the whole field keeps the colours of its first cell.
  const uint8_t attr = static_cast<uint8_t>(cells[0] >> 8);
  cells[0] = Cell('[', attr);
  for (int i = 1; i <= maxLen; ++i)
    cells[i] = Cell(' ', attr);
  cells[maxLen + 1] = Cell(']', attr);
  size_t len = 0, pos = 0;  // pos 0-based
  for (size_t k = 0; k < count; ++k) {
    const uint8_t key = keys[k];
    if (key == ExtendedKey) {
      const uint8_t scan = keys[++k];
      if (scan == HomeScan) pos = 0;
      if (scan == EndScan) pos = len;
      if (scan == LeftScan && pos > 0) --pos;
      if (scan == RightScan && pos < len) ++pos;
      if (scan == DeleteScan && pos < len) {
        std::memmove(text + pos, text + pos + 1, len - pos - 1);
        --len;
      }
      if (scan == CtrlLeftScan) {
        // The first step leaves the start of the current word, so a repeated key moves on. In "new
        // york", position 8 goes to 7, back to the blank at 3, then forward to 4; from 4 it ends
        // at 0.
        if (pos > 0) --pos;
        while (pos > 0 && text[pos] == ' ')
          --pos;
        while (pos > 0 && text[pos] > ' ')
          --pos;
        while (pos < len && text[pos] == ' ')
          ++pos;
      }
      if (scan == CtrlRightScan) {
        while (pos < len && text[pos] != ' ')
          ++pos;
        while (pos < len && text[pos] == ' ')
          ++pos;
      }
    } else if (key >= SpaceKey && len < static_cast<size_t>(maxLen)) {
      // As len is below maxLen, the shifted tail still ends within maxLen bytes of text.
      std::memmove(text + pos + 1, text + pos, len - pos);
      text[pos++] = key;
      ++len;
    } else if (key == BackspaceKey && pos > 0) {
      std::memmove(text + pos - 1, text + pos, len - pos);
      --pos;
      --len;
    } else if (key == CtrlYKey) {
      len = pos = 0;
    }
    for (size_t i = 0; i < len; ++i)
      cells[1 + i] = Cell(text[i], attr);
    // Clears what a deletion or Ctrl+Y left behind on the screen.
    for (size_t i = len; i < static_cast<size_t>(maxLen); ++i)
      cells[1 + i] = Cell(' ', attr);
  }
  return len;
}

}  // namespace plain
