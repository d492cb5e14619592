// The screen as people read it, the one form that the examples print, that
// headless hosts show and that the testing kit keeps in its snapshots: each
// row numbered, its characters as UTF-8; then the attributes, one symbol a
// cell, with a key in hex and in words.
#include <string>
#include <vector>

#include "emulated_pc.h"
#include "glyph_table.h"
#include "machine_state.h"

namespace textwin::emulated {

namespace {

const char* const ColourNames[16] = {
    "black",     "blue",          "green",     "cyan",       "red",         "magenta",
    "brown",     "light grey",    "dark grey", "light blue", "light green", "light cyan",
    "light red", "light magenta", "yellow",    "white",
};

// The first attribute met is '.', later ones letters.
const char Symbols[] = ".abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr size_t SymbolCount = sizeof Symbols - 1;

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

std::string DescribeAttribute(uint8_t attr) {
  std::string text = ColourNames[attr & 0x0F];
  text += " on ";
  text += ColourNames[attr >> 4 & 7];
  if (attr & 0x80) text += ", blinking";
  return text;
}

std::string RowAsUtf8(int row, int from, int to) {
  std::string line;
  for (int column = from; column <= to; ++column)
    AppendGlyph(line, CharAt(column, row));
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

std::string ScreenCharacters() {
  std::string out;
  for (int row = 1; row <= machine.rows; ++row)
    out += RowNumber(row) + RowAsUtf8(row, 1, pc::ScreenColumns) + "\n";
  return out;
}

std::string ScreenAttributes() {
  std::vector<uint8_t> seen;
  std::string out;
  for (int row = 1; row <= machine.rows; ++row) {
    std::string line = RowNumber(row);
    for (int column = 1; column <= pc::ScreenColumns; ++column) {
      const uint8_t attr = AttrAt(column, row);
      size_t i = 0;
      while (i < seen.size() && seen[i] != attr)
        ++i;
      if (i == seen.size()) seen.push_back(attr);
      line += i < SymbolCount ? Symbols[i] : '?';
    }
    out += line + "\n";
  }
  out += "   ";
  for (size_t i = 0; i < seen.size() && i < SymbolCount; ++i) {
    out += std::string(" ") + Symbols[i] + " " + Hex(seen[i]) + " " + DescribeAttribute(seen[i]) +
           (i + 1 < seen.size() ? ";" : "\n");
  }
  return out;
}

}  // namespace textwin::emulated
