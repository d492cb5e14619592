#include "capabilities.h"

#include <textwin/input/keys.h>

// terminfo's header defines a macro for every capability name; it stays in
// this one file.
#include <term.h>

namespace textwin::terminal {

namespace {

// Padding ($<5>) is for terminals that need time, and for tputs to expand;
// the front end writes strings itself, so it drops it.
std::string String(const char* name) {
  const char* value = tigetstr(name);
  // tigetstr gives null for an absent capability and -1 for a name that is no string capability;
  // both come out empty.
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  std::string text = value;
  for (size_t start; (start = text.find("$<")) != std::string::npos;) {
    const size_t end = text.find('>', start);
    // An unclosed mark stays in the text; without leaving here the search would find it again for
    // ever.
    if (end == std::string::npos) break;
    text.erase(start, end + 1 - start);
  }
  return text;
}

// tigetflag gives 0 for an absent flag and -1 for a name that is no flag; both count as false.
bool Flag(const char* name) { return tigetflag(name) > 0; }

// Whether sgr0 `off` leaves the alternate set: it holds rmacs `exit`, or
// rmacs is one rendition that sgr0 sets among its own (ESC [ 10 m in
// ESC [ 0;10 m).
bool LeavesAcs(const std::string& off, const std::string& exit) {
  if (off.find(exit) != std::string::npos) return true;
  if (exit.size() < 4 || exit.compare(0, 2, "\x1b[") != 0 || exit.back() != 'm') return false;
  const std::string rendition = exit.substr(2, exit.size() - 3);
  for (const std::string& among :
       {"[" + rendition + ";", ";" + rendition + ";", ";" + rendition + "m"}) {
    if (off.find(among) != std::string::npos) return true;
  }
  return false;
}

struct KeyName {
  const char* Name;
  Keystroke Key;
};

// kLFT5 and kRIT5 are xterm's extended names for Ctrl+Left and Ctrl+Right.
const KeyName KeyNames[] = {
    {"kcuu1", Extended(UpScan)},       {"kcud1", Extended(DownScan)},
    {"kcub1", Extended(LeftScan)},     {"kcuf1", Extended(RightScan)},
    {"khome", Extended(HomeScan)},     {"kend", Extended(EndScan)},
    {"kpp", Extended(PageUpScan)},     {"knp", Extended(PageDownScan)},
    {"kich1", Extended(InsertScan)},   {"kdch1", Extended(DeleteScan)},
    {"kLFT5", Extended(CtrlLeftScan)}, {"kRIT5", Extended(CtrlRightScan)},
    {"kf1", Extended(F1Scan)},         {"kf2", Extended(F1Scan + 1)},
    {"kf3", Extended(F1Scan + 2)},     {"kf4", Extended(F1Scan + 3)},
    {"kf5", Extended(F1Scan + 4)},     {"kf6", Extended(F1Scan + 5)},
    {"kf7", Extended(F1Scan + 6)},     {"kf8", Extended(F1Scan + 7)},
    {"kf9", Extended(F1Scan + 8)},     {"kf10", Extended(F10Scan)},
    {"kcbt", Extended(ShiftTabScan)},
};

}  // namespace

bool LoadCapabilities(const char* type, int fd, Capabilities& caps, std::string& error) {
  if (type == nullptr || *type == '\0') {
    error = "TERM is not set";
    return false;
  }
  int status = 0;
  if (setupterm(type, fd, &status) != 0) {  // 0 is terminfo's OK
    error = std::string("terminal type '") + type + "' has no terminfo description";
    return false;
  }
  caps = Capabilities{};
  caps.CursorAddress = String("cup");
  caps.ColumnAddress = String("hpa");
  caps.RowAddress = String("vpa");
  caps.Home = String("home");
  caps.Right = String("cuf");
  caps.Right1 = String("cuf1");
  caps.Left = String("cub");
  caps.Left1 = String("cub1");
  caps.Down = String("cud");
  caps.Down1 = String("cud1");
  caps.Up = String("cuu");
  caps.Up1 = String("cuu1");
  caps.CarriageReturn = String("cr");
  caps.Clear = String("clear");
  caps.ClearLine = String("el");
  caps.EraseChars = String("ech");
  caps.Repeat = String("rep");
  caps.AttributesOff = String("sgr0");
  caps.Bold = String("bold");
  caps.Blink = String("blink");
  caps.Underline = String("smul");
  caps.Reverse = String("rev");
  caps.Foreground = String("setaf");
  caps.Background = String("setab");
  caps.PcForeground = String("setf");
  caps.PcBackground = String("setb");
  caps.Colours = tigetnum("colors");
  if (caps.Colours < 0) caps.Colours = 0;
  caps.CursorInvisible = String("civis");
  caps.CursorNormal = String("cnorm");
  caps.EnterScreen = String("smcup");
  caps.ExitScreen = String("rmcup");
  caps.KeypadOn = String("smkx");
  caps.KeypadOff = String("rmkx");
  caps.Bell = String("bel");
  caps.CursorReport = String("u7");
  caps.EnterAcs = String("smacs");
  caps.ExitAcs = String("rmacs");
  caps.EnableAcs = String("enacs");
  caps.AcsPairs = String("acsc");
  caps.AcsIgnoredInUtf8 = tigetnum("U8") > 0;
  // Most terminals' sgr0 leaves the alternate set already; the others' is
  // given rmacs, so that every reset, redraw and way out ends in the
  // normal set.
  if (!caps.AttributesOff.empty() && !caps.EnterAcs.empty() && !caps.ExitAcs.empty() &&
      !LeavesAcs(caps.AttributesOff, caps.ExitAcs))
    caps.AttributesOff += caps.ExitAcs;
  caps.PasteOn = String("BE");
  caps.PasteOff = String("BD");
  caps.BackColourErase = Flag("bce");
  caps.AutoMargins = Flag("am");
  caps.LateWrap = Flag("xenl");
  for (const KeyName& key : KeyNames) {
    std::string bytes = String(key.Name);
    if (bytes.size() >= 2 && bytes[0] == '\x1b') caps.Keys.push_back({std::move(bytes), key.Key});
  }
  del_curterm(cur_term);
  if (caps.CursorAddress.empty() || caps.Clear.empty()) {
    error = std::string("terminal type '") + type +
            "' cannot move the cursor or clear the screen, so it cannot show one";
    return false;
  }
  return true;
}

namespace {

void AppendDecimal(std::string& text, int n) {
  char digits[12];
  // Negated as unsigned, since the lowest int has no positive counterpart.
  unsigned magnitude = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
  int length = 0;
  do {
    // Digits come lowest first and are appended in reverse: 120 is stored as 0, 2, 1.
    digits[length++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (n < 0) text += '-';
  while (length > 0)
    text += digits[--length];
}

// Most capabilities only print their parameters in decimal, perhaps one
// more than given (ESC [ %i%p1%d ; %p2%d H): those are expanded here, at a
// small part of the cost of terminfo's interpreter. False, with `text`
// undefined, for any other; terminfo expands those.
bool ExpandDecimal(const std::string& cap, int first, int second, std::string& text) {
  // Copies, for %i to raise: with 4 and 9, ESC [ %i%p1%d ; %p2%d H gives ESC [ 5 ; 10 H.
  int params[2] = {first, second};
  text.clear();
  for (size_t i = 0; i < cap.size(); ++i) {
    if (cap[i] != '%') {
      text += cap[i];
      continue;
    }
    if (i + 1 == cap.size()) return false;
    const char op = cap[++i];
    if (op == '%') {
      text += '%';
    } else if (op == 'i') {
      ++params[0];
      ++params[1];
    } else if (op == 'p' && i + 3 < cap.size() && (cap[i + 1] == '1' || cap[i + 1] == '2') &&
               cap[i + 2] == '%' && cap[i + 3] == 'd') {
      AppendDecimal(text, params[cap[i + 1] - '1']);
      // Passes the parameter's digit, the second % and the d; the loop's own step then moves to
      // what follows.
      i += 3;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

std::string Expand(const std::string& cap, int first, int second) {
  if (cap.empty()) return {};
  std::string text;
  if (ExpandDecimal(cap, first, second, text)) return text;
  // The result lies in terminfo's own storage, which a later call may reuse, so it is returned as
  // a copy.
  const char* expanded = tiparm(cap.c_str(), first, second);
  return expanded == nullptr ? std::string() : std::string(expanded);
}

}  // namespace textwin::terminal
