// The nine-window scenario on the terminal front end, for bench/compare:
// the screen painted once, then the scenario run N times, the screen
// presented after every open and every close, as a host waiting for the
// user would have it. With a file name after N, writes the front end's
// output counts there at the end. With BENCH_WAIT_KEY set, waits for a key
// after the first frame; with BENCH_IDLE_PRESENTS=N, presents N times more
// at the end, nothing having changed; with BENCH_ROWS=43 or 50, runs on a
// PC screen of that many rows.
//   nine_terminal [N [counts-file]]
#include <cstdio>
#include <cstdlib>

#include <platform/terminal/terminal.h>
#include <textwin/pc/front_end.h>
#include <textwin/textwin.h>

#include "frame_mark.h"
#include "nine_windows.h"

int main(int argc, char** argv) {
  using namespace textwin;
  const int repeats = argc > 1 ? std::atoi(argv[1]) : 1;
  front_end::Options options;
  if (const char* rows = std::getenv("BENCH_ROWS"))
    options.Rows = static_cast<uint8_t>(std::atoi(rows));
  if (!front_end::Start(options)) return 2;
  InitScreen();
  nine_windows::PaintScreen();
  front_end::Present();
  bench::MarkFrame();
  // A host waits for a key before long, and the front end reads the answer
  // to its start-up probe with the keys: where the terminal repeats any
  // glyph, it learns so only then.
  if (std::getenv("BENCH_WAIT_KEY") != nullptr) ReadKey();
  for (int r = 0; r < repeats; ++r) {
    for (int k = 0; k < nine_windows::Windows; ++k) {
      nine_windows::OpenOne(k);
      front_end::Present();
      bench::MarkFrame();
    }
    for (int k = 0; k < nine_windows::Windows; ++k) {
      CloseWindow();
      front_end::Present();
      bench::MarkFrame();
    }
  }
  if (const char* idle = std::getenv("BENCH_IDLE_PRESENTS")) {
    for (int i = std::atoi(idle); i > 0; --i)
      front_end::Present();
  }
  RestoreScreen();
  front_end::Stop();
  if (argc > 2) {
    const terminal::OutputCounts counts = terminal::Counts();
    if (FILE* file = std::fopen(argv[2], "w")) {
      std::fprintf(file, "bytes %llu writes %llu presents %llu\n",
                   static_cast<unsigned long long>(counts.Bytes),
                   static_cast<unsigned long long>(counts.Writes),
                   static_cast<unsigned long long>(counts.Presents));
      std::fclose(file);
    }
  }
  return 0;
}
