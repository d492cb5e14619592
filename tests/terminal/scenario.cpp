// A host on the terminal front end that plays one of the measured scenarios,
// pausing after every step so that each step is one present, then reports
// on stderr what the front end sent.
//   open-close: the screen filled with text, window (10,5)-(40,12) opened
//               and closed again;
//   open-close-blank: the same over the screen as InitScreen leaves it;
//   nine:       the screen filled with text, nine windows at left 2 + 3k,
//               top 2 + k, 40 x 12, black on cyan, a line written in each,
//               closed again in reverse order;
//   misuse:     ten windows: the tenth ends the program with exit code 9.
#include <cstdio>
#include <cstring>

#include <platform/terminal/terminal.h>
#include <textwin/pc/front_end.h>
#include <textwin/textwin.h>

namespace {

using namespace textwin;

// Long enough for a pty capture to tell the steps apart.
constexpr uint16_t StepPauseMs = 150;

void FillWithText() {
  static const char Sentence[] = "The quick brown fox jumps over the lazy dog. ";
  const int length = sizeof Sentence - 1;
  for (uint8_t row = 1; row <= ScreenRows; ++row) {
    Text line;
    // The bottom-right cell stays blank: a write there would scroll.
    const int width = row == ScreenRows ? ScreenColumns - 1 : ScreenColumns;
    for (int i = 0; i < width; ++i)
      line.Append(static_cast<uint8_t>(Sentence[(row * 7 + i) % length]));
    WriteAt(1, row, line);
  }
}

void Window(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom) {
  OpenWindow(left, top, right, bottom, ColourScheme[4], ColourScheme[5]);
}

}  // namespace

int main(int argc, char** argv) {
  const char* scenario = argc > 1 ? argv[1] : "nine";
  if (!front_end::Start()) return 2;
  InitScreen();
  if (std::strcmp(scenario, "open-close-blank") != 0) FillWithText();
  ClockDelay(StepPauseMs);
  if (std::strncmp(scenario, "open-close", 10) == 0) {
    Window(10, 5, 40, 12);
    ClockDelay(StepPauseMs);
    CloseWindow();
    ClockDelay(StepPauseMs);
  } else if (std::strcmp(scenario, "misuse") == 0) {
    for (int k = 0; k < 10; ++k)
      Window(2 + 3 * k, 2 + k, 2 + 3 * k + 39, 2 + k + 11);
  } else {
    for (int k = 0; k < 9; ++k) {
      Window(2 + 3 * k, 2 + k, 2 + 3 * k + 39, 2 + k + 11);
      WriteText("A line written in window ");
      WriteNumber(k + 1);
      ClockDelay(StepPauseMs);
    }
    for (int k = 0; k < 9; ++k) {
      CloseWindow();
      ClockDelay(StepPauseMs);
    }
  }
  front_end::Stop();
  // The terminal is the program's own again: the report goes after the capture.
  const terminal::OutputCounts counts = terminal::Counts();
  std::printf("%s: %llu bytes in %llu writes, %llu presents\n", scenario,
              static_cast<unsigned long long>(counts.Bytes),
              static_cast<unsigned long long>(counts.Writes),
              static_cast<unsigned long long>(counts.Presents));
  return 0;
}
