// tour_pictures: the tour run headless on the emulated PC, typed on its
// keyboard, with a picture of the screen taken where it waits for the user:
//   tour.png     the form over the main window, half filled in, the cursor in it
//   cascade.png  the nine windows of the cascade
//   mono.png     the form on the monochrome adapter
//   rows50.png   the cascade on a screen of 50 rows
//   tour_pictures <folder>
// Exit status 1 when a picture cannot be written, or the tour did not wait
// where a picture was due with the screen it should have then.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <platform/emulated/emulated_pc.h>

#include "../examples/tour.h"
#include "png.h"
#include "screen_shot.h"

namespace {

constexpr uint8_t ColourMode = 3;
constexpr uint8_t MonoMode = 7;

// What to do each time the tour waits with no key queued: take the picture
// (when one is due there), then type the keys ('\r' is Enter).
struct Step {
  const char* Picture;  // the picture's name, or nullptr
  const char* Shows;    // text the screen has when the picture is due
  const char* Keys;
};

// Begin; a name and half a code in the form; the result; the cascade; the
// farewell.
const Step Script[] = {
    {nullptr, nullptr, "\r"},           {nullptr, nullptr, "ada lovelace\rab1"},
    {"form", "[Ada Lovelace", "2\r\r"}, {nullptr, nullptr, " "},
    {"cascade", "Window 9 of 9", "\r"}, {nullptr, nullptr, " "},
};

// A picture to make in a run: the step's name and the file.
using Wanted = std::vector<std::pair<std::string, std::string>>;

struct Run {
  std::string folder;
  size_t next = 0;  // the step
  Wanted wanted;
  size_t written = 0;
  bool failed = false;
};
Run run;

void Take(const Step& step) {
  for (const auto& [picture, file] : run.wanted) {
    if (picture != step.Picture) continue;
    if (textwin::emulated::ScreenAsUtf8().find(step.Shows) == std::string::npos) {
      std::fprintf(stderr, "tour_pictures: no '%s' on the screen for %s\n", step.Shows,
                   file.c_str());
      run.failed = true;
      continue;
    }
    const std::string path = run.folder + "/" + file;
    if (!pictures::WritePng(path, pictures::DrawScreen(pictures::EmulatedScreen(), true))) {
      run.failed = true;
      continue;
    }
    std::printf("%s\n", path.c_str());
    ++run.written;
  }
}

void TakeAndType() {
  if (run.next == std::size(Script)) return;  // past the script: the machine's fault
  const Step& step = Script[run.next++];
  if (step.Picture != nullptr) Take(step);
  textwin::emulated::PushKeys(step.Keys);
}

// The whole tour on a fresh machine, the pictures written as it goes.
void Tour(uint8_t mode, uint8_t rows, Wanted wanted) {
  textwin::emulated::PowerOn(mode, rows);
  run.next = 0;
  run.written = 0;
  run.wanted = std::move(wanted);
  textwin::emulated::OnKeysRunOut(TakeAndType);
  tour::Run();
  if (run.written != run.wanted.size() || run.next != std::size(Script)) {
    std::fprintf(stderr, "tour_pictures: the tour on %d rows ended at step %zu of %zu\n", rows,
                 run.next, std::size(Script));
    run.failed = true;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: tour_pictures <folder>\n", stderr);
    return 2;
  }
  run.folder = argv[1];
  Tour(ColourMode, 25, {{"form", "tour.png"}, {"cascade", "cascade.png"}});
  Tour(MonoMode, 25, {{"form", "mono.png"}});
  Tour(ColourMode, 50, {{"cascade", "rows50.png"}});
  return run.failed ? 1 : 0;
}
