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

#include <platform/dos/dos.h>
#include <platform/dos/files.h>

#include "box_table.h"
#include "command_line.h"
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
constexpr uint16_t MaxArgumentLength = 255;
constexpr int ChoiceBase = 10;
// ERRORLEVEL 11 to 254 tells this many items apart, 255 being Esc's.
constexpr uint16_t LevelledItems = StatusEsc - 1 - ChoiceBase;
constexpr char DefaultName[] = "ANSWER";

constexpr uint32_t StoreSize = 20 * 1024;
uint8_t storage[StoreSize];

char tail[MaxTail + 1];
bool tailFull = false;
const char* arguments[MaxArguments];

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
        arguments[argc] = Keep(store, line, length);
        if (arguments[argc] == nullptr) {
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

// The command tail as words.
bool SplitTail(Store& store, int& argc, Message& why) {
  const textwin::pc::Segment psp = textwin::dos::ProgramSegment();
  uint8_t length = textwin::pc::PeekByte(psp, CommandTailLength);
  if (length > MaxTail) length = MaxTail;
  tailFull = length >= FullTail;
  for (uint8_t i = 0; i < length; ++i)
    tail[i] = static_cast<char>(textwin::pc::PeekByte(psp, CommandTail + i));
  tail[length] = 0;
  arguments[argc++] = "twdialog";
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
    arguments[argc] = Keep(store, word, size);
    if (arguments[argc++] == nullptr) {
      why.Add("twdialog: no room for the command line");
      return false;
    }
  }
  return true;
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
bool WriteSetFile(const char* path, const char* name, const Bytes& answer, Message& why) {
  for (uint32_t i = 0; i < answer.Length; ++i) {
    const uint8_t ch = answer.Data[i];
    if (ch == '<' || ch == '>' || ch == '|' || ch == LineBreak) {
      why.Add("twdialog: the answer holds ");
      why.Add(ch == LineBreak ? "a line break" : reinterpret_cast<const char*>(&answer.Data[i]), 1);
      why.Add(", which a SET line cannot hold");
      return false;
    }
  }
  dos::File file;
  bool written = file.Create(path);
  written = written && file.Write("SET ", 4) &&
            file.Write(name, static_cast<uint16_t>(CharCount(name))) && file.Write("=", 1);
  for (uint32_t i = 0; written && i < answer.Length; ++i) {
    written = file.Write(&answer.Data[i], 1);
    if (written && answer.Data[i] == '%') written = file.Write("%", 1);
  }
  written = written && file.Write("\r\n", 2) && file.Close();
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

}  // namespace

int main() {
  Store store;
  store.Reset(storage, StoreSize);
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
  Request request;
  switch (ParseCommandLine(argc, arguments, store, request, why)) {
    case Parsed::Help:
      WriteLines(dos::StandardOutput, Usage);
      WriteLines(dos::StandardOutput,
                 "\nOn DOS: --output-file FILE writes the answer as SET ANSWER=... for CALL\n"
                 "(--output-name NAME for another variable); @FILE reads arguments, one a\n"
                 "line; a menu's or radiolist's choice is also ERRORLEVEL 10 + its number\n"
                 "(254 from the 244th on: a longer list needs --output-file). A command\n"
                 "line of 126 characters, all DOS passes on, is refused: it may be cut.\n"
                 "An answer shown on the screen ends its line.\n");
      return StatusOk;
    case Parsed::Version:
      WriteLines(dos::StandardOutput, Version);
      return StatusOk;
    case Parsed::Error:
      return Complain(why);
    case Parsed::Run:
      break;
  }
  const Answer form = RowOf(request.Kind).Answers;
  const bool choice = form == Answer::Current || form == Answer::Chosen;
  if (choice && request.ItemCount > LevelledItems && setFile == nullptr) {
    why.Add("twdialog: a list of ")
        .AddNumber(request.ItemCount)
        .Add(" items, of which ERRORLEVEL tells only the first ")
        .AddNumber(LevelledItems)
        .Add(" apart:\ngive --output-file FILE for the choice as a SET line");
    return Complain(why);
  }
  Bytes answer;
  const int status = ShowBox(request, store, answer, why, true);
  if (!why.Empty()) {
    Message full;
    full.Add("twdialog: ").Add(why.Chars());
    return Complain(full);
  }
  if (setFile != nullptr) {
    if (!WriteSetFile(setFile, setName, answer, why)) return Complain(why);
  } else if (!WriteAnswer(static_cast<uint16_t>(request.OutputFd), answer)) {
    why.Add("twdialog: cannot write the answer to handle ")
        .AddNumber(static_cast<uint32_t>(request.OutputFd));
    return Complain(why);
  }
  return status == StatusOk && choice ? ChoiceLevel(request) : status;
}
