// A page for the browser tests: every keystroke the program reads, as its
// scan code and character in hex (011B for Esc), one after another from the
// second row on, so that a test can read what each key and text sent.
#include <textwin/pc/pc.h>
#include <textwin/textwin.h>

namespace {

constexpr char Digits[] = "0123456789ABCDEF";

}  // namespace

int main() {
  using namespace textwin;
  InitScreen();
  WriteAt(1, 1, "Keystrokes:");
  MoveCursor(1, 2);
  for (;;) {
    const uint16_t keystroke = pc::ReadKeystroke();
    for (int shift = 12; shift >= 0; shift -= 4)
      WriteChar(static_cast<uint8_t>(Digits[keystroke >> shift & 0xF]));
    WriteChar(' ');
  }
}
