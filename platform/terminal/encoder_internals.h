// What the screen encoder's two halves share: screen_encoder.cpp, which
// turns a frame into pieces, weighs the cursor's routes to them and writes
// them, and sequences.cpp, which measures and sends the terminal's motions
// and renditions. How a cell looks to the terminal, how a glyph is sent, the
// moves between places as measured. Private to them; callers need none of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "screen_encoder.h"

namespace textwin::terminal {

constexpr size_t None = static_cast<size_t>(-1);
// Cells in between worth writing again rather than moving over.
constexpr int MaxRewrite = 8;
// Blanks look the same whatever their foreground, unless they are reversed.
constexpr uint8_t BlankLookFlags = UnderlineFlag | ReverseFlag;

// Keeps the cheaper of the best route so far and a candidate.
template <typename Route>
void Consider(Route& best, size_t cost, Route candidate) {
  if (cost < best.Cost) {
    candidate.Cost = cost;
    best = candidate;
  }
}

inline bool IsBlank(const Cell& cell) { return cell.Glyph == U' '; }

// A blank with no blank after it on its row is written, never erased: it
// takes a byte, and an erase more.
inline bool LoneBlank(const Cell* row, int column, int columns) {
  return column + 1 == columns || !IsBlank(row[column + 1]);
}

inline size_t Utf8Length(char32_t code) {
  return code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
}

// Writes the UTF-8 form of a glyph to `bytes`, four at most; returns how many.
inline size_t Utf8(char32_t code, char* bytes) {
  if (code < 0x80) {
    bytes[0] = static_cast<char>(code);
    return 1;
  }
  if (code < 0x800) {
    bytes[0] = static_cast<char>(0xC0 | code >> 6);
    bytes[1] = static_cast<char>(0x80 | (code & 0x3F));
    return 2;
  }
  if (code < 0x10000) {
    bytes[0] = static_cast<char>(0xE0 | code >> 12);
    bytes[1] = static_cast<char>(0x80 | (code >> 6 & 0x3F));
    bytes[2] = static_cast<char>(0x80 | (code & 0x3F));
    return 3;
  }
  bytes[0] = static_cast<char>(0xF0 | code >> 18);
  bytes[1] = static_cast<char>(0x80 | (code >> 12 & 0x3F));
  bytes[2] = static_cast<char>(0x80 | (code >> 6 & 0x3F));
  bytes[3] = static_cast<char>(0x80 | (code & 0x3F));
  return 4;
}

inline void PutUtf8(std::string& out, char32_t code) {
  char bytes[4];
  out.append(bytes, Utf8(code, bytes));
}

inline ScreenEncoder::Pen ScreenEncoder::PenOf(const Style& style) const {
  const ForegroundPen& fg = foregrounds_[style.Fg == DefaultColour ? 16 : style.Fg & 15];
  const int bg = backgrounds_[style.Bg == DefaultColour ? 8 : style.Bg & 7];
  return Pen{fg.Fg, bg, static_cast<uint8_t>(((style.Flags & 15) | fg.Flags) & shownFlags_)};
}

inline bool ScreenEncoder::SameLook(const Cell& a, const Cell& b) const {
  return a == b || (IsBlank(a) && IsBlank(b) && BlankFits(a.Look, PenOf(b.Look)));
}

inline bool ScreenEncoder::Fits(const Cell& cell, const Pen& pen) const {
  return IsBlank(cell) ? BlankFits(cell.Look, pen) : PenOf(cell.Look) == pen;
}

inline int ScreenEncoder::Corner(const Frame& next, int row) const {
  const bool scrolls = caps_.AutoMargins && !caps_.LateWrap;
  return scrolls && row == next.Rows - 1 ? next.Columns - 1 : -1;
}

inline size_t ScreenEncoder::AddressLength(int row, int column) const {
  return addresses_[static_cast<size_t>(row) * columnPlaces_ + column];
}

inline const ScreenEncoder::Along& ScreenEncoder::MovesAlong(int from, int to) const {
  return alongs_[static_cast<size_t>(from) * columnPlaces_ + to];
}

inline const ScreenEncoder::Across& ScreenEncoder::PlanAcross(int from, int to) const {
  return acrosses_[static_cast<size_t>(from) * rowPlaces_ + to];
}

}  // namespace textwin::terminal
