// The screen as people read it, and the rest of what a user sees of the
// machine: the characters as UTF-8 and the attributes one symbol a cell
// with a key, in the form the examples print and snapshots keep.
#include <string>
#include <vector>

#include <platform/emulated/cp437.h>
#include <platform/emulated/emulated_pc.h>
#include <textwin/testing.h>

#include "screen_form.h"

namespace textwin::testing {

namespace {

constexpr int Columns = 80;

// Indexed by a 4-bit colour; backgrounds have only three bits, so they reach just the first eight
// names.
const char* const ColourNames[16] = {
    "black",     "blue",          "green",     "cyan",       "red",         "magenta",
    "brown",     "light grey",    "dark grey", "light blue", "light green", "light cyan",
    "light red", "light magenta", "yellow",    "white",
};

// Pads to two places, so row 5 gives " 5 |". The bar must stay the first one in the line, because
// snapshots cut the row there.
std::string RowNumber(int row) {
  std::string number = std::to_string(row);
  if (number.size() < 2) number.insert(0, 1, ' ');
  return number + " |";
}

std::string Hex(uint8_t byte) {
  static const char digits[] = "0123456789ABCDEF";
  return {digits[byte >> 4], digits[byte & 15]};
}

}  // namespace

namespace kit {

// A symbol's index is its attribute's place in the order met. Neither ';' nor a blank may be
// added: reading a snapshot splits the key at the one and skips the other.
const char AttributeSymbols[] = ".abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
const size_t AttributeSymbolCount = sizeof AttributeSymbols - 1;

// The low four bits are the foreground and the next three the background: 0x1F gives "white on
// blue", 0x9F the same with ", blinking".
std::string DescribeAttribute(uint8_t attr) {
  std::string text = ColourNames[attr & 0x0F];
  text += " on ";
  text += ColourNames[attr >> 4 & 7];
  if (attr & 0x80) text += ", blinking";
  return text;
}

std::string RowCharacters(int row, int from, int to) {
  std::string line;
  for (int column = from; column <= to; ++column)
    emulated::AppendCp437AsUtf8(line, emulated::CharAt(column, row));
  // On a blank row the search gives npos, and adding 1 wraps it to 0, so the whole line is erased.
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

std::string CursorLine(const CursorPlace& cursor) {
  return "cursor " + std::to_string(cursor.Column) + "," + std::to_string(cursor.Row) +
         (cursor.Visible ? " visible" : " hidden");
}

}  // namespace kit

std::string ScreenCharacters() {
  std::string out;
  for (int row = 1; row <= pc::TextRows(); ++row)
    out += RowNumber(row) + kit::RowCharacters(row, 1, Columns) + "\n";
  return out;
}

// Symbols are dealt out reading left to right, top to bottom, so the same attribute can get
// another symbol on another screen. From the 54th distinct attribute on, cells show '?' and get no
// key entry.
std::string ScreenAttributes() {
  std::vector<uint8_t> seen;
  std::string out;
  for (int row = 1; row <= pc::TextRows(); ++row) {
    std::string line = RowNumber(row);
    for (int column = 1; column <= Columns; ++column) {
      const uint8_t attr = emulated::AttrAt(column, row);
      size_t i = 0;
      while (i < seen.size() && seen[i] != attr)
        ++i;
      if (i == seen.size()) seen.push_back(attr);
      line += i < kit::AttributeSymbolCount ? kit::AttributeSymbols[i] : '?';
    }
    out += line + "\n";
  }
  // With the blank that opens each entry this makes four characters, as wide as "NN |", so the
  // first symbol stands under column 1.
  out += "   ";
  for (size_t i = 0; i < seen.size() && i < kit::AttributeSymbolCount; ++i) {
    out += std::string(" ") + kit::AttributeSymbols[i] + " " + Hex(seen[i]) + " " +
           kit::DescribeAttribute(seen[i]) + (i + 1 < seen.size() ? ";" : "\n");
  }
  return out;
}

int Pc::Rows() const { return pc::TextRows(); }
uint8_t Pc::CharAt(int column, int row) const { return emulated::CharAt(column, row); }
uint8_t Pc::AttrAt(int column, int row) const { return emulated::AttrAt(column, row); }

std::string Pc::Text(int row, int from, int to) const { return kit::RowCharacters(row, from, to); }

// Searches row by row, so text that runs on into the next row is not found, nor are blanks after a
// row's last character.
bool Pc::Shows(std::string_view utf8) const {
  for (int row = 1; row <= Rows(); ++row) {
    if (kit::RowCharacters(row, 1, Columns).find(utf8) != std::string::npos) return true;
  }
  return false;
}

CursorPlace Pc::Cursor() const {
  return {emulated::CursorScreenColumn(), emulated::CursorScreenRow(), emulated::CursorVisible()};
}

// The empty line between the halves is where a snapshot is split when read back; numbered rows are
// never empty themselves.
std::string Pc::Screen() const { return ScreenCharacters() + "\n" + ScreenAttributes(); }

std::vector<Tone> Pc::Tones() const {
  std::vector<Tone> tones;
  for (const emulated::Tone& tone : emulated::Tones())
    tones.push_back({tone.Hertz, tone.Start, tone.Stop, tone.Sounding});
  return tones;
}

size_t Pc::LiveBlocks() const { return emulated::LiveBlocks(); }
std::vector<uint16_t> Pc::LiveBlockSizes() const { return emulated::LiveBlockSizes(); }

}  // namespace textwin::testing
