// The terminal model itself, where it goes beyond what the front end sends:
// the sequences the peers in bench/ send, whose screens bench/replay compares
// with textwin's through it.
#include "model_terminal.h"

#include <gtest/gtest.h>

#include <string>

namespace textwin::testing {
namespace {

TEST(ModelTerminal, LineDrawingSetInGZeroOrThroughShiftOut) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string row;  // the first row as it shows, trailing blanks left out
  } cases[] = {
      {"G0 designated", "\x1b(0lqk\x1b(Bxq", "┌─┐xq"},
      {"G1, shifted out and in", "\x1b)0x\x0ex\x0fx", "x│x"},
      {"letters below 60h stay", "\x1b(0AZ~\x1b(B", "AZ·"},
      {"G1 designated, never shifted to", "\x1b)0lq", "lq"},
      {"back to ASCII", "\x1b(0j\x1b(Bj", "┘j"},
  };
  for (const Case& c : cases) {
    ModelTerminal model(3, 10);
    model.Feed(c.bytes);
    std::string row = model.RowText(0);
    row.erase(row.find_last_not_of(' ') + 1);
    EXPECT_EQ(row, c.row) << c.what;
    EXPECT_TRUE(model.Faults.empty()) << c.what << ": " << model.Faults.front();
  }
}

TEST(ModelTerminal, WithoutAutowrapTheLastColumnIsOverwritten) {
  ModelTerminal model(3, 4);
  model.Feed("\x1b[?7labcdef");
  EXPECT_EQ(model.RowText(0), "abcf");
  EXPECT_EQ(model.RowText(1), "    ");
  model.Feed("\x1b[?7h\x1b[1;4Hxy");
  EXPECT_EQ(model.RowText(0), "abcx");
  EXPECT_EQ(model.RowText(1), "y   ");
  EXPECT_TRUE(model.Faults.empty());
}

TEST(ModelTerminal, AScrollingRegionOfTheWholeScreenHomesTheCursor) {
  struct Case {
    const char* what;
    std::string bytes;
    bool fault;
  } cases[] = {
      {"no parameters", "\x1b[3;3H\x1b[r", false},
      {"rows given", "\x1b[3;3H\x1b[1;5r", false},
      {"fewer rows", "\x1b[3;3H\x1b[2;5r", true},
  };
  for (const Case& c : cases) {
    ModelTerminal model(5, 10);
    model.Feed(c.bytes);
    EXPECT_EQ(model.CursorRow(), 0) << c.what;
    EXPECT_EQ(model.CursorColumn(), 0) << c.what;
    EXPECT_EQ(!model.Faults.empty(), c.fault) << c.what;
  }
}

}  // namespace
}  // namespace textwin::testing
