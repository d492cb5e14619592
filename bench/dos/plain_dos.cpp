/*
 * Draws and removes framed, shadowed windows by storing character cells straight in the video
 * buffer. Open saves the area under box and shadow into the caller's buffer before drawing over
 * it; Close copies it back and re-lines the window below. That buffer is all that links the two
 * calls, so overlapping windows must close in reverse order of opening.
 */
#include "plain_dos.h"

#include <textwin/screen/console.h>
#include <textwin/windows/frames.h>

namespace plain_dos {

namespace {

constexpr uint16_t RowBytes = textwin::RowBytes;

// Columns and rows count from 1 and a cell takes two bytes, so column 10 of row 5 lies at 4 *
// RowBytes + 18.
uint16_t Offset(uint8_t column, uint8_t row) {
  return static_cast<uint16_t>((row - 1) * RowBytes + (column - 1) * 2);
}

uint16_t Cell(uint8_t ch, uint8_t attr) { return static_cast<uint16_t>(attr << 8 | ch); }

// FS holds the video buffer while a window is drawn; the compiler never
// uses FS, and nothing here calls BIOS or DOS.
void UseScreen(uint16_t segment) { asm volatile("movw %w0, %%fs" : : "r"(segment)); }

// The offset is widened because the address uses a 32-bit register, whose upper half must be zero.
void Store(uint16_t offset, uint16_t cell) {
  asm volatile("movw %w1, %%fs:(%0)" : : "r"(static_cast<uint32_t>(offset)), "r"(cell) : "memory");
}

// The attribute is a cell's second byte in memory, so the character under the shadow stays.
void StoreAttr(uint16_t offset, uint8_t attr) {
  asm volatile("movb %b1, %%fs:1(%0)" : : "r"(static_cast<uint32_t>(offset)), "q"(attr) : "memory");
}

// rep stosw can only store through ES, so ES is borrowed and then put back for the compiled code
// around it.
void Fill(uint16_t segment, uint16_t offset, uint16_t cell, uint16_t count) {
  uint32_t di = offset, cx = count;
  asm volatile(
      "pushw %%es\n\t"
      "movw %w[segment], %%es\n\t"
      "rep stosw %%ax, %%es:(%%edi)\n\t"
      "popw %%es"
      : "+D"(di), "+c"(cx)
      : [segment] "r"(segment), "a"(cell)
      : "memory");
}

// The FS override covers only the source; the words land through ES, which must address the
// program's data.
void FromScreen(uint16_t* words, uint16_t offset, uint16_t count) {
  uint32_t si = offset, di = reinterpret_cast<uint32_t>(words), cx = count;
  asm volatile("rep movsw %%fs:(%%esi), %%es:(%%edi)" : "+S"(si), "+D"(di), "+c"(cx) : : "memory");
}

void ToScreen(uint16_t segment, uint16_t offset, const uint16_t* words, uint16_t count) {
  uint32_t si = reinterpret_cast<uint32_t>(words), di = offset, cx = count;
  asm volatile(
      "pushw %%es\n\t"
      "movw %w[segment], %%es\n\t"
      "rep movsw %%ds:(%%esi), %%es:(%%edi)\n\t"
      "popw %%es"
      : "+S"(si), "+D"(di), "+c"(cx)
      : [segment] "r"(segment)
      : "memory");
}

// Needs UseScreen first and a box at least two columns wide. For columns 10 to 40, inside is 29
// cells and right is 60 bytes.
void Box(uint16_t segment, const Window& window, const textwin::BoxPieces& pieces) {
  const Window w = window;
  const uint16_t inside = static_cast<uint16_t>(w.right - w.left - 1);
  const uint16_t top = Offset(w.left, w.top), bottom = Offset(w.left, w.bottom);
  const uint16_t right = static_cast<uint16_t>((w.right - w.left) * 2);
  Store(top, Cell(pieces.TopLeft, w.attr));
  Fill(segment, top + 2, Cell(pieces.Horizontal, w.attr), inside);
  Store(top + right, Cell(pieces.TopRight, w.attr));
  const uint16_t side = Cell(pieces.Vertical, w.attr);
  for (uint16_t at = top + RowBytes; at < bottom; at += RowBytes) {
    Store(at, side);
    Store(at + right, side);
  }
  Store(bottom, Cell(pieces.BottomLeft, w.attr));
  Fill(segment, bottom + 2, Cell(pieces.Horizontal, w.attr), inside);
  Store(bottom + right, Cell(pieces.BottomRight, w.attr));
}

uint16_t AreaWidth(const Window& w) { return static_cast<uint16_t>(w.right - w.left + 3); }

}  // namespace

// The window is taken by value and every bound worked out before its loop,
// so that the stores to the screen (which clobber memory) reload nothing.
void Open(uint16_t segment, const Window& window, const Window* below, const char* line) {
  const Window w = window;
  UseScreen(segment);
  // Re-lined before the save, so that the saved cells hold the single frame.
  if (below != nullptr) Box(segment, *below, textwin::SingleBox);
  const uint16_t width = AreaWidth(w);
  uint16_t* saved = w.saved;
  // One row past the area, in the same column, so steps of RowBytes meet it exactly. The box
  // (10,5)-(40,12) saves rows 5 to 13 of 33 cells each, 297 in all.
  const uint16_t areaEnd = Offset(w.left, w.bottom + 2);
  for (uint16_t at = Offset(w.left, w.top); at != areaEnd; at += RowBytes, saved += width)
    FromScreen(saved, at, width);
  // The shadow: two columns on the right from the second row down, and the
  // row below from the third column on.
  const uint16_t rightEnd = Offset(w.right + 1, w.bottom + 1);
  for (uint16_t at = Offset(w.right + 1, w.top + 1); at != rightEnd; at += RowBytes) {
    StoreAttr(at, textwin::ShadowAttr);
    StoreAttr(at + 2, textwin::ShadowAttr);
  }
  const uint16_t bottomEnd = Offset(w.right + 3, w.bottom + 1);
  for (uint16_t at = Offset(w.left + 2, w.bottom + 1); at != bottomEnd; at += 2)
    StoreAttr(at, textwin::ShadowAttr);
  Box(segment, w, textwin::DoubleBox);
  const uint16_t blank = Cell(' ', w.attr);
  const uint16_t inside = static_cast<uint16_t>(w.right - w.left - 1);
  const uint16_t insideEnd = Offset(w.left + 1, w.bottom);
  for (uint16_t at = Offset(w.left + 1, w.top + 1); at != insideEnd; at += RowBytes)
    Fill(segment, at, blank, inside);
  // Nothing clips the line, so it must fit inside the box.
  uint16_t at = Offset(w.left + 2, w.top + 1);
  for (; *line != '\0'; ++line, at += 2)
    Store(at, Cell(static_cast<uint8_t>(*line), w.attr));
}

void Close(uint16_t segment, const Window& window, const Window* below) {
  const Window w = window;
  UseScreen(segment);
  const uint16_t width = AreaWidth(w);
  const uint16_t* saved = w.saved;
  const uint16_t areaEnd = Offset(w.left, w.bottom + 2);
  for (uint16_t at = Offset(w.left, w.top); at != areaEnd; at += RowBytes, saved += width)
    ToScreen(segment, at, saved, width);
  // The restored rows bring back the single frame where they overlapped it, so the whole frame is
  // drawn double again.
  if (below != nullptr) Box(segment, *below, textwin::DoubleBox);
}

}  // namespace plain_dos
