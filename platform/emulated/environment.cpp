/*
 * Matches each environment variable's text against a fixed list of choices, builds the screen
 * options from the matches, and powers the machine on with them.
 */
#include "environment.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "emulated_pc.h"

namespace textwin::emulated {

namespace {

constexpr uint8_t ColourTextMode = 3;
constexpr int UsageExitCode = 2;

// The value of `name` when it is one of `choices` (its index), -1 when unset.
int Choice(const char* name, const char* const* choices, int count, const char* wanted) {
  const char* value = std::getenv(name);
  // An empty value counts as unset, so the caller keeps its default instead of the program ending.
  if (value == nullptr || *value == '\0') return -1;
  for (int i = 0; i < count; ++i)
    if (std::strcmp(value, choices[i]) == 0) return i;
  std::fprintf(stderr, "textwin: %s must be %s, not '%s'\n", name, wanted, value);
  std::exit(UsageExitCode);
}

}  // namespace

front_end::Options OptionsFromEnvironment() {
  static const char* const rows[] = {"25", "43", "50"};
  static const char* const mono[] = {"0", "1"};
  front_end::Options options;
  const int row = Choice("TEXTWIN_ROWS", rows, 3, "25, 43 or 50");
  // Converts the matched list entry, so the number always fits a byte: "43" gives index 1, and
  // rows[1] gives 43.
  if (row >= 0) options.Rows = static_cast<uint8_t>(std::atoi(rows[row]));
  // Unset gives -1 and "0" gives index 0, so both mean colour.
  options.Mono = Choice("TEXTWIN_MONO", mono, 2, "0 or 1") == 1;
  return options;
}

void PowerOnWith(const front_end::Options& options) {
  PowerOn(options.Mono ? pc::MonoVideoMode : ColourTextMode, options.Rows);
}

front_end::Options PowerOnFromEnvironment() {
  const front_end::Options options = OptionsFromEnvironment();
  PowerOnWith(options);
  return options;
}

}  // namespace textwin::emulated
