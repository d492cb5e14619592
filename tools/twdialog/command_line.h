// twdialog's command line, whiptail's: one box option with its arguments
// (TEXT HEIGHT WIDTH, then the box's own) and the common options, in any
// order, "--name value" or "--name=value". Texts are converted to code page
// 437 through the machine (host.h); numbers are read strictly. Words after a
// box's last argument are ignored, as whiptail ignores them; a mistake (too
// few arguments, a list's last item cut short, a number that is none) is
// never guessed at: the result is Error with a message naming the option or
// argument and what it takes.
#pragma once

#include "message.h"
#include "request.h"

namespace twdialog {

enum class Parsed : uint8_t { Run, Help, Version, Error };

// Messages start with "twdialog: ".
Parsed ParseCommandLine(int argc, const char* const* argv, Store& store, Request& request,
                        Message& error);

// The usage, for --help: the whole manual in short.
extern const char Usage[];
extern const char* const Version;

}  // namespace twdialog
