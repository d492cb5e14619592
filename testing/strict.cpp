// Strict mode: each toolkit call the host makes is checked against the
// callers' side of its contract before it runs, and the video memory beside
// the visible screen after it, so that a call that would write past the
// screen ends the test naming the call instead of passing unseen. The
// machine is left as it is: the PC itself allows such writes.
//
// The kit's link wraps these calls (the linker's --wrap, listed in
// strict_calls.h): the host's calls, and the toolkit's calls between
// its own files, come here first. Only the outermost is checked, the one the
// host made.
#include <algorithm>
#include <string>

#include <textwin/testing.h>
#include <textwin/textwin.h>

#include "session.h"
#include "strict_calls.h"

namespace textwin::testing::kit {

// --- The calls themselves (Real) and their wrappers (Wrap), under the
// names the wrapping gives them ---
#define TEXTWIN_DECLARE(name, symbol, parameters)        \
  void Real##name parameters __asm__("__real_" #symbol); \
  void Wrap##name parameters __asm__("__wrap_" #symbol);
TEXTWIN_STRICT_CALLS(TEXTWIN_DECLARE)
#undef TEXTWIN_DECLARE

namespace {

// The least box of a window with a text area, and of any box.
constexpr int WindowColumns = 5, WindowRows = 3;
constexpr int BoxColumns = 2, BoxRows = 2;

struct State {
  int depth = 0;           // toolkit calls under way; 1 is the host's own
  bool screenSet = false;  // InitScreen has run
  // The console window as the top window left it: the toolkit finds that
  // window's box from it when the next window opens or this one closes.
  bool topKnown = false;
  WindowWords top{};
};
State state;

struct Rect {
  int left, top, right, bottom;
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
};

std::string Show(const Rect& r) {
  return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ")-(" +
         std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";
}

Rect Console() {
  return {(ConsoleWindow.UpperLeft & 0xFF) + 1, (ConsoleWindow.UpperLeft >> 8) + 1,
          (ConsoleWindow.LowerRight & 0xFF) + 1, (ConsoleWindow.LowerRight >> 8) + 1};
}

int Rows() { return pc::TextRows(); }
std::string OnTheScreen() { return "the " + std::to_string(Rows()) + "-row screen"; }

bool FitsScreen(const Rect& r) {
  return r.left >= 1 && r.left <= r.right && r.right <= ScreenColumns && r.top >= 1 &&
         r.top <= r.bottom && r.bottom <= Rows();
}

// The call as the host wrote it, for the report.
std::string Argument(int value) { return std::to_string(value); }
std::string Argument(const Text& text) {
  std::string out = "\"";
  for (uint8_t i = 1; i <= text.Length() && i <= 40; ++i)
    out += static_cast<char>(text[i]) == '"' ? "\\\"" : std::string(1, static_cast<char>(text[i]));
  return out + (text.Length() > 40 ? "...\"" : "\"");
}
template <class... Args>
std::string Named(const char* call, const Args&... args) {
  std::string out;
  ((out += ", " + Argument(args)), ...);
  return call + ("(" + out.substr(out.empty() ? 0 : 2)) + ")";
}

// One of the host's calls while it runs; only the outermost is checked.
class Call {
 public:
  template <class... Args>
  explicit Call(const char* call, const Args&... args)
      : checked_(++state.depth == 1 && StrictOn()) {
    if (checked_) name_ = Named(call, args...);
  }
  ~Call() { --state.depth; }
  bool Checked() const { return checked_; }
  const std::string& Name() const { return name_; }

  // After the call: nothing written beside the screen; the console window
  // the top window leaves, if one is open.
  void Done() const {
    if (!checked_) return;
    const std::string where = OffScreenWrite();
    if (!where.empty()) Misuse(name_ + ": wrote outside the visible screen, at " + where);
  }

 private:
  bool checked_;
  std::string name_;
};

void NeedScreenSet(const Call& call) {
  if (!state.screenSet) Misuse(call.Name() + ": called before InitScreen");
}

void NeedConsoleOnScreen(const Call& call) {
  if (!FitsScreen(Console())) {
    Misuse(call.Name() + ": the console window " + Show(Console()) + " is not on " + OnTheScreen());
  }
}

void NeedTopWindowKept(const Call& call) {
  if (OpenWindowCount() == 0 || !state.topKnown) return;
  if (ConsoleWindow.UpperLeft != state.top.UpperLeft ||
      ConsoleWindow.LowerRight != state.top.LowerRight) {
    const Rect top = {(state.top.UpperLeft & 0xFF) + 1, (state.top.UpperLeft >> 8) + 1,
                      (state.top.LowerRight & 0xFF) + 1, (state.top.LowerRight >> 8) + 1};
    Misuse(call.Name() + ": the console window is " + Show(Console()) +
           ", not the top window's text area " + Show(top) +
           ", from which the toolkit finds that window's box");
  }
}

void NoteTopWindow() {
  state.topKnown = OpenWindowCount() > 0;
  state.top = ConsoleWindow;
}

// A position inside the console window, 1-based and relative to it.
bool InConsole(int column, int row) {
  const Rect window = Console();
  return column >= 1 && column <= window.Width() && row >= 1 && row <= window.Height();
}

void NeedBoxInConsole(const Call& call, uint8_t left, uint8_t top, uint8_t right, uint8_t bottom) {
  NeedConsoleOnScreen(call);
  const Rect box = {left, top, right, bottom};
  if (box.right - box.left + 1 < BoxColumns || box.bottom - box.top + 1 < BoxRows) {
    Misuse(call.Name() + ": the box " + Show(box) + " is smaller than a box's corners, 2 by 2");
  }
  if (!InConsole(box.left, box.top) || !InConsole(box.right, box.bottom)) {
    Misuse(call.Name() + ": the box " + Show(box) + " does not fit the console window " +
           Show(Console()));
  }
}

}  // namespace

void ResetStrictChecks() { state = State{}; }

// --- The wrapped calls ---
void WrapInitScreen() {
  Call call("InitScreen");
  RealInitScreen();
  state.screenSet = true;
  call.Done();
}

void WrapOpenWindow(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom, uint8_t fg,
                    uint8_t bg) {
  Call call("OpenWindow", left, top, right, bottom, fg, bg);
  if (call.Checked()) {
    NeedScreenSet(call);
    NeedTopWindowKept(call);
    NeedConsoleOnScreen(call);
    const Rect box = {left, top, right, bottom};
    if (box.Width() < WindowColumns || box.Height() < WindowRows) {
      Misuse(call.Name() + ": the box " + Show(box) + " is " + std::to_string(box.Width()) +
             " columns by " + std::to_string(box.Height()) +
             " rows; a window needs at least 5 by 3 for a text area");
    }
    if (!FitsScreen(box)) {
      Misuse(call.Name() + ": the box " + Show(box) + " does not fit " + OnTheScreen());
    }
  }
  RealOpenWindow(left, top, right, bottom, fg, bg);
  call.Done();
  if (call.Checked()) NoteTopWindow();
}

void WrapCloseWindow() {
  Call call("CloseWindow");
  if (call.Checked()) {
    NeedScreenSet(call);
    NeedTopWindowKept(call);
  }
  RealCloseWindow();
  call.Done();
  if (call.Checked()) NoteTopWindow();
}

void WrapRestoreScreen() {
  Call call("RestoreScreen");
  if (call.Checked()) NeedScreenSet(call);
  RealRestoreScreen();
  call.Done();
  if (call.Checked()) NoteTopWindow();
}

void WrapWriteAt(uint8_t column, uint8_t row, const Text& text) {
  Call call("WriteAt", column, row, text);
  if (call.Checked()) {
    NeedConsoleOnScreen(call);
    if (!InConsole(column, row)) {
      Misuse(call.Name() + ": (" + std::to_string(column) + ", " + std::to_string(row) +
             ") is outside the console window " + Show(Console()) +
             ", so the text would go where the cursor is");
    }
  }
  RealWriteAt(column, row, text);
  call.Done();
}

void WrapEditLine(uint8_t column, uint8_t row, Text& text, int16_t maxLen, uint8_t mode,
                  uint8_t& key) {
  Call call("EditLine", column, row, text, maxLen, mode);
  if (call.Checked()) {
    NeedScreenSet(call);
    NeedConsoleOnScreen(call);
    const Rect window = Console();
    const int last = column + std::max<int>(maxLen, 0) + 1;  // the "]"
    if (row < 1 || row > window.Height()) {
      Misuse(call.Name() + ": row " + std::to_string(row) + " is outside the console window " +
             Show(window));
    }
    if (column < 1 || last > window.Width()) {
      Misuse(call.Name() + ": the field, columns " + std::to_string(column) + " to " +
             std::to_string(last) + ", is wider than its row of the console window " +
             Show(window) + ", " + std::to_string(window.Width()) + " columns");
    }
  }
  RealEditLine(column, row, text, maxLen, mode, key);
  call.Done();
}

void WrapSetWindow(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom) {
  Call call("SetWindow", left, top, right, bottom);
  if (call.Checked() && !FitsScreen({left, top, right, bottom})) {
    Misuse(call.Name() + ": not a rectangle on " + OnTheScreen() + ", so nothing would change");
  }
  RealSetWindow(left, top, right, bottom);
  call.Done();
}

void WrapMoveCursor(uint8_t column, uint8_t row) {
  Call call("MoveCursor", column, row);
  if (call.Checked()) {
    NeedConsoleOnScreen(call);
    if (!InConsole(column, row)) {
      Misuse(call.Name() + ": outside the console window " + Show(Console()) +
             ", so the cursor would stay where it is");
    }
  }
  RealMoveCursor(column, row);
  call.Done();
}

// The two boxes: drawn relative to the console window, which must hold them.
#define TEXTWIN_BOX_DRAWER(name)                                              \
  void Wrap##name(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom) { \
    Call call(#name, left, top, right, bottom);                               \
    if (call.Checked()) NeedBoxInConsole(call, left, top, right, bottom);     \
    Real##name(left, top, right, bottom);                                     \
    call.Done();                                                              \
  }
TEXTWIN_BOX_DRAWER(DrawDoubleFrame)
TEXTWIN_BOX_DRAWER(DrawSingleFrame)
#undef TEXTWIN_BOX_DRAWER

void WrapSaveArea(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom) {
  Call call("SaveArea", left, top, right, bottom);
  if (call.Checked() && !FitsScreen({left, top, right, bottom})) {
    Misuse(call.Name() + ": the area " + Show({left, top, right, bottom}) + " is not on " +
           OnTheScreen());
  }
  RealSaveArea(left, top, right, bottom);
  call.Done();
}

// The console's own writers: only the console window is theirs to check.
#define TEXTWIN_CONSOLE_WRITER(name, params, args, ...) \
  void Wrap##name params {                              \
    Call call(#name __VA_ARGS__);                       \
    if (call.Checked()) NeedConsoleOnScreen(call);      \
    Real##name args;                                    \
    call.Done();                                        \
  }
TEXTWIN_CONSOLE_WRITER(ClearWindow, (), ())
TEXTWIN_CONSOLE_WRITER(ClearToLineEnd, (), ())
TEXTWIN_CONSOLE_WRITER(NewLine, (), ())
TEXTWIN_CONSOLE_WRITER(WriteChar, (uint8_t ch), (ch), , ch)
TEXTWIN_CONSOLE_WRITER(WriteText, (const Text& text), (text), , text)
TEXTWIN_CONSOLE_WRITER(WriteNumber, (int32_t value), (value), , value)
#undef TEXTWIN_CONSOLE_WRITER

}  // namespace textwin::testing::kit
