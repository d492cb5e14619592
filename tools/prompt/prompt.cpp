// prompt: asks for one line of text in a framed, shadowed window with a
// title, for shell scripts. It draws on the terminal itself (/dev/tty), so
// its standard output can be captured:
//   name=$(prompt --title "Name" --mode words) || echo "cancelled"
// Prints the text (trimmed, in UTF-8) and exits 0 on Enter; prints nothing
// and exits 1 on Esc; exits 2 on a wrong option or text it cannot show,
// without a terminal, and when the answer cannot be written. The window is
// twdialog's input box (window.h); this file is prompt's command line.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <textwin/input/line_editor.h>
#include <textwin/pc/front_end.h>
#include <textwin/version.h>
#include <tools/twdialog/glyph_choice.h>
#include <tools/twdialog/host.h>
#include <tools/twdialog/utf8.h>

#include "window.h"

namespace {

using namespace prompt;

const char Usage[] =
    "usage: prompt [--title TEXT] [--width N] [--mode words|all|none] [--text TEXT]\n"
    "              [--rows 25|43|50] [--mono] [-h|--help] [--version]\n"
    "Asks for one line of text in a window on the terminal and prints it.\n"
    "\n"
    "Options:\n"
    "  --title TEXT  the window's title, at most 72 characters\n"
    "  --width N     the field's width, 1 to 70 (30)\n"
    "  --mode M      capitalise the first letter of each word (words), every\n"
    "                letter (all), or nothing (none, the default)\n"
    "  --text TEXT   the text to start from, at most the field's width\n"
    "  --rows R      the PC screen's rows: 25 (the default), 43 or 50\n"
    "  --mono        the monochrome adapter's look\n"
    "  -h, --help    this text;  --version  the version\n"
    "\n"
    "Keys: Enter answers, Esc cancels. Left, Right, Home, End, Ctrl+Left and\n"
    "Ctrl+Right move, Backspace and Del delete, Ctrl+Y clears; typing inserts,\n"
    "and a full field beeps.\n"
    "\n"
    "Answer: the text, in UTF-8, without blanks at its start and end (the line\n"
    "editor trims them), with a line end, on standard output. Texts are UTF-8,\n"
    "any character one column wide (beyond code page 437 the PC's glyphs are\n"
    "loaded with it); others are refused, never dropped.\n"
    "\n"
    "Exit status: 0 on Enter; 1 on Esc; 2 on a wrong option or text, without a\n"
    "terminal, or when the answer cannot be written.\n";

// Room for one command-line text in the screen's bytes: Linux takes no argument
// longer than this, and a text converted is never longer than it was.
constexpr uint32_t StoreSize = 128u << 10;
uint8_t storage[StoreSize];

int Fail(const std::string& what) {
  std::fprintf(stderr, "prompt: %s\n", what.c_str());
  return Refused;
}

// Quoted, control characters shown as \xHH.
std::string Quoted(const char* value) { return twdialog::Message().AddQuoted(value).Chars(); }

// UTF-8 to the screen's bytes, refusing what the screen cannot show as given:
// `length` characters, of which `text` takes what it holds.
bool ToScreen(const char* option, const char* value, textwin::Text& text, uint32_t& length,
              std::string& why) {
  twdialog::Store store;
  store.Reset(storage, StoreSize);
  twdialog::Bytes converted;
  twdialog::Message cannot;
  if (!twdialog::host::ToScreen(value, false, store, converted, cannot)) {
    why = std::string(option) + ": cannot show " + cannot.Chars() + " in " + Quoted(value);
    return false;
  }
  text.Clear();
  for (uint32_t i = 0; i < converted.Length; ++i)
    text.Append(converted.Data[i]);
  length = converted.Length;
  return true;
}

// A whole number from `least` to `most`, every character a digit.
bool ParseNumber(const char* value, int least, int most, int& number) {
  long parsed = 0;
  if (*value == 0) return false;
  for (const char* c = value; *c != 0; ++c) {
    if (*c < '0' || *c > '9') return false;
    parsed = parsed * 10 + (*c - '0');
    if (parsed > most) return false;
  }
  if (parsed < least) return false;
  number = static_cast<int>(parsed);
  return true;
}

bool ParseMode(const char* name, uint8_t& mode) {
  if (std::strcmp(name, "words") == 0 || std::strcmp(name, "1") == 0) {
    mode = textwin::CapitaliseWords;
  } else if (std::strcmp(name, "all") == 0 || std::strcmp(name, "2") == 0) {
    mode = textwin::CapitaliseAll;
  } else if (std::strcmp(name, "none") == 0 || std::strcmp(name, "0") == 0) {
    mode = 0;
  } else {
    return false;
  }
  return true;
}

bool IsOpen(int fd) { return fcntl(fd, F_GETFD) != -1; }

bool Written() { return std::fflush(stdout) == 0 && !std::ferror(stdout); }

}  // namespace

int main(int argc, char** argv) {
  textwin::front_end::Options options;
  Question question;
  uint32_t textLength = 0;
  const char* textValue = nullptr;
  for (int i = 1; i < argc; ++i) {
    const char* option = argv[i];
    if (std::strcmp(option, "--help") == 0 || std::strcmp(option, "-h") == 0) {
      std::fputs(Usage, stdout);
      return Written() ? Entered : Refused;
    }
    if (std::strcmp(option, "--version") == 0) {
      std::printf("prompt (textwin) %s\n", textwin::Version);
      return Written() ? Entered : Refused;
    }
    if (std::strcmp(option, "--mono") == 0) {
      options.Mono = true;
      continue;
    }
    const bool known = std::strcmp(option, "--title") == 0 || std::strcmp(option, "--text") == 0 ||
                       std::strcmp(option, "--width") == 0 || std::strcmp(option, "--mode") == 0 ||
                       std::strcmp(option, "--rows") == 0;
    if (!known) {
      if (option[0] != '-') return Fail("unexpected argument " + Quoted(option) + " (see --help)");
      return Fail("unknown option " + Quoted(option) + " (see --help)");
    }
    if (i + 1 >= argc) return Fail(std::string(option) + " needs a value");
    const char* value = argv[++i];
    std::string why;
    int number = 0;
    if (std::strcmp(option, "--title") == 0) {
      uint32_t length = 0;
      if (!ToScreen(option, value, question.Title, length, why)) return Fail(why);
      if (length > MaxTitle) {
        return Fail("--title takes at most 72 characters, not " + std::to_string(length));
      }
    } else if (std::strcmp(option, "--text") == 0) {
      if (!ToScreen(option, value, question.Text, textLength, why)) return Fail(why);
      textValue = value;
    } else if (std::strcmp(option, "--width") == 0) {
      if (!ParseNumber(value, 1, MaxWidth, number)) {
        return Fail("--width takes a whole number from 1 to 70, not " + Quoted(value));
      }
      question.Width = static_cast<uint8_t>(number);
    } else if (std::strcmp(option, "--mode") == 0) {
      if (!ParseMode(value, question.Mode))
        return Fail("--mode takes words, all or none, not " + Quoted(value));
    } else {
      if (!ParseNumber(value, 25, 50, number) || (number != 25 && number != 43 && number != 50)) {
        return Fail("--rows takes 25, 43 or 50, not " + Quoted(value));
      }
      options.Rows = static_cast<uint8_t>(number);
    }
  }
  if (textLength > question.Width) {
    return Fail("--text of " + std::to_string(textLength) + " characters does not fit --width " +
                std::to_string(question.Width) + ": " + Quoted(textValue));
  }
  // With standard output closed the terminal would be opened as descriptor 1
  // and the answer printed on the screen.
  if (!IsOpen(STDOUT_FILENO)) return Fail("standard output is closed: nowhere to print the answer");
  if (!textwin::front_end::Start(options)) return Refused;
  twdialog::glyphs::Load();

  textwin::Text answer;
  twdialog::Message why;
  const int status = Ask(question, answer, why);
  textwin::front_end::Stop();  // the terminal is the shell's again before anything is printed
  if (status == Refused) return Fail(why.Chars());
  if (status != Entered) return status;
  const std::string line = twdialog::ToUtf8({answer.Bytes(), answer.Length()}, false) + "\n";
  if (std::fwrite(line.data(), 1, line.size(), stdout) != line.size() || std::fflush(stdout) != 0) {
    std::fprintf(stderr, "prompt: cannot write the answer: %s\n", std::strerror(errno));
    return Refused;
  }
  return Entered;
}
