#include <gtest/gtest.h>

#include <string>

#include <platform/terminal/capabilities.h>
#include <platform/terminal/output.h>
#include <platform/terminal/route_planner.h>

#include "model_terminal.h"

namespace textwin::terminal {
namespace {

using testing::ModelTerminal;

// Cells written again cost a byte each, or cannot be written at all.
class ByteEach final : public RoutePlanner::Rewrites {
 public:
  explicit ByteEach(bool allowed) : allowed_(allowed) {}
  size_t RewriteCost(int, int from, int to, size_t below) const override {
    const size_t bytes = static_cast<size_t>(to - from);
    return allowed_ && bytes < below ? bytes : None;
  }

 private:
  bool allowed_;
};

// A terminal whose one-cell move right is longer than a padded block when
// repeated, with no parameterised moves along a row and a long address: the
// routes it takes are made and sent from outside the planner's tables.
Capabilities LongMoves() {
  Capabilities caps;
  caps.CursorAddress = "\x1b[" + std::string(60, '0') + "%i%p1%d;%p2%dH";
  caps.Right1 = "\x1b[" + std::string(20, '0') + "1C";
  caps.Left1 = "\b";
  caps.Down1 = "\n";
  caps.Up1 = "\x1b[A";
  caps.RowAddress = "\x1b[%i%p1%dd";
  caps.CarriageReturn = "\r";
  return caps;
}

// Every route between places of a terminal, on terminals with different
// motions: sent from a known place, it puts the cursor where it was asked
// to go and takes as many bytes as it was weighed at, the cells written
// again included; twice, so that the bytes kept from the first time are
// checked too. From an unknown place it is the address.
TEST(RoutePlanner, EveryRouteLandsWhereAskedAndCostsWhatItWasWeighedAt) {
  constexpr int Rows = 13;
  constexpr int Columns = 24;
  struct Case {
    const char* what;
    const char* type;  // nullptr: LongMoves()
    bool rewrites;
  } const cases[] = {
      {"xterm", "xterm-256color", false}, {"xterm, writing cells again", "xterm-256color", true},
      {"vt100", "vt100", false},          {"linux", "linux", true},
      {"long moves", nullptr, false},     {"long moves, writing cells again", nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Capabilities caps;
    if (c.type == nullptr) {
      caps = LongMoves();
    } else {
      std::string error;
      ASSERT_TRUE(LoadCapabilities(c.type, -1, caps, error)) << error;
    }
    RoutePlanner planner(caps);
    planner.Measure(Rows, Columns);
    const ByteEach rewrites(c.rewrites);
    ModelTerminal model(Rows, Columns);
    Output out;
    int mismatches = 0;
    for (int pass = 0; pass < 2; ++pass) {
      for (int fromRow = 0; fromRow < Rows; fromRow += 3) {
        for (int fromColumn = 0; fromColumn < Columns; fromColumn += 5) {
          for (int row = 0; row < Rows; ++row) {
            for (int column = 0; column < Columns; ++column) {
              model.Feed("\x1b[" + std::to_string(fromRow + 1) + ";" +
                         std::to_string(fromColumn + 1) + "H");
              const RoutePlanner::Cursor from{true, fromRow, fromColumn};
              RoutePlanner::Way way;
              const size_t cost = planner.Cost(from, row, column, rewrites, way);
              out.Clear();
              const int again = planner.Go(from, row, column, way, out);
              std::string bytes(out.View());
              bytes.append(static_cast<size_t>(again), 'x');
              model.Feed(bytes);
              if (model.CursorRow() != row || model.CursorColumn() != column ||
                  bytes.size() != cost) {
                if (++mismatches <= 5)
                  ADD_FAILURE() << "from " << fromRow << "," << fromColumn << " to " << row << ","
                                << column << ": at " << model.CursorRow() << ","
                                << model.CursorColumn() << " after " << bytes.size()
                                << " bytes, weighed at " << cost;
              }
            }
          }
        }
      }
    }
    for (int row = 0; row < Rows; row += 4) {
      for (int column = 0; column < Columns; column += 7) {
        RoutePlanner::Way way;
        const size_t cost = planner.Cost({}, row, column, rewrites, way);
        out.Clear();
        EXPECT_EQ(planner.Go({}, row, column, way, out), 0);
        EXPECT_EQ(out.Size(), cost);
        EXPECT_EQ(out.Size(), planner.AddressLength(row, column));
        model.Feed(std::string(out.View()));
        EXPECT_EQ(model.CursorRow(), row);
        EXPECT_EQ(model.CursorColumn(), column);
      }
    }
    EXPECT_TRUE(model.Faults.empty()) << model.Faults.front();
  }
}

}  // namespace
}  // namespace textwin::terminal
