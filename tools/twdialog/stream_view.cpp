#include "stream_view.h"

#include <textwin/textwin.h>

#include "host.h"
#include "message.h"
#include "views.h"

namespace twdialog {

using namespace textwin;

namespace {

constexpr uint16_t LineRoom = 256;  // a line's bytes kept; the rest is cut, as the view cuts it
constexpr uint8_t FirstPrintable = 0x20;
constexpr uint8_t Delete = 0x7F;
constexpr uint8_t Tab = '\t';
constexpr uint8_t TabStop = 8;
constexpr uint8_t CarriageReturn = '\r';
constexpr uint8_t FirstBeyondAscii = 0x80;
constexpr uint8_t StandIn = '?';

}  // namespace

bool StreamView::Start(Store& store, uint8_t column, uint8_t row, uint8_t width, uint8_t rows) {
  column_ = column;
  row_ = row;
  width_ = width;
  rows_ = rows;
  used_ = 0;
  cells_ = store.Take(static_cast<uint32_t>(width) * rows);
  lengths_ = store.Take(rows > 0 ? rows : 1);
  scratch_ = store.Take(LineRoom * 2);
  return cells_ != nullptr && lengths_ != nullptr && scratch_ != nullptr;
}

void StreamView::Add(const char* line, uint32_t length) {
  if (length > 0 && static_cast<uint8_t>(line[length - 1]) == CarriageReturn) --length;
  if (length > LineRoom - 1) length = LineRoom - 1;
  // A tab to the next eighth column, counted as dialog counts them from
  // the box's inner edge, a column left of the text; other control
  // characters (a program's escape codes) as blanks.
  char* raw = reinterpret_cast<char*>(scratch_);
  uint32_t n = 0;
  for (uint32_t i = 0; i < length && n < LineRoom - 1; ++i) {
    const uint8_t ch = static_cast<uint8_t>(line[i]);
    const bool control = ch < FirstPrintable || ch == Delete;
    raw[n++] = control ? ' ' : line[i];
    while (ch == Tab && (n + 1) % TabStop != 0 && n < LineRoom - 1)
      raw[n++] = ' ';
  }
  length = n;
  raw[length] = 0;
  Store room;
  room.Reset(scratch_ + LineRoom, LineRoom);
  Bytes shown;
  Message cannot;
  if (!host::ToScreen(raw, false, room, shown, cannot)) {
    // Not text the screen can take (bytes of another encoding, a wide
    // character): what lies beyond ASCII is a stand-in each.
    for (uint32_t i = 0; i < length; ++i) {
      if (static_cast<uint8_t>(raw[i]) >= FirstBeyondAscii) raw[i] = StandIn;
    }
    room.Reset(scratch_ + LineRoom, LineRoom);
    if (!host::ToScreen(raw, false, room, shown, cannot)) shown = {};
  }
  if (rows_ == 0) return;
  if (used_ == rows_) {
    // The oldest row goes.
    for (uint32_t i = 0; i + width_ < static_cast<uint32_t>(rows_) * width_; ++i)
      cells_[i] = cells_[i + width_];
    for (uint8_t r = 0; r + 1 < rows_; ++r)
      lengths_[r] = lengths_[r + 1];
    --used_;
  }
  const uint32_t kept = shown.Length < width_ ? shown.Length : width_;
  uint8_t* cells = cells_ + static_cast<uint32_t>(used_) * width_;
  for (uint32_t i = 0; i < kept; ++i)
    cells[i] = shown.Data[i];
  lengths_[used_++] = static_cast<uint8_t>(kept);
}

void StreamView::Draw() const {
  for (uint8_t r = 0; r < rows_; ++r) {
    const uint8_t row = static_cast<uint8_t>(row_ + r);
    PutBlanks(column_, row, width_, Look::Window);
    if (r < used_)
      Put(column_, row, cells_ + static_cast<uint32_t>(r) * width_, lengths_[r], Look::Window);
  }
}

void StreamView::DrawRule(uint8_t left, uint8_t right) const {
  for (uint8_t column = left; column <= right; ++column)
    Put(column, static_cast<uint8_t>(row_ - 1), &SingleBox.Horizontal, 1, Look::Window);
}

}  // namespace twdialog
