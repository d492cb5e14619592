#include <gtest/gtest.h>

#include <string>

#include <platform/terminal/capabilities.h>
#include <platform/terminal/expansions.h>
#include <platform/terminal/output.h>

namespace textwin::terminal {
namespace {

// Padded copies write a whole block and keep only the piece's length: what
// comes out must be the expansions one after another, whatever their
// length, their place in the table and the room left in the buffer.
TEST(ExpansionTable, AppendsWhatTerminfoExpandsToInEveryCase) {
  const std::string longCap = std::string(40, 'x') + "%p1%d";
  struct Case {
    const char* what;
    std::string cap;
    int first;
    int second;
  } const cases[] = {
      {"a short one", "\x1b[%i%p1%d;%p2%dH", 3, 7},
      {"the same again, from the table", "\x1b[%i%p1%d;%p2%dH", 3, 7},
      {"beyond the table", "\x1b[%i%p1%d;%p2%dH", 300, 7},
      {"longer than a padded block", longCap, 5, 0},
      {"empty", "", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpansionTable table;
    table.Reset(c.cap, 25, 80);
    const std::string expected = Expand(c.cap, c.first, c.second);
    EXPECT_EQ(std::string(table.Get(c.first, c.second)), expected);
    Output out;
    out.Clear();
    out.Put('<');
    table.AppendTo(out, c.first, c.second);
    table.AppendTo(out, c.first, c.second);
    out.Put('>');
    EXPECT_EQ(std::string(out.View()), "<" + expected + expected + ">");
  }
}

TEST(Output, KeepsEveryByteAsItGrows) {
  ExpansionTable moves;
  moves.Reset("\x1b[%p1%dC", 100);
  const Padded newline(std::string("\r\n"));
  const Padded longer(std::string(50, 'y'));
  Output out;
  out.Clear();
  std::string expected;
  for (int i = 0; i < 3000; ++i) {
    moves.AppendTo(out, i % 100);
    expected += Expand("\x1b[%p1%dC", i % 100);
    out.Append(i % 7 == 0 ? longer : newline);
    expected += i % 7 == 0 ? longer.Text : newline.Text;
    char* bytes = out.Reserve(3);
    bytes[0] = 'a';
    bytes[1] = 'b';
    out.Advance(2);
    expected += "ab";
  }
  EXPECT_EQ(std::string(out.View()), expected);
  out.Clear();
  EXPECT_TRUE(out.Empty());
}

}  // namespace
}  // namespace textwin::terminal
