#include "frame_check.h"

#include <cstdio>

namespace textwin::terminal {

using testing::ModelCell;
using testing::ModelPen;
using testing::ModelTerminal;

namespace {

// The terminal colour a user sees for each PC colour: PC blue (1) is the
// terminal's blue (4), PC red (4) its red (1), PC brown (6) its yellow (3),
// and the PC's bright eight the terminal's bright ones (8-15). The bytes that
// name them are stated in EachPcColourInTheTerminalsOwnSequences.
constexpr int TerminalColourOfPc[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

// What a cell of `style` must look like on a terminal with these capabilities.
ModelPen Expected(const Style& style, const Capabilities& caps) {
  ModelPen pen;
  pen.Bold = (style.Flags & BoldFlag) && !caps.Bold.empty();
  pen.Blink = (style.Flags & BlinkFlag) && !caps.Blink.empty();
  pen.Underline = (style.Flags & UnderlineFlag) && !caps.Underline.empty();
  pen.Reverse = (style.Flags & ReverseFlag) && !caps.Reverse.empty();
  const bool colour = caps.Colours >= 8 && !caps.Foreground.empty();
  if (style.Fg != DefaultColour) {
    const bool bright = style.Fg & 8;
    if (colour) pen.Fg = TerminalColourOfPc[caps.Colours >= 16 ? style.Fg & 15 : style.Fg & 7];
    // Eight colours or none: bright shows bold, but for dark grey without
    // colours, which shows plain.
    const bool darkGrey = (style.Fg & 7) == 0;
    if (bright && caps.Colours < 16 && !caps.Bold.empty() && (colour || !darkGrey)) pen.Bold = true;
  }
  if (style.Bg != DefaultColour && colour) pen.Bg = TerminalColourOfPc[style.Bg & 7];
  return pen;
}

// A terminal that scrolls when its last cell is written never gets it.
bool SkippedCorner(const Frame& frame, const Capabilities& caps, int row, int column) {
  return caps.AutoMargins && !caps.LateWrap && row == frame.Rows - 1 && column == frame.Columns - 1;
}

// U+2500 fg 4 bg -1 bold
std::string Described(char32_t glyph, const ModelPen& pen) {
  char text[96];
  std::snprintf(text, sizeof text, "U+%04X fg %d bg %d%s%s%s%s", static_cast<unsigned>(glyph),
                pen.Fg, pen.Bg, pen.Bold ? " bold" : "", pen.Blink ? " blink" : "",
                pen.Underline ? " underline" : "", pen.Reverse ? " reverse" : "");
  return text;
}

}  // namespace

std::string FrameMismatches(const Frame& frame, const ModelTerminal& model,
                            const Capabilities& caps) {
  std::string report;
  for (const std::string& fault : model.Faults)
    report += "terminal: " + fault + "\n";
  for (int row = 0; row < frame.Rows && report.size() < 2000; ++row) {
    for (int column = 0; column < frame.Columns; ++column) {
      if (SkippedCorner(frame, caps, row, column)) continue;
      const Cell& want = frame.At(row, column);
      const ModelCell& seen = model.At(row, column);
      const ModelPen pen = Expected(want.Look, caps);
      bool same = seen.Glyph == want.Glyph;
      if (same && want.Glyph == U' ') {
        same = seen.Pen.Bg == pen.Bg && seen.Pen.Reverse == pen.Reverse &&
               seen.Pen.Underline == pen.Underline && (!pen.Reverse || seen.Pen.Fg == pen.Fg);
      } else if (same) {
        same = seen.Pen == pen;
      }
      if (!same) {
        report += "cell " + std::to_string(row) + "," + std::to_string(column) + " shows " +
                  Described(seen.Glyph, seen.Pen) + ", not " + Described(want.Glyph, pen) + "\n";
      }
    }
  }
  // A terminal without the capabilities cannot hide its cursor.
  const bool hides = !caps.CursorInvisible.empty() && !caps.CursorNormal.empty();
  if (hides && frame.CursorVisible != model.CursorVisible()) {
    report += "cursor visibility differs\n";
  }
  if (frame.CursorVisible &&
      (frame.CursorRow != model.CursorRow() || frame.CursorColumn != model.CursorColumn())) {
    report += "cursor position differs\n";
  }
  return report;
}

}  // namespace textwin::terminal
