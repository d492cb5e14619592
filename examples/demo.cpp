// demo: the tour of the toolkit on the terminal.
//   demo [--rows 25|43|50] [--mono] [--help]
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <textwin/pc/front_end.h>

#include "demo_options.h"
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
  textwin::front_end::Options options;
  if (const int status = ParseDemoOptions(argc, argv, Usage, options); status >= 0) return status;
  if (!textwin::front_end::Start(options)) return 2;
  tour::Run();
  return 0;
}
