// prompt: asks for one line of text in a framed, shadowed window with a
// title, for shell scripts. It draws on the terminal itself (/dev/tty), so
// its standard output can be captured:
//   name=$(prompt --title "Name" --mode words) || echo "cancelled"
// Prints the text (trimmed, in UTF-8) and exits 0 on Enter; prints nothing
// and exits 1 on Esc; exits 2 on a wrong option or without a terminal.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <platform/emulated/cp437.h>
#include <platform/terminal/terminal.h>
#include <textwin/textwin.h>

namespace {

using namespace textwin;

constexpr int DefaultWidth = 30;
constexpr int MaxWidth = 70;  // the field and its frame still fit 80 columns
constexpr uint8_t BoxHeight = 6;
constexpr uint8_t FieldRow = 2;  // in the text area
constexpr uint8_t HintRow = 4;
const char Hint[] = "Enter accepts, Esc cancels.";

const char Usage[] =
    "usage: prompt [--title TEXT] [--width N] [--mode words|all|none] [--text TEXT]\n"
    "              [--rows 25|43|50] [--mono] [--help]\n"
    "Asks for one line of text in a window on the terminal and prints it.\n"
    "  --title TEXT  the window's title\n"
    "  --width N     the field's width, 1 to 70 (30)\n"
    "  --mode M      capitalise the first letter of each word (words), every\n"
    "                letter (all), or nothing (none, the default)\n"
    "  --text TEXT   the text to start from\n"
    "Exit status: 0 on Enter, the text on standard output; 1 on Esc; 2 on errors.\n";

// UTF-8 to code page 437; characters without a glyph there are left out.
Text FromUtf8(const char* utf8) {
  Text text;
  const auto* bytes = reinterpret_cast<const unsigned char*>(utf8);
  while (*bytes != 0) {
    char32_t code = *bytes;
    int more = code < 0x80 ? 0 : code < 0xE0 ? 1 : code < 0xF0 ? 2 : 3;
    if (more > 0) code &= 0x3F >> more;
    ++bytes;
    for (; more > 0 && (*bytes & 0xC0) == 0x80; --more, ++bytes)
      code = code << 6 | (*bytes & 0x3F);
    const int ch = emulated::UnicodeToCp437(code);
    if (more == 0 && ch >= Blank) text.Append(static_cast<uint8_t>(ch));
  }
  return text;
}

std::string ToUtf8(const Text& text) {
  std::string utf8;
  for (uint8_t i = 1; i <= text.Length(); ++i)
    emulated::AppendUtf8(utf8, text[i]);
  return utf8;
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

int Fail(const char* what, const char* value) {
  std::fprintf(stderr, "prompt: %s '%s'\n%s", what, value, Usage);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  terminal::Options options;
  Text title;
  Text text;
  int width = DefaultWidth;
  uint8_t mode = 0;
  for (int i = 1; i < argc; ++i) {
    const char* option = argv[i];
    if (std::strcmp(option, "--help") == 0) {
      std::fputs(Usage, stdout);
      return 0;
    }
    if (std::strcmp(option, "--mono") == 0) {
      options.Mono = true;
      continue;
    }
    if (i + 1 >= argc) return Fail("no value for", option);
    const char* value = argv[++i];
    if (std::strcmp(option, "--title") == 0) {
      title = FromUtf8(value);
    } else if (std::strcmp(option, "--text") == 0) {
      text = FromUtf8(value);
    } else if (std::strcmp(option, "--width") == 0) {
      width = std::atoi(value);
      if (width < 1 || width > MaxWidth) return Fail("width must be 1 to 70, not", value);
    } else if (std::strcmp(option, "--mode") == 0) {
      if (!ParseMode(value, mode)) return Fail("unknown mode", value);
    } else if (std::strcmp(option, "--rows") == 0) {
      options.Rows = static_cast<uint8_t>(std::atoi(value));
      if (options.Rows != 25 && options.Rows != 43 && options.Rows != 50) {
        return Fail("rows must be 25, 43 or 50, not", value);
      }
    } else {
      return Fail("unknown option", option);
    }
  }
  if (!terminal::Start(options)) return 2;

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
    for (uint8_t i = 1; i <= title.Length() && framed.Length() < boxWidth - 6; ++i)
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
  std::printf("%s\n", ToUtf8(text).c_str());
  return 0;
}
