#include "placement.h"

#include <string>

namespace textwin::terminal {

namespace {

// `cap` with its parameter `which` (1 or 2) moved by `offset`: each time the
// parameter is pushed, the offset is added to it, before %i or any format
// sees it (terminfo's %{n}%+ adds a constant on its stack).
std::string Offset(const std::string& cap, char which, int offset) {
  if (offset == 0) return cap;
  const std::string push = std::string("%p") + which;
  const std::string add = "%{" + std::to_string(offset) + "}%+";
  std::string moved;
  size_t from = 0;
  for (size_t at; (at = cap.find(push, from)) != std::string::npos; from = at + push.size()) {
    // A %p1 after an odd number of percent signs is text, not a push ("%%p1").
    size_t percents = 0;
    while (at > percents && cap[at - percents - 1] == '%')
      ++percents;
    moved.append(cap, from, at + push.size() - from);
    if (percents % 2 == 0) moved += add;
  }
  moved.append(cap, from, std::string::npos);
  return moved;
}

bool Pushes(const std::string& cap, char which) {
  return cap.find(std::string("%p") + which) != std::string::npos;
}

}  // namespace

Capabilities PlacedCapabilities(const Capabilities& caps, Placement& place, int rows, int columns) {
  const bool movable = Pushes(caps.CursorAddress, '1') && Pushes(caps.CursorAddress, '2');
  if (!movable) place.Top = place.Left = 0;
  Capabilities placed = caps;
  const bool whole =
      place.Top == 0 && place.Left == 0 && place.Rows == rows && place.Columns == columns;
  if (whole) return placed;
  placed.CursorAddress = Offset(Offset(caps.CursorAddress, '1', place.Top), '2', place.Left);
  // A row or column address that cannot be moved is left out: the others do.
  placed.RowAddress = place.Top == 0 || Pushes(caps.RowAddress, '1')
                          ? Offset(caps.RowAddress, '1', place.Top)
                          : std::string();
  placed.ColumnAddress = place.Left == 0 || Pushes(caps.ColumnAddress, '1')
                             ? Offset(caps.ColumnAddress, '1', place.Left)
                             : std::string();
  if (place.Top != 0 || place.Left != 0) {
    placed.Home.clear();
    // A clear leaves the cursor at the terminal's home: it goes on to the frame's.
    placed.Clear += Expand(caps.CursorAddress, place.Top, place.Left);
  }
  if (place.Left != 0) placed.CarriageReturn.clear();
  const bool reachesRight = place.Left + place.Columns == columns;
  const bool reachesBottom = place.Top + place.Rows == rows;
  if (!reachesRight) {
    placed.ClearLine.clear();
    placed.AutoMargins = false;
  }
  // Writing the frame's last cell scrolls only at the terminal's own corner.
  if (!reachesBottom) placed.LateWrap = true;
  // The encoder clears in the colour most of the frame has: the terminal
  // around the frame keeps its own.
  placed.BackColourErase = false;
  return placed;
}

}  // namespace textwin::terminal
