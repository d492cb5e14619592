/*
 * Reads the arguments once from left to right, writing each accepted option straight into the
 * caller's struct; the first help request or error ends the reading, and options already set stay
 * set.
 */
#include "demo_options.h"

#include <cstdio>
#include <cstring>

#include "output_check.h"

namespace {

// Negative, so that it stays apart from exit statuses, which start at 0.
constexpr int GoOn = -1;
constexpr int UsageError = 2;
constexpr int WriteError = 1;

// `format` must hold exactly one %s, which `what` fills.
int Refuse(const char* usage, const char* format, const char* what) {
  std::fprintf(stderr, "demo: ");
  std::fprintf(stderr, format, what);
  std::fprintf(stderr, "\n%s", usage);
  return UsageError;
}

// 25, 43 or 50 exactly: no sign, no blanks, nothing after the digits.
bool ParseRows(const char* text, uint8_t& rows) {
  static const char* const Choices[] = {"25", "43", "50"};
  for (const char* choice : Choices) {
    if (std::strcmp(text, choice) == 0) {
      rows = static_cast<uint8_t>((choice[0] - '0') * 10 + (choice[1] - '0'));
      return true;
    }
  }
  return false;
}

}  // namespace

int ParseDemoOptions(int argc, char** argv, const char* usage,
                     textwin::front_end::Options& options) {
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
      std::fputs(usage, stdout);
      return examples::OutputWritten("demo") ? 0 : WriteError;
    }
    if (std::strcmp(arg, "--mono") == 0) {
      options.Mono = true;
      continue;
    }
    const char* value = nullptr;
    if (std::strcmp(arg, "--rows") == 0) {
      // Checked before the step below, since argv[argc] is null and ParseRows needs a string.
      if (i + 1 >= argc) return Refuse(usage, "%s needs a value: 25, 43 or 50", arg);
      value = argv[++i];
    } else if (std::strncmp(arg, "--rows=", 7) == 0) {
      // Skips the seven characters of "--rows="; with nothing after them the value is empty and
      // ParseRows refuses it.
      value = arg + 7;
    } else if (arg[0] == '-') {
      return Refuse(usage, "unknown option '%s'", arg);
    } else {
      return Refuse(usage, "takes no arguments, not '%s'", arg);
    }
    if (!ParseRows(value, options.Rows))
      return Refuse(usage, "--rows takes 25, 43 or 50, not '%s'", value);
  }
  return GoOn;
}
