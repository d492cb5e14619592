// STUFF.COM: types ahead for the program run after it. Every character of
// the command tail goes into the BIOS keyboard buffer as a keystroke, "#"
// as Enter, "$" as Esc and "~" as Tab (a batch file cannot pass them); the buffer
// holds 15 keys. Exit code 1 when they did not all fit.
#include <platform/dos/dos.h>
#include <textwin/input/keys.h>
#include <textwin/pc/pc.h>

namespace {

constexpr uint8_t StuffKeyService = 0x05;
constexpr uint16_t CommandTailLength = 0x80;
constexpr uint16_t CommandTail = 0x81;

bool Stuff(uint8_t ch) {
  textwin::dos::Registers r = {};
  r.Eax = StuffKeyService << 8;
  r.Ecx = ch;
  r.Es = textwin::dos::ProgramSegment();
  textwin::dos::Interrupt<textwin::dos::KeyboardBios>(r);
  return (r.Eax & 0xFF) == 0;
}

}  // namespace

int main() {
  const textwin::pc::Segment psp = textwin::dos::ProgramSegment();
  const uint8_t length = textwin::pc::PeekByte(psp, CommandTailLength);
  bool all = true;
  // The tail starts with the blank that followed the program's name.
  for (uint8_t i = 1; i < length; ++i) {
    uint8_t ch = textwin::pc::PeekByte(psp, CommandTail + i);
    if (ch == '#') ch = textwin::EnterKey;
    if (ch == '$') ch = textwin::EscKey;
    if (ch == '~') ch = textwin::TabKey;
    if (!Stuff(ch)) all = false;
  }
  return all ? 0 : 1;
}
