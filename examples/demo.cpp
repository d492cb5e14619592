// demo: the tour of the toolkit on the terminal.
//   demo [--rows 25|43|50] [--mono] [--help]
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <platform/terminal/terminal.h>

#include "tour.h"

namespace {

const char Usage[] =
    "usage: demo [--rows 25|43|50] [--mono] [--help]\n"
    "A tour of textwin in the terminal: windows, a form, a cascade of windows.\n"
    "  --rows N   text rows of the PC screen: 25 (the default), 43 or 50\n"
    "  --mono     the monochrome adapter (video mode 7)\n"
    "  --help     this text\n";

}  // namespace

int main(int argc, char** argv) {
  textwin::terminal::Options options;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::fputs(Usage, stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--mono") == 0) {
      options.Mono = true;
    } else if (std::strcmp(argv[i], "--rows") == 0 && i + 1 < argc &&
               (std::strcmp(argv[i + 1], "25") == 0 || std::strcmp(argv[i + 1], "43") == 0 ||
                std::strcmp(argv[i + 1], "50") == 0)) {
      options.Rows = static_cast<uint8_t>(std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr, "demo: unknown option '%s'\n%s", argv[i], Usage);
      return 2;
    }
  }
  if (!textwin::terminal::Start(options)) return 2;
  tour::Run();
  return 0;
}
