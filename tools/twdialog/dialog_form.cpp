/*
 * Rewrites a dialog command line into whiptail's form, one argument list for each widget.
 * Translator::Run walks the words once: options go to the shared list, to the settings or nowhere,
 * and each box's words go to EndWidget, which builds that widget's Argv. The shared list, text
 * handling and --no-items carry over from widget to widget, so an option holds for its own box and
 * those after it. The new lists point at the caller's words, with only the TEXT copied by
 * DialogText, so argv must outlive the result.
 */
#include "dialog_form.h"

#include "box_table.h"

namespace twdialog {

namespace {

constexpr char Program[] = "twdialog: ";
constexpr char Backslash = '\\';
constexpr char Tab = '\t';
constexpr char NewLine = '\n';
constexpr char Blank = ' ';
constexpr char AndWidget[] = "--and-widget";
constexpr uint32_t MostSeconds = 3600;

// How one of dialog's common options is taken.
enum class Take : uint8_t {
  Same,     // twdialog's own, with the same name (and values)
  Renamed,  // twdialog's own under whiptail's name
  Ignored,  // changes nothing a script can see on the PC screen
  Setting,  // kept in DialogSettings or TextHandling
};

struct DialogOption {
  const char* Name;
  Take How;
  uint8_t Values;
  const char* WhiptailName;  // Renamed: the name given to the parser
};

// Values must be right even for ignored options: Run steps over that many words, and a value left
// behind would be taken for the start of the box's words.
const DialogOption Options[] = {
    {"--title", Take::Same, 1, nullptr},
    {"--backtitle", Take::Same, 1, nullptr},
    {"--default-item", Take::Same, 1, nullptr},
    {"--output-fd", Take::Same, 1, nullptr},
    {"--defaultno", Take::Same, 0, nullptr},
    {"--clear", Take::Same, 0, nullptr},
    {"--separate-output", Take::Same, 0, nullptr},
    {"--nocancel", Take::Same, 0, nullptr},
    {"--no-cancel", Take::Renamed, 0, "--nocancel"},
    {"--no-tags", Take::Renamed, 0, "--notags"},
    {"--ok-label", Take::Renamed, 1, "--ok-button"},
    {"--cancel-label", Take::Renamed, 1, "--cancel-button"},
    {"--yes-label", Take::Renamed, 1, "--yes-button"},
    {"--no-label", Take::Renamed, 1, "--no-button"},
    // Drawing and terminal options: the PC screen has its own look.
    {"--no-shadow", Take::Ignored, 0, nullptr},
    {"--shadow", Take::Ignored, 0, nullptr},
    {"--keep-tite", Take::Ignored, 0, nullptr},
    {"--no-mouse", Take::Ignored, 0, nullptr},
    {"--fixed-font", Take::Ignored, 0, nullptr},
    {"--ascii-lines", Take::Ignored, 0, nullptr},
    {"--no-lines", Take::Ignored, 0, nullptr},
    {"--scrollbar", Take::Ignored, 0, nullptr},
    {"--keep-window", Take::Ignored, 0, nullptr},
    {"--insecure", Take::Ignored, 0, nullptr},  // a password shows as marks anyway
    {"--aspect", Take::Ignored, 1, nullptr},
    {"--begin", Take::Ignored, 2, nullptr},
    {"--column-separator", Take::Ignored, 1, nullptr},
    {"--tab-len", Take::Ignored, 1, nullptr},
    // Kept beside the request.
    {"--stdout", Take::Setting, 0, nullptr},
    {"--stderr", Take::Setting, 0, nullptr},
    {"--sleep", Take::Setting, 1, nullptr},
    {"--timeout", Take::Setting, 1, nullptr},
    {"--input-fd", Take::Setting, 1, nullptr},
    {"--separate-widget", Take::Setting, 1, nullptr},
    {"--separator", Take::Setting, 1, nullptr},
    {"--help-button", Take::Setting, 0, nullptr},
    {"--extra-button", Take::Setting, 0, nullptr},
    {"--help-status", Take::Setting, 0, nullptr},
    {"--item-help", Take::Setting, 0, nullptr},
    {"--help-label", Take::Setting, 1, nullptr},
    {"--extra-label", Take::Setting, 1, nullptr},
    {"--exit-label", Take::Setting, 1, nullptr},
    {"--no-items", Take::Setting, 0, nullptr},
    {"--no-collapse", Take::Setting, 0, nullptr},
    {"--cr-wrap", Take::Setting, 0, nullptr},
    {"--trim", Take::Setting, 0, nullptr},
    {"--colors", Take::Setting, 0, nullptr},
    {"--date-format", Take::Setting, 1, nullptr},
    {"--time-format", Take::Setting, 1, nullptr},
};

const DialogOption* FindOption(const char* name) {
  for (const DialogOption& option : Options) {
    if (SameChars(option.Name, name)) return &option;
  }
  return nullptr;
}

// Takes digits only, and leaves `out` alone on failure. Checking against `most` at each digit
// stops a long number before it can overflow: with 3600 allowed, "3601" goes 3, 36, 360, 3601 and
// fails.
bool Number(const char* raw, uint32_t most, uint32_t& out) {
  uint32_t value = 0;
  if (raw[0] == 0) return false;
  for (const char* c = raw; *c != 0; ++c) {
    if (*c < '0' || *c > '9') return false;
    value = value * 10 + static_cast<uint32_t>(*c - '0');
    if (value > most) return false;
  }
  out = value;
  return true;
}

// A word that begins the next widget's options or box.
bool StartsWidget(const char* word) {
  return FindOption(word) != nullptr || FindBox(word) != nullptr || SameChars(word, "--help") ||
         SameChars(word, "--version");
}

class Translator {
 public:
  Translator(Store& store, DialogCommand& out, Message& error)
      : store_(store), out_(out), error_(error) {}

  Parsed Run(int argc, const char* const* argv);

 private:
  bool Setting(const char* name, const char* const* values);
  bool EndWidget(const char* const* words, uint32_t count);
  Message& Complain() { return error_.Add(Program); }

  Store& store_;
  DialogCommand& out_;
  Message& error_;
  const char* program_ = "dialog";
  // Has room for one entry per word of the command line, which is enough because each word is
  // added at most once.
  const char** common_ = nullptr;  // the whiptail-form options so far
  uint32_t commonCount_ = 0;
  TextHandling text_;
  bool noItems_ = false;
};

// Keeps one Take::Setting option; false, with the message set, only for a bad number. A repeated
// option overwrites the earlier value, and the settings are one set for all widgets.
bool Translator::Setting(const char* name, const char* const* values) {
  DialogSettings& s = out_.Settings;
  struct Flag {
    const char* Name;
    bool* Field;
  };
  // Built on each call because the entries point into this translator and its output. These are
  // the options without a value, so `values` is not read for them.
  const Flag flags[] = {
      {"--stdout", &s.Stdout},
      {"--help-button", &s.HelpButton},
      {"--extra-button", &s.ExtraButton},
      {"--help-status", &s.HelpStatus},
      {"--item-help", &s.ItemHelp},
      {"--no-items", &noItems_},
      {"--no-collapse", &text_.NoCollapse},
      {"--cr-wrap", &text_.CrWrap},
      {"--trim", &text_.Trim},
      {"--colors", &text_.Colours},
  };
  for (const Flag& flag : flags) {
    if (SameChars(flag.Name, name)) {
      *flag.Field = true;
      return true;
    }
  }
  if (SameChars(name, "--stderr")) {
    s.Stdout = false;
  } else if (SameChars(name, "--help-label")) {
    s.HelpLabel = values[0];
  } else if (SameChars(name, "--extra-label")) {
    s.ExtraLabel = values[0];
  } else if (SameChars(name, "--exit-label")) {
    s.ExitLabel = values[0];
  } else if (SameChars(name, "--date-format")) {
    s.DateFormat = values[0];
  } else if (SameChars(name, "--time-format")) {
    s.TimeFormat = values[0];
  } else if (SameChars(name, "--separate-widget") || SameChars(name, "--separator")) {
    s.Separator = values[0];
  } else {
    // What is left is --input-fd, --sleep and --timeout. A new setting in the table needs its own
    // branch above, or it would be read here as a timeout.
    uint32_t value = 0;
    const bool fd = SameChars(name, "--input-fd");
    const uint32_t most = fd ? 255 : MostSeconds;
    if (!Number(values[0], most, value)) {
      Complain().Add(name).Add(" takes a whole number from 0 to ").AddNumber(most);
      error_.Add(", not ").AddQuoted(values[0]);
      return false;
    }
    if (fd) {
      s.InputFd = static_cast<int>(value);
    } else if (SameChars(name, "--sleep")) {
      // The limit of 3600 checked above keeps the seconds within 16 bits.
      s.SleepSeconds = static_cast<uint16_t>(value);
    } else {
      s.TimeoutSeconds = static_cast<uint16_t>(value);
    }
  }
  return true;
}

// One widget's command line: the program, the options so far, the box's
// words as twdialog takes them.
bool Translator::EndWidget(const char* const* words, uint32_t count) {
  if (out_.Count == MostWidgets) {
    Complain().Add("at most ").AddNumber(MostWidgets).Add(" widgets joined by --and-widget");
    return false;
  }
  DialogWidget& widget = out_.Widgets[out_.Count++];
  const BoxRow* box = count > 0 ? FindBox(words[0]) : nullptr;
  // The words before the items: TEXT HEIGHT WIDTH LISTHEIGHT.
  const bool hasItems = box != nullptr && box->Extra == Tail::Items;
  const uint32_t ahead = hasItems ? 4 : 0;
  const uint32_t itemWords = hasItems ? box->ItemWords : 0;
  const bool help = itemWords > 0 && out_.Settings.ItemHelp;
  const bool noItems = itemWords > 0 && noItems_;
  // dialog's items without their ITEM (--no-items) or with a help word.
  const uint32_t given = itemWords - (noItems ? 1 : 0) + (help ? 1 : 0);
  const uint32_t items = itemWords > 0 && count > ahead ? (count - 1 - ahead) / given : 0;
  // False when the last item is cut short; the words then pass on as given, so that the parser can
  // complain. The tests before the remainder matter: without item words `given` is 0, and with
  // count at or below `ahead` the unsigned subtraction would wrap.
  const bool whole = itemWords == 0 || count <= ahead || (count - 1 - ahead) % given == 0;
  // Program, shared options, --noitem and "--", the words, and one empty ITEM for each item. A
  // 3-word box with --no-items and two items has count 9 and items 2, which gives 14 beside the
  // shared options, all of them used.
  const uint32_t most = 1 + commonCount_ + 2 + count + items;
  widget.Argv = store_.TakeArray<const char*>(most);
  // At least one slot is asked for, so the null test below does not depend on what a request for
  // none returns.
  if (help) widget.ItemHelp = store_.TakeArray<const char*>(items > 0 ? items : 1);
  if (widget.Argv == nullptr || (help && widget.ItemHelp == nullptr)) {
    Complain().Add("no room for the command line");
    return false;
  }
  int& n = widget.Argc;
  widget.Argv[n++] = program_;
  for (uint32_t i = 0; i < commonCount_; ++i)
    widget.Argv[n++] = common_[i];
  if (noItems) widget.Argv[n++] = "--noitem";
  // Words the parser should see as they stand: after "--", a TEXT starting
  // with '-' is not taken for an option.
  widget.Argv[n++] = count > 0 ? words[0] : "";
  // Without words the empty placeholder is taken off again, leaving the program and the options.
  if (count == 0) --n;
  if (count > 1) widget.Argv[n++] = "--";
  for (uint32_t i = 1; i < count; ++i) {
    const char* word = words[i];
    // Only a TEXT that is shown is rewritten; a file name or path must keep its backslashes and
    // blanks.
    if (i == 1 && box != nullptr && !box->TextFromFile && box->Extra != Tail::Path &&
        box->Extra != Tail::File) {
      word = DialogText(word, text_, store_);
      if (word == nullptr) {
        Complain().Add("no room for the text");
        return false;
      }
    }
    // The itemWords test also keeps the remainder below from dividing by zero.
    if (!whole || i <= ahead || itemWords == 0) {
      widget.Argv[n++] = word;
      continue;
    }
    const uint32_t at = (i - 1 - ahead) % given;
    // The tag is followed by an empty ITEM, so the parser still finds its full set: a on b off
    // becomes a "" on b "" off.
    if (at == 0 && noItems) {
      widget.Argv[n++] = word;
      widget.Argv[n++] = "";
    } else if (help && at == given - 1) {
      widget.ItemHelp[widget.ItemHelpCount++] = word;
    } else {
      widget.Argv[n++] = word;
    }
  }
  return true;
}

// Returns Help or Version as soon as one is met among the options, even if widgets before it are
// already built. On Error `out` may hold some finished widgets.
Parsed Translator::Run(int argc, const char* const* argv) {
  if (argc > 0) program_ = argv[0];
  common_ = store_.TakeArray<const char*>(static_cast<uint32_t>(argc) + 1);
  if (common_ == nullptr) {
    Complain().Add("no room for the command line");
    return Parsed::Error;
  }
  int i = 1;
  if (i < argc && SameChars(argv[i], "--dialog")) ++i;
  for (;;) {
    // Options up to the box; the box's words up to --and-widget.
    while (i < argc && argv[i][0] == '-' && argv[i][1] == '-' && FindBox(argv[i]) == nullptr &&
           !SameChars(argv[i], AndWidget)) {
      const char* word = argv[i];
      if (SameChars(word, "--help")) return Parsed::Help;
      if (SameChars(word, "--version")) return Parsed::Version;
      const DialogOption* option = FindOption(word);
      if (option == nullptr) {
        common_[commonCount_++] = word;  // the parser names it
        ++i;
        continue;
      }
      // The last value stands at i + Values, which must be below argc. With argc 3 and --begin at
      // 1, the sum is 3 and a value is lacking.
      if (i + option->Values >= argc) {
        Complain().Add(word).Add(option->Values == 2 ? " needs two values" : " needs a value");
        return Parsed::Error;
      }
      const char* const* values = argv + i + 1;
      if (option->How == Take::Setting && !Setting(word, values)) return Parsed::Error;
      if (option->How == Take::Same || option->How == Take::Renamed) {
        common_[commonCount_++] = option->How == Take::Same ? word : option->WhiptailName;
        if (option->Values == 1) common_[commonCount_++] = values[0];
      }
      i += 1 + option->Values;
    }
    // The box's words end at --and-widget, or where an option of the next
    // widget starts, as dialog reads them.
    const int start = i;
    // The box's name is stepped over first, as StartsWidget would otherwise stop on it and leave
    // the widget empty.
    if (i < argc && FindBox(argv[i]) != nullptr) ++i;
    while (i < argc && !SameChars(argv[i], AndWidget) && !StartsWidget(argv[i]))
      ++i;
    if (!EndWidget(argv + start, static_cast<uint32_t>(i - start))) return Parsed::Error;
    if (i < argc && SameChars(argv[i], AndWidget)) ++i;
    // Tested after EndWidget, so a bare command still yields one widget, while an --and-widget at
    // the very end adds none.
    if (i == argc) break;
  }
  return Parsed::Run;
}

// A \Z code with --colors: \Z and one of 0-7 b B r R u U n.
bool IsColourCode(const char* at) {
  if (at[0] != Backslash || at[1] != 'Z') return false;
  const char c = at[2];
  return (c >= '0' && c <= '7') || c == 'b' || c == 'B' || c == 'r' || c == 'R' || c == 'u' ||
         c == 'U' || c == 'n';
}

}  // namespace

// True for a leading --dialog, or when the program's name is dialog or ends in -dialog, whatever
// its path, capitals or three-letter extension. C:\BIN\TW-DIALOG.EXE is cut to TW-DIALOG, whose
// last six letters match after a dash; twdialog fails, as a w stands before them.
bool CalledAsDialog(int argc, const char* const* argv) {
  if (argc > 1 && SameChars(argv[1], "--dialog")) return true;
  if (argc < 1 || argv[0] == nullptr) return false;
  const char* name = argv[0];
  for (const char* c = argv[0]; *c != 0; ++c) {
    if (*c == '/' || *c == Backslash || *c == ':') name = c + 1;
  }
  uint32_t length = CharCount(name);
  // DOS names come in capitals, with their extension.
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  if (length > 4 && name[length - 4] == '.') length -= 4;
  constexpr char Dialog[] = "dialog";
  constexpr uint32_t DialogLength = sizeof Dialog - 1;
  if (length < DialogLength) return false;
  for (uint32_t i = 0; i < DialogLength; ++i) {
    if (lower(name[length - DialogLength + i]) != Dialog[i]) return false;
  }
  // The equal lengths are tested first, as the index would wrap below zero for the bare name.
  return length == DialogLength || name[length - DialogLength - 1] == '-';
}

Parsed TranslateDialog(int argc, const char* const* argv, Store& store, DialogCommand& out,
                       Message& error) {
  Translator translator(store, out, error);
  return translator.Run(argc, argv);
}

// Returns a copy in the store with dialog's handling of blanks and line ends applied, or null
// without room. The copy is never longer than the text, since each step writes at most what it
// reads.
const char* DialogText(const char* text, const TextHandling& how, Store& store) {
  const uint32_t length = CharCount(text);
  char* out = reinterpret_cast<char*>(store.Take(length + 1));
  if (out == nullptr) return nullptr;
  // One \n anywhere changes how the whole text is read: its real line ends then count as blanks
  // unless --cr-wrap is given. This has to be known before the first character is written.
  bool escapes = false;
  for (const char* c = text; *c != 0; ++c) {
    if (c[0] == Backslash && c[1] == 'n') escapes = true;
  }
  // "\n" stays the two characters the wrap reads as a line break (DOS
  // takes no line end in a text); `lineStart` says one was just written.
  uint32_t n = 0;
  bool lineStart = true;
  for (const char* c = text; *c != 0; ++c) {
    if (how.Colours && IsColourCode(c)) {
      // Two here and one from the loop step over the three characters of the code.
      c += 2;
      continue;
    }
    char ch = *c;
    const bool escaped = ch == Backslash && c[1] == 'n';
    if (ch == NewLine && (escapes || how.Trim) && !how.CrWrap) {
      ch = Blank;
    } else if (ch == Tab) {
      ch = Blank;
    }
    const bool breaks = escaped || ch == NewLine;
    // Compares with what was written, not with what was read, so blanks on both sides of a dropped
    // colour code collapse too: "a \Z1 b" becomes "a b". Tabs are already blanks by now.
    if (ch == Blank && !how.NoCollapse && n > 0 && out[n - 1] == Blank) continue;
    // Trimming takes the blanks after a line break; n > 0 leaves a blank at the very start of the
    // text.
    if (ch == Blank && how.Trim && lineStart && n > 0) continue;
    if (breaks && how.Trim && lineStart && n > 0) {
      // Steps over the n of a dropped break, which would otherwise be written as a letter. With
      // --trim, "a\n\nb" thus becomes "a\nb".
      if (escaped) ++c;
      continue;
    }
    out[n++] = ch;
    // Writes the n together with its backslash, so the pair cannot be split by the checks above.
    if (escaped) out[n++] = *++c;
    lineStart = breaks;
  }
  out[n] = 0;
  return out;
}

}  // namespace twdialog
