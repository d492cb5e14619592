// The demo's command line: --rows 25|43|50 (also --rows=N), --mono, --help
// or -h. Numbers are read strictly; a usage error names the option and what
// it takes.
#pragma once

#include <textwin/pc/front_end.h>

// Sets `options` from the command line. Returns -1 to go on, or the exit
// status to end with: 0 after printing `usage` for --help (1 when it cannot
// be written), 2 after a message and the usage on stderr.
int ParseDemoOptions(int argc, char** argv, const char* usage,
                     textwin::front_end::Options& options);
