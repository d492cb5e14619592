// The pieces of the screen's printed form that snapshots read back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include <textwin/testing.h>

namespace textwin::testing::kit {

// The attribute map's symbols, in the order attributes are first met.
extern const char AttributeSymbols[];
extern const size_t AttributeSymbolCount;

// "light grey on blue", ", blinking" after it when bit 7 is set.
std::string DescribeAttribute(uint8_t attr);
// Columns `from` to `to` of a row as UTF-8, trailing blanks trimmed.
std::string RowCharacters(int row, int from, int to);
// "cursor 12,5 visible".
std::string CursorLine(const CursorPlace& cursor);

}  // namespace textwin::testing::kit
