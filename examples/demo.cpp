// demo: the tour of the toolkit on the terminal, or on a page.
//   demo [--rows 25|43|50] [--mono] [--help]
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <langinfo.h>
#include <locale.h>

#include <textwin/pc/front_end.h>

#include "demo_options.h"
#include "tour.h"

namespace {

#ifdef __EMSCRIPTEN__
// On a page the address's query is the command line.
const char Usage[] =
    "usage: demo/?rows=25|43|50&mono&help\n"
    "A tour of textwin on this page: windows, a form, a cascade of windows.\n"
    "  rows=N   text rows of the PC screen: 25 (the default), 43 or 50\n"
    "  mono     the monochrome adapter (video mode 7)\n"
    "  help     this text\n";
#else
const char Usage[] =
    "usage: demo [--rows 25|43|50] [--mono] [--help]\n"
    "A tour of textwin in the terminal: windows, a form, a cascade of windows.\n"
    "  --rows N   text rows of the PC screen: 25 (the default), 43 or 50\n"
    "  --mono     the monochrome adapter (video mode 7)\n"
    "  --help     this text\n";
#endif

// Whether the terminal's character set, the locale's, has the arrows; the
// page draws code page 437's own.
bool LocaleHasArrows() {
#ifdef __EMSCRIPTEN__
  return true;
#else
  const locale_t locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) return false;
  const bool utf8 = std::strcmp(nl_langinfo_l(CODESET, locale), "UTF-8") == 0;
  freelocale(locale);
  return utf8;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  textwin::front_end::Options options;
  if (const int status = ParseDemoOptions(argc, argv, Usage, options); status >= 0) return status;
  if (!textwin::front_end::Start(options)) return 2;
  tour::Run({.AsciiArrows = !LocaleHasArrows()});
  return 0;
}
