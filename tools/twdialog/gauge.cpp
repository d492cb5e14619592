// The gauge's runner: the bar redrawn as each percentage and text arrives
// on standard input.
#include <textwin/textwin.h>

#include "host.h"
#include "runners.h"

namespace twdialog {

using namespace textwin;

namespace {

constexpr uint16_t GaugeLineRoom = 256;
constexpr uint16_t GaugeTextRoom = 2048;
constexpr uint16_t GaugeLines = 64;

}  // namespace

// Reads the gauge's input to its end: a number is the new percentage;
// "XXX" opens a new percentage and text, closed by "XXX" again.
int RunGauge(Session& s, Store& store, Bytes&, Message& why) {
  Parts& p = s.Pieces;
  uint8_t percent = s.Ask.Percent;
  uint8_t* textRoom = store.Take(GaugeTextRoom);
  Line* lines = store.TakeArray<Line>(GaugeLines);
  if (textRoom == nullptr || lines == nullptr) {
    why.Add("no room for the gauge's texts");
    return StatusEsc;
  }
  char line[GaugeLineRoom];
  bool inText = false, expectPercent = false;
  uint32_t textLength = 0;
  for (;;) {
    BeginDrawing();
    p.Text.Draw();
    DrawGauge(p.Frame.Column(), p.GaugeRow, p.Frame.Width(), percent);
    if (!host::ReadInputLine(line, sizeof line)) return StatusOk;
    // Surrounding blanks do not count.
    char* start = line;
    while (*start == ' ' || *start == '\t' || *start == '\r')
      ++start;
    uint32_t length = CharCount(start);
    while (length > 0 &&
           (start[length - 1] == ' ' || start[length - 1] == '\t' || start[length - 1] == '\r')) {
      start[--length] = 0;
    }
    if (SameChars(start, "XXX")) {
      if (inText) Rewrap(p.Text, {textRoom, textLength}, true, lines, GaugeLines);
      inText = !inText;
      expectPercent = inText;
      textLength = 0;
      continue;
    }
    uint32_t number = 0;
    bool isNumber = length > 0 && length <= 3;
    for (uint32_t i = 0; i < length && isNumber; ++i) {
      isNumber = start[i] >= '0' && start[i] <= '9';
      number = number * 10 + static_cast<uint32_t>(start[i] - '0');
    }
    if (expectPercent) {
      expectPercent = false;
      if (isNumber && number <= 100) {
        percent = static_cast<uint8_t>(number);
        continue;
      }
    } else if (!inText) {
      if (isNumber && number <= 100) percent = static_cast<uint8_t>(number);
      continue;
    }
    // A line of the new text.
    Store lineStore;
    uint8_t converted[GaugeLineRoom];
    lineStore.Reset(converted, sizeof converted);
    Bytes bytes;
    Message cannot;
    if (!host::ToScreen(start, false, lineStore, bytes, cannot)) {
      why.Add("the gauge cannot show ").Add(cannot.Chars()).Add(" in ").AddQuoted(start);
      return StatusEsc;
    }
    if (textLength > 0 && textLength < GaugeTextRoom) textRoom[textLength++] = LineBreak;
    for (uint32_t i = 0; i < bytes.Length && textLength < GaugeTextRoom; ++i) {
      textRoom[textLength++] = bytes.Data[i];
    }
  }
}

}  // namespace twdialog
