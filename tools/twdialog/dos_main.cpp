// twdialog on DOS, for batch files: the command tail split into words
// (double quotes group blanks; an argument @FILE reads one argument a line
// from FILE, for lists longer than a command line holds), the box on the
// PC's screen, the exit status as ERRORLEVEL and the answer on standard
// error, on --output-fd, or as a SET line in --output-file for CALL:
//   TWDIALOG --output-file ANSWER.BAT --inputbox "Name?" 8 40
//   CALL ANSWER.BAT        (now %ANSWER% holds the name)
// ERRORLEVEL is 0 for OK or Yes, 1 for Cancel or No, 255 for Esc and
// errors; a menu or radiolist answered with OK gives 10 + the chosen item's
// number (the first item is 11), so that IF ERRORLEVEL can tell them apart:
// a longer list than 244 items needs --output-file (then 254 stands for the
// 244th item and every one after it).
#include <textwin/pc/pc.h>
#include <textwin/text.h>

#include <platform/dos/dos.h>
#include <platform/dos/files.h>
#include <platform/dos/overlay.h>

#include "box_table.h"
#include "command_line.h"
#include "dialog_answer.h"
#include "host.h"
#include "show.h"

namespace {

using namespace twdialog;
namespace dos = textwin::dos;

constexpr uint16_t CommandTailLength = 0x80;
constexpr uint16_t CommandTail = 0x81;
constexpr uint8_t MaxTail = 127;
// COMMAND.COM passes at most this many characters of a command line to a
// program and drops the rest unsaid.
constexpr uint8_t FullTail = 126;
constexpr uint16_t MaxArguments = 600;
constexpr char ProgramName[] = "twdialog";
constexpr uint16_t MaxArgumentLength = 255;
constexpr int ChoiceBase = 10;
// ERRORLEVEL 11 to 254 tells this many items apart, 255 being Esc's.
constexpr uint16_t LevelledItems = StatusEsc - 1 - ChoiceBase;
constexpr char DefaultName[] = "ANSWER";

// The boxes whose code is an overlay (textwin_dos_overlays in the
// CMakeLists.txt beside this file), by the linker's symbols for where the
// image keeps it.
extern "C" char __load_start_overlay_range[], __load_stop_overlay_range[];
extern "C" char __load_start_overlay_gauge[], __load_stop_overlay_gauge[];
extern "C" char __load_start_overlay_dates[], __load_stop_overlay_dates[];
extern "C" char __load_start_overlay_files[], __load_stop_overlay_files[];
extern "C" char __load_start_overlay_edit[], __load_stop_overlay_edit[];
extern "C" char __load_start_overlay_lists[], __load_stop_overlay_lists[];
extern "C" char __load_start_overlay_forms[], __load_stop_overlay_forms[];
struct OverlaidBox {
  Box Kind;
  dos::Overlay Code;
};
const OverlaidBox OverlaidBoxes[] = {
    {Box::Range, {__load_start_overlay_range, __load_stop_overlay_range}},
    {Box::Gauge, {__load_start_overlay_gauge, __load_stop_overlay_gauge}},
    {Box::Calendar, {__load_start_overlay_dates, __load_stop_overlay_dates}},
    {Box::Time, {__load_start_overlay_dates, __load_stop_overlay_dates}},
    {Box::FileSelect, {__load_start_overlay_files, __load_stop_overlay_files}},
    {Box::FolderSelect, {__load_start_overlay_files, __load_stop_overlay_files}},
    {Box::Edit, {__load_start_overlay_edit, __load_stop_overlay_edit}},
    {Box::Build, {__load_start_overlay_lists, __load_stop_overlay_lists}},
    {Box::Form, {__load_start_overlay_forms, __load_stop_overlay_forms}},
    {Box::MixedForm, {__load_start_overlay_forms, __load_stop_overlay_forms}},
    {Box::PasswordForm, {__load_start_overlay_forms, __load_stop_overlay_forms}},
    {Box::InputMenu, {__load_start_overlay_forms, __load_stop_overlay_forms}},
};

char tail[MaxTail + 1];
bool tailFull = false;
// The words are kept one after another in the store as they are read;
// their array is taken once they are all in (Listed).
const char** arguments = nullptr;

void WriteLines(uint16_t handle, const char* text) {
  // DOS wants CR LF at each line end.
  const char* start = text;
  for (const char* c = text;; ++c) {
    if (*c == '\n' || *c == 0) {
      dos::WriteHandle(handle, start, static_cast<uint16_t>(c - start));
      if (*c == 0) return;
      dos::WriteText(handle, "\r\n");
      start = c + 1;
    }
  }
}

int Complain(const Message& message) {
  WriteLines(dos::StandardError, message.Chars());
  dos::WriteText(dos::StandardError, "\r\n");
  return StatusEsc;
}

// The box's code made ready to run: its overlay loaded, if it has one. A
// runner in the overlays' room that the table above lacks is refused
// rather than run on whatever the room holds.
bool CodeReady(Box kind, Message& why) {
  for (const OverlaidBox& box : OverlaidBoxes) {
    if (box.Kind != kind) continue;
    dos::LoadOverlay(box.Code);
    return true;
  }
  if (!dos::InOverlayRoom(reinterpret_cast<uintptr_t>(RowOf(kind).Run))) return true;
  why.Add("twdialog: ").Add(RowOf(kind).Option).Add(": its overlay is not in TWDIALOG.COM's table");
  return false;
}

// A copy in the store, terminated.
char* Keep(Store& store, const char* text, uint32_t length) {
  char* copy = reinterpret_cast<char*>(store.Take(length + 1));
  if (copy == nullptr) return nullptr;
  for (uint32_t i = 0; i < length; ++i)
    copy[i] = text[i];
  copy[length] = 0;
  return copy;
}

// The lines of an @FILE as arguments, each line one argument as it stands.
bool ArgumentsFrom(const char* path, Store& store, int& argc, Message& why) {
  dos::File file;
  if (!file.Open(path)) {
    why.Add("twdialog: @").Add(path).Add(": cannot be read");
    return false;
  }
  char line[MaxArgumentLength + 1];
  uint32_t length = 0;
  bool any = false;
  for (;;) {
    char ch = 0;
    const int got = file.Read(&ch, 1);
    const bool end = got <= 0 || ch == 0x1A;
    if (end || ch == '\n') {
      if (!end || any) {
        if (argc >= MaxArguments) {
          why.Add("twdialog: more than ").AddNumber(MaxArguments).Add(" arguments");
          return false;
        }
        if (Keep(store, line, length) == nullptr) {
          why.Add("twdialog: @").Add(path).Add(": too large for memory");
          return false;
        }
        ++argc;
      }
      if (end) return true;
      length = 0;
      any = false;
      continue;
    }
    if (ch == '\r') continue;
    any = true;
    if (length == MaxArgumentLength) {
      why.Add("twdialog: @").Add(path).Add(": a line longer than 255 characters");
      return false;
    }
    line[length++] = ch;
  }
}

// The array of the `argc` words kept from `first` on, each after the last's
// terminator.
bool Listed(Store& store, const char* first, int argc, Message& why) {
  arguments = store.TakeArray<const char*>(static_cast<uint32_t>(argc));
  if (first == nullptr || arguments == nullptr) {
    why.Add("twdialog: no room for the command line");
    return false;
  }
  for (int i = 0; i < argc; ++i) {
    arguments[i] = first;
    first += CharCount(first) + 1;
  }
  return true;
}

// The command tail as words.
bool SplitTail(Store& store, int& argc, Message& why) {
  const textwin::pc::Segment psp = textwin::dos::ProgramSegment();
  uint8_t length = textwin::pc::PeekByte(psp, CommandTailLength);
  if (length > MaxTail) length = MaxTail;
  tailFull = length >= FullTail;
  for (uint8_t i = 0; i < length; ++i)
    tail[i] = static_cast<char>(textwin::pc::PeekByte(psp, CommandTail + i));
  tail[length] = 0;
  const char* first = Keep(store, ProgramName, sizeof ProgramName - 1);
  ++argc;
  uint8_t at = 0;
  while (at < length) {
    while (at < length && (tail[at] == ' ' || tail[at] == '\t'))
      ++at;
    if (at == length) break;
    char word[MaxTail + 1];
    uint8_t size = 0;
    bool quoted = false;
    while (at < length && (quoted || (tail[at] != ' ' && tail[at] != '\t'))) {
      if (tail[at] == '"') {
        quoted = !quoted;
      } else {
        word[size++] = tail[at];
      }
      ++at;
    }
    word[size] = 0;
    if (word[0] == '@' && word[1] != 0) {
      if (!ArgumentsFrom(word + 1, store, argc, why)) return false;
      continue;
    }
    if (argc >= MaxArguments) return false;
    if (Keep(store, word, size) == nullptr) {
      why.Add("twdialog: no room for the command line");
      return false;
    }
    ++argc;
  }
  return Listed(store, first, argc, why);
}

// Takes out the DOS options --output-file FILE and --output-name NAME.
bool TakeDosOptions(int& argc, const char*& file, const char*& name, Message& why) {
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const bool isFile = SameChars(arguments[i], "--output-file");
    const bool isName = SameChars(arguments[i], "--output-name");
    if (!isFile && !isName) {
      arguments[kept++] = arguments[i];
      continue;
    }
    if (i + 1 >= argc) {
      why.Add("twdialog: ").Add(arguments[i]).Add(" needs a value");
      return false;
    }
    (isFile ? file : name) = arguments[++i];
  }
  argc = kept;
  return true;
}

// SET NAME=answer, with % doubled; what a SET line cannot hold is refused.
// A form's fields (`fields`, its answer's lines) are a SET line each,
// NAME1, NAME2 and on, so that a batch file reads every field; a line break
// in any other answer is refused.
bool WriteSetFile(const char* path, const char* name, const Bytes& answer, bool fields,
                  Message& why) {
  bool lines = false;
  for (uint32_t i = 0; i < answer.Length; ++i) {
    const uint8_t ch = answer.Data[i];
    if (ch == '<' || ch == '>' || ch == '|' || (ch == LineBreak && !fields)) {
      why.Add("twdialog: the answer holds ");
      why.Add(ch == LineBreak ? "a line break" : reinterpret_cast<const char*>(&answer.Data[i]), 1);
      why.Add(", which a SET line cannot hold");
      return false;
    }
    if (ch == LineBreak) lines = true;
  }
  dos::File file;
  bool written = file.Create(path);
  const uint16_t nameLength = static_cast<uint16_t>(CharCount(name));
  uint32_t line = 0;
  for (uint32_t i = 0; written && (i < answer.Length || line == 0);) {
    ++line;
    written = file.Write("SET ", 4) && file.Write(name, nameLength);
    if (written && lines) {
      const textwin::Text number = textwin::Decimal(static_cast<int32_t>(line));
      written = file.Write(number.Bytes(), number.Length());
    }
    written = written && file.Write("=", 1);
    for (; written && i < answer.Length && answer.Data[i] != LineBreak; ++i) {
      written = file.Write(&answer.Data[i], 1);
      if (written && answer.Data[i] == '%') written = file.Write("%", 1);
    }
    if (i < answer.Length) ++i;  // the line break
    written = written && file.Write("\r\n", 2);
  }
  written = written && file.Close();
  if (!written) why.Add("twdialog: cannot write ").AddQuoted(path);
  return written;
}

// The answer as it is; on the screen, a line end after it, so that the
// prompt that follows starts a line of its own.
bool WriteAnswer(uint16_t handle, const Bytes& answer) {
  if (!dos::WriteHandle(handle, answer.Data, static_cast<uint16_t>(answer.Length))) return false;
  const bool ended = answer.Length == 0 || answer.Data[answer.Length - 1] == LineBreak;
  return ended || !dos::IsConsoleOutput(handle) || dos::WriteText(handle, "\r\n");
}

// ERRORLEVEL for a menu's or radiolist's choice: the item marked on.
int ChoiceLevel(const Request& request) {
  for (uint16_t i = 0; i < request.ItemCount; ++i) {
    if (request.Items[i].On)
      return ChoiceBase + 1 + i < StatusEsc ? ChoiceBase + 1 + i : StatusEsc - 1;
  }
  return StatusOk;
}

// The answer in the SET file or on the request's handle; the status, a
// list's choice as 10 + its number.
int Deliver(const Request& request, const Bytes& answer, int status, const char* setFile,
            const char* setName) {
  Message why;
  if (setFile != nullptr) {
    const bool fields = RowOf(request.Kind).Answers == Answer::Fields;
    if (!WriteSetFile(setFile, setName, answer, fields, why)) return Complain(why);
  } else if (!WriteAnswer(static_cast<uint16_t>(request.OutputFd), answer)) {
    why.Add("twdialog: cannot write the answer to handle ")
        .AddNumber(static_cast<uint32_t>(request.OutputFd));
    return Complain(why);
  }
  const Answer form = RowOf(request.Kind).Answers;
  const bool choice = form == Answer::Current || form == Answer::Chosen;
  return status == StatusOk && choice ? ChoiceLevel(request) : status;
}

// False with `why` for a list longer than ERRORLEVEL tells apart, unless a
// SET file gives its choice.
bool Levelled(const Request& request, const char* setFile, Message& why) {
  const Answer form = RowOf(request.Kind).Answers;
  const bool choice = form == Answer::Current || form == Answer::Chosen;
  if (!choice || request.ItemCount <= LevelledItems || setFile != nullptr) return true;
  why.Add("twdialog: a list of ")
      .AddNumber(request.ItemCount)
      .Add(" items, of which ERRORLEVEL tells only the first ")
      .AddNumber(LevelledItems)
      .Add(" apart:\ngive --output-file FILE for the choice as a SET line");
  return false;
}

// --help and --version, on standard output.
int Manual(Parsed parsed) {
  if (parsed == Parsed::Version) {
    WriteLines(dos::StandardOutput, Version);
    return StatusOk;
  }
  WriteLines(dos::StandardOutput, Usage);
  WriteLines(dos::StandardOutput,
             "\nOn DOS: --output-file FILE writes the answer as SET ANSWER=... for CALL\n"
             "(--output-name NAME for another variable; a form's fields as ANSWER1,\n"
             "ANSWER2 and on); @FILE reads arguments, one a line; a menu's or\n"
             "radiolist's choice is also ERRORLEVEL 10 + its number\n"
             "(254 from the 244th on: a longer list needs --output-file). A command\n"
             "line of 126 characters, all DOS passes on, is refused: it may be cut.\n"
             "An answer shown on the screen ends its line.\n");
  return StatusOk;
}

// dialog's form (--dialog first): each widget in turn until one is left with
// Esc, the answers joined by the separator in one SET line or on the handle.
int DialogForm(int argc, Store& store, const char* setFile, const char* setName) {
  static DialogCommand command;
  static Bytes answers[MostWidgets];
  Message why;
  const Parsed parsed = TranslateDialog(argc, arguments, store, command, why);
  if (parsed == Parsed::Help || parsed == Parsed::Version) return Manual(parsed);
  if (parsed == Parsed::Error) return Complain(why);
  Request* requests = store.TakeArray<Request>(command.Count);
  if (requests == nullptr) {
    why.Add("twdialog: no room for the widgets");
    return Complain(why);
  }
  for (uint8_t i = 0; i < command.Count; ++i) {
    const DialogWidget& widget = command.Widgets[i];
    const Parsed each = ParseCommandLine(widget.Argc, widget.Argv, store, requests[i], why);
    if (each == Parsed::Help || each == Parsed::Version) return Manual(each);
    if (each != Parsed::Run || !ApplyDialog(command.Settings, widget, store, requests[i], why) ||
        !Levelled(requests[i], setFile, why)) {
      return Complain(why);
    }
  }
  if (command.Settings.InputFd != 0) {
    why.Add("twdialog: --input-fd: on DOS a gauge reads standard input (redirect it with <)");
    return Complain(why);
  }
  int status = StatusOk;
  uint8_t shown = 0;
  uint32_t length = 0;
  for (; shown < command.Count && status != StatusEsc; ++shown) {
    if (!CodeReady(requests[shown].Kind, why)) return Complain(why);
    status = ShowBox(requests[shown], store, answers[shown], why, true);
    if (!why.Empty()) {
      Message full;
      full.Add("twdialog: ").Add(why.Chars());
      return Complain(full);
    }
    length += answers[shown].Length + CharCount(command.Settings.Separator);
  }
  uint8_t* joined = store.Take(length);
  if (joined == nullptr) {
    why.Add("twdialog: no room for the answers");
    return Complain(why);
  }
  uint32_t at = 0;
  bool answered = false;
  for (uint8_t i = 0; i < shown; ++i) {
    if (RowOf(requests[i].Kind).Answers == Answer::Nothing) continue;
    for (const char* c = answered ? command.Settings.Separator : ""; *c != 0; ++c)
      joined[at++] = static_cast<uint8_t>(*c);
    for (uint32_t k = 0; k < answers[i].Length; ++k)
      joined[at++] = answers[i].Data[k];
    answered = true;
  }
  return Deliver(requests[shown - 1], {joined, at}, status, setFile, setName);
}

}  // namespace

int main() {
  // The store is what the data segment leaves beside the boxes' data and
  // the stack; the arguments' words and their array are taken from it too.
  const dos::Room room = dos::FreeRoom();
  __builtin_memset(room.Start, 0, room.Size);
  Store store;
  store.Reset(room.Start, room.Size);
  Message why;
  int argc = 0;
  const char* setFile = nullptr;
  const char* setName = DefaultName;
  if (!SplitTail(store, argc, why) || !TakeDosOptions(argc, setFile, setName, why)) {
    return Complain(why);
  }
  if (tailFull) {
    // What DOS dropped unsaid may leave a box that looks right and answers
    // wrongly: refused, with the way round the limit.
    why.Add("twdialog: the command line reaches the ").AddNumber(FullTail);
    why.Add(" characters DOS passes on, so its end may be cut off: give the arguments in a");
    why.Add(" file, one a line, as TWDIALOG @FILE");
    return Complain(why);
  }
  if (CalledAsDialog(argc, arguments)) return DialogForm(argc, store, setFile, setName);
  Request request;
  const Parsed parsed = ParseCommandLine(argc, arguments, store, request, why);
  switch (parsed) {
    case Parsed::Help:
    case Parsed::Version:
      return Manual(parsed);
    case Parsed::Error:
      return Complain(why);
    case Parsed::Run:
      break;
  }
  if (!Levelled(request, setFile, why)) return Complain(why);
  Bytes answer;
  if (!CodeReady(request.Kind, why)) return Complain(why);
  const int status = ShowBox(request, store, answer, why, true);
  if (!why.Empty()) {
    Message full;
    full.Add("twdialog: ").Add(why.Chars());
    return Complain(full);
  }
  return Deliver(request, answer, status, setFile, setName);
}
