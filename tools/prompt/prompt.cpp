// prompt: asks for one line of text in a framed, shadowed window with a
// title, for shell scripts. It draws on the terminal itself (/dev/tty), so
// its standard output can be captured:
//   name=$(prompt --title "Name" --mode words) || echo "cancelled"
// Prints the text (trimmed, in UTF-8) and exits 0 on Enter; prints nothing
// and exits 1 on Esc; exits 2 on a wrong option or text it cannot show,
// without a terminal, and when the answer cannot be written.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <platform/emulated/cp437.h>
#include <platform/emulated/utf8.h>
#include <platform/terminal/terminal.h>
#include <textwin/textwin.h>
#include <textwin/version.h>
#include <tools/twdialog/message.h>

namespace {

using namespace textwin;

constexpr int DefaultWidth = 30;
constexpr int MaxWidth = 70;      // the field and its frame still fit 80 columns
constexpr uint8_t MaxTitle = 72;  // the frame's top, less its corners and margins
constexpr uint8_t BoxHeight = 6;
constexpr uint8_t FieldRow = 2;  // in the text area
constexpr uint8_t HintRow = 4;
constexpr int UsageError = 2;
const char Hint[] = "Enter accepts, Esc cancels.";

const char Usage[] =
    "usage: prompt [--title TEXT] [--width N] [--mode words|all|none] [--text TEXT]\n"
    "              [--rows 25|43|50] [--mono] [-h|--help] [--version]\n"
    "Asks for one line of text in a window on the terminal and prints it.\n"
    "  --title TEXT  the window's title, at most 72 characters\n"
    "  --width N     the field's width, 1 to 70 (30)\n"
    "  --mode M      capitalise the first letter of each word (words), every\n"
    "                letter (all), or nothing (none, the default)\n"
    "  --text TEXT   the text to start from, at most the field's width\n"
    "  --rows R      the PC screen's rows: 25 (the default), 43 or 50\n"
    "  --mono        the monochrome adapter's look\n"
    "Texts are UTF-8; a character code page 437 cannot show is refused, never\n"
    "dropped. The answer comes back without blanks at its start and end (the\n"
    "line editor trims them), in UTF-8, with a line end.\n"
    "Exit status: 0 on Enter, the text on standard output; 1 on Esc; 2 on a\n"
    "wrong option or text, without a terminal or when the text cannot be written.\n";

int Fail(const std::string& what) {
  std::fprintf(stderr, "prompt: %s\n", what.c_str());
  return UsageError;
}

// Quoted, control characters shown as \xHH.
std::string Quoted(const char* value) { return twdialog::Message().AddQuoted(value).Chars(); }

// UTF-8 to code page 437, refusing what the screen cannot show as given.
bool FromUtf8(const char* option, const char* value, Text& text, std::string& why) {
  const size_t length = std::strlen(value);
  size_t at = 0;
  text.Clear();
  while (at < length) {
    const size_t start = at;
    const utf8::Decoded decoded = utf8::Decode(value + at, length - at);
    at += decoded.Length;
    const char32_t code = decoded.Code;
    if (decoded.Result != utf8::Status::Complete) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "%02Xh", static_cast<unsigned char>(value[start]));
      why = std::string(option) + ": cannot show a byte that is not UTF-8 (" + hex + ") in " +
            Quoted(value);
      return false;
    }
    const int ch = code < 0x20 || code == 0x7F ? -1 : emulated::UnicodeToCp437(code);
    if (ch < 0) {
      char name[16];
      std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
      const std::string shown =
          code < 0x20 || code == 0x7F
              ? std::string("the control character ") + name
              : std::string(value + start, at - start) + " (" + name + ", not in code page 437)";
      why = std::string(option) + ": cannot show " + shown + " in " + Quoted(value);
      return false;
    }
    if (!text.Append(static_cast<uint8_t>(ch))) {
      why = std::string(option) + " takes at most 255 characters";
      return false;
    }
  }
  return true;
}

std::string ToUtf8(const Text& text) {
  std::string out;
  for (uint8_t i = 1; i <= text.Length(); ++i)
    emulated::AppendCp437AsUtf8(out, text[i]);
  return out;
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
    mode = CapitaliseWords;
  } else if (std::strcmp(name, "all") == 0 || std::strcmp(name, "2") == 0) {
    mode = CapitaliseAll;
  } else if (std::strcmp(name, "none") == 0 || std::strcmp(name, "0") == 0) {
    mode = 0;
  } else {
    return false;
  }
  return true;
}

bool IsOpen(int fd) { return fcntl(fd, F_GETFD) != -1; }

}  // namespace

int main(int argc, char** argv) {
  terminal::Options options;
  Text title;
  Text text;
  int width = DefaultWidth;
  uint8_t mode = 0;
  const char* textValue = nullptr;
  for (int i = 1; i < argc; ++i) {
    const char* option = argv[i];
    if (std::strcmp(option, "--help") == 0 || std::strcmp(option, "-h") == 0) {
      std::fputs(Usage, stdout);
      return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : UsageError;
    }
    if (std::strcmp(option, "--version") == 0) {
      std::printf("prompt (textwin) %s\n", Version);
      return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : UsageError;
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
      if (!FromUtf8(option, value, title, why)) return Fail(why);
      if (title.Length() > MaxTitle) {
        return Fail("--title takes at most 72 characters, not " + std::to_string(title.Length()));
      }
    } else if (std::strcmp(option, "--text") == 0) {
      if (!FromUtf8(option, value, text, why)) return Fail(why);
      textValue = value;
    } else if (std::strcmp(option, "--width") == 0) {
      if (!ParseNumber(value, 1, MaxWidth, number)) {
        return Fail("--width takes a whole number from 1 to 70, not " + Quoted(value));
      }
      width = number;
    } else if (std::strcmp(option, "--mode") == 0) {
      if (!ParseMode(value, mode))
        return Fail("--mode takes words, all or none, not " + Quoted(value));
    } else {
      if (!ParseNumber(value, 25, 50, number) || (number != 25 && number != 43 && number != 50)) {
        return Fail("--rows takes 25, 43 or 50, not " + Quoted(value));
      }
      options.Rows = static_cast<uint8_t>(number);
    }
  }
  if (text.Length() > width) {
    return Fail("--text of " + std::to_string(text.Length()) + " characters does not fit --width " +
                std::to_string(width) + ": " + Quoted(textValue));
  }
  // With standard output closed the terminal would be opened as descriptor 1
  // and the answer printed on the screen.
  if (!IsOpen(STDOUT_FILENO)) return Fail("standard output is closed: nowhere to print the answer");
  if (!terminal::Start(options)) return UsageError;

  InitScreen();
  // The field with its brackets, the hint and the title decide the width.
  const int inner = std::max({width + 2, static_cast<int>(sizeof Hint - 1), title.Length() + 4});
  const uint8_t boxWidth = static_cast<uint8_t>(std::min(inner + 4, 80));
  const uint8_t left = static_cast<uint8_t>((ScreenColumns - boxWidth) / 2 + 1);
  const uint8_t top = static_cast<uint8_t>((ScreenRows - BoxHeight) / 2 + 1);
  const uint8_t right = left + boxWidth - 1;
  const uint8_t bottom = top + BoxHeight - 1;
  OpenWindow(left, top, right, bottom, ColourScheme[WindowTextSlot],
             ColourScheme[WindowBackgroundSlot]);
  if (!title.Empty()) {
    // On the top of the frame: the whole screen for a moment, then the text
    // area again, as OpenWindow left it.
    SetWindow(1, 1, ScreenColumns, static_cast<uint8_t>(ScreenRows));
    Text framed = " ";
    for (uint8_t i = 1; i <= title.Length(); ++i)
      framed.Append(title[i]);
    framed.Append(Blank);
    WriteAt(left + 2, top, framed);
    SetWindow(left + 2, top + 1, right - 2, bottom - 1);
  }
  WriteAt(1, HintRow, Hint);
  uint8_t key = 0;
  EditLine(1, FieldRow, text, static_cast<int16_t>(width), mode, key);
  RestoreScreen();
  terminal::Stop();  // the terminal is the shell's again before anything is printed
  if (key != EnterKey) return 1;
  const std::string answer = ToUtf8(text) + "\n";
  if (std::fwrite(answer.data(), 1, answer.size(), stdout) != answer.size() ||
      std::fflush(stdout) != 0) {
    std::fprintf(stderr, "prompt: cannot write the answer: %s\n", std::strerror(errno));
    return UsageError;
  }
  return 0;
}
