// A host on the emulated PC as a program of its own, with no terminal: what
// textwin_add_program makes for the emulated machine, and its front end
// (textwin/pc/front_end.h). Linked in, this file
//   - powers the machine on before main, as TEXTWIN_ROWS and TEXTWIN_MONO
//     say, and again in a host's own options when it calls Start;
//   - makes standard input the keyboard, one line at a time: each time the
//     program waits for a key with none typed ahead, the next line is typed,
//     its newline as Enter;
//   - shows the screen whenever the program waits (for a key, on the clock)
//     and at its end, if it changed since it was last shown: what a user
//     would have seen, as the terminal front end presents it; and when the
//     host calls Present. Stop has nothing to give back.
// The screen goes to standard error, so standard output stays the host's.
// A wait for a key after the end of the input is the machine's fault
// (reported, then abort), as a test's would be.
// Typed bytes: printable ones and UTF-8 characters code page 437 has are
// characters; Esc (1Bh), Backspace (08h or 7Fh), Tab and Ctrl+Y are those
// keys; the keys without a character (arrows, F-keys) have no byte here.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <textwin/input/keys.h>
#include <textwin/pc/front_end.h>

#include <platform/hosted/pc_keys.h>
#include <platform/hosted/screen_changes.h>
#include <platform/hosted/utf8.h>

#include "devices.h"
#include "emulated_pc.h"
#include "environment.h"
#include "glyph_table.h"

namespace textwin::emulated {

namespace {

using namespace hosted;

ScreenChangeRecord shown;

void ShowScreen(const char* caption) {
  if (!shown.Changed()) return;
  shown.Presented();
  const std::string out = "== " + std::string(caption) + "\n" + ScreenCharacters();
  std::fputs(out.c_str(), stderr);
  std::fflush(stderr);
}

void TypeByte(uint8_t byte) {
  switch (byte) {
    case '\n':
      return PushKey(EnterKey, EnterScan);
    case EscKey:
      return PushKey(EscKey, EscScan);
    case BackspaceKey:
    case DeleteByte:
      return PushKey(BackspaceKey, BackspaceScan);
    case TabKey:
      return PushKey(TabKey, TabScan);
    case CtrlYKey:
      return PushKey(CtrlYKey, CtrlYScan);
    default:
      return PushKey(byte);
  }
}

// One line of standard input, typed: UTF-8 decoded to code page 437; a
// carriage return, alone or before the newline, ends the line as well.
void TypeLine() {
  ShowScreen("waiting for a key");
  std::string line;
  int c;
  while ((c = std::getchar()) != EOF && c != '\n' && c != '\r')
    line += static_cast<char>(c);
  if (c == '\r') {
    const int next = std::getchar();
    if (next != '\n' && next != EOF) std::ungetc(next, stdin);
  }
  for (size_t at = 0; at < line.size();) {
    const utf8::Decoded ch = utf8::Decode(line.data() + at, line.size() - at);
    at += ch.Length;
    if (ch.Result != utf8::Status::Complete) continue;  // what is not UTF-8 is dropped
    if (ch.Code < 0x80) {
      TypeByte(static_cast<uint8_t>(ch.Code));
    } else if (const int byte = ByteForTyped(ch.Code); byte >= 0) {
      PushKey(static_cast<uint8_t>(byte));
    }
  }
  if (c != EOF) TypeByte('\n');
}

void ShowPausedScreen() { ShowScreen("pausing"); }
void ShowPresentedScreen() { ShowScreen("presenting"); }
void ShowLastScreen() { ShowScreen("at the end"); }

// Before main: the host's first call finds the machine on.
[[gnu::constructor]] void StartHeadless() {
  PowerOnFromEnvironment();
  OnKeysRunOut(TypeLine);
  SetDeviceHooks({ShowPausedScreen});
  std::atexit(ShowLastScreen);
}

}  // namespace

}  // namespace textwin::emulated

namespace textwin::front_end {

bool Start(const Options& options) {
  emulated::PowerOnWith(options);
  return true;
}

void Present() { emulated::ShowPresentedScreen(); }

void Stop() {}

}  // namespace textwin::front_end
