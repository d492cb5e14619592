#include "command_line.h"

#include <textwin/input/line_editor.h>

#include "host.h"

namespace twdialog {

namespace {

constexpr char Program[] = "twdialog: ";
constexpr uint32_t MaxNumber = 999;  // far beyond any screen; larger is a typo
constexpr uint32_t MaxItems = 1000;

struct BoxOption {
  const char* Name;
  Box Kind;
  const char* Arguments;  // for messages
};

const BoxOption Boxes[] = {
    {"--msgbox", Box::Message, "TEXT HEIGHT WIDTH"},
    {"--yesno", Box::YesNo, "TEXT HEIGHT WIDTH"},
    {"--infobox", Box::Info, "TEXT HEIGHT WIDTH"},
    {"--inputbox", Box::Input, "TEXT HEIGHT WIDTH [INIT]"},
    {"--passwordbox", Box::Password, "TEXT HEIGHT WIDTH [INIT]"},
    {"--textbox", Box::TextFile, "FILE HEIGHT WIDTH"},
    {"--menu", Box::Menu, "TEXT HEIGHT WIDTH LISTHEIGHT [TAG ITEM]..."},
    {"--checklist", Box::Check, "TEXT HEIGHT WIDTH LISTHEIGHT [TAG ITEM STATUS]..."},
    {"--radiolist", Box::Radio, "TEXT HEIGHT WIDTH LISTHEIGHT [TAG ITEM STATUS]..."},
    {"--gauge", Box::Gauge, "TEXT HEIGHT WIDTH PERCENT"},
};

const BoxOption* FindBox(const char* name) {
  for (const BoxOption& box : Boxes) {
    if (SameChars(box.Name, name)) return &box;
  }
  return nullptr;
}

class Parser {
 public:
  Parser(Store& store, Request& request, Message& error)
      : store_(store), request_(request), error_(error) {}

  Parsed Run(int argc, const char* const* argv);

 private:
  bool Option(const char* name, const char* value, bool& usedNext);
  bool BoxArguments();
  bool Items(uint32_t first, uint8_t perItem);

  Message& Complain() { return error_.Add(Program); }
  // `exact` for an answer, which may take no stand-in (host.h).
  bool Text(const char* what, const char* raw, bool lineBreaks, Bytes& out, bool exact = false);
  bool Number(const char* what, const char* raw, uint32_t max, uint32_t& out);

  Store& store_;
  Request& request_;
  Message& error_;
  const BoxOption* box_ = nullptr;
  const char** positional_ = nullptr;
  uint32_t count_ = 0;
};

bool Parser::Text(const char* what, const char* raw, bool lineBreaks, Bytes& out, bool exact) {
  Message why;
  if (host::ToScreen(raw, lineBreaks, store_, out, why, exact)) return true;
  Complain().Add(what).Add(": cannot show ").Add(why.Chars()).Add(" in ").AddQuoted(raw);
  return false;
}

bool Parser::Number(const char* what, const char* raw, uint32_t max, uint32_t& out) {
  uint32_t value = 0;
  bool good = raw[0] != 0;
  for (const char* c = raw; *c != 0 && good; ++c) {
    good = *c >= '0' && *c <= '9';
    if (good) value = value * 10 + static_cast<uint32_t>(*c - '0');
    if (value > max) good = false;
  }
  if (good) {
    out = value;
    return true;
  }
  Complain().Add(what).Add(" takes a whole number from 0 to ").AddNumber(max).Add(", not ");
  error_.AddQuoted(raw);
  return false;
}

// Returns false with error_ set. `usedNext` says whether `value` was taken.
bool Parser::Option(const char* name, const char* value, bool& usedNext) {
  struct Flag {
    const char* Name;
    bool Request::*Field;
  };
  static const Flag Flags[] = {
      {"--defaultno", &Request::DefaultNo},
      {"--nocancel", &Request::NoCancel},
      {"--noitem", &Request::NoItem},
      {"--notags", &Request::NoTags},
      {"--separate-output", &Request::SeparateOutput},
      {"--scrolltext", &Request::ScrollText},
      {"--fullbuttons", &Request::FullButtons},
      {"--fb", &Request::FullButtons},
      {"--topleft", &Request::TopLeft},
      {"--clear", &Request::Clear},
  };
  for (const Flag& flag : Flags) {
    if (SameChars(flag.Name, name)) {
      request_.*(flag.Field) = true;
      return true;
    }
  }
  struct Labelled {
    const char* Name;
    Bytes Request::*Field;
  };
  static const Labelled Texts[] = {
      {"--title", &Request::Title},
      {"--backtitle", &Request::Backtitle},
      {"--yes-button", &Request::YesLabel},
      {"--no-button", &Request::NoLabel},
      {"--ok-button", &Request::OkLabel},
      {"--cancel-button", &Request::CancelLabel},
      {"--default-item", &Request::DefaultItem},
  };
  const bool isText = [&] {
    for (const Labelled& text : Texts) {
      if (SameChars(text.Name, name)) return true;
    }
    return false;
  }();
  const bool isNumber = SameChars(name, "--output-fd");
  const bool isMode = SameChars(name, "--capitalise");
  if (!isText && !isNumber && !isMode) {
    Complain().Add("unknown option ").AddQuoted(name).Add(" (--help lists them)");
    return false;
  }
  if (value == nullptr) {
    Complain().Add(name).Add(" needs a value");
    return false;
  }
  usedNext = true;
  if (isNumber) {
    uint32_t fd = 0;
    if (!Number(name, value, 255, fd)) return false;
    request_.OutputFd = static_cast<int>(fd);
    return true;
  }
  if (isMode) {
    if (SameChars(value, "words")) {
      request_.Capitalise = textwin::CapitaliseWords;
    } else if (SameChars(value, "all")) {
      request_.Capitalise = textwin::CapitaliseAll;
    } else if (SameChars(value, "none")) {
      request_.Capitalise = 0;
    } else {
      Complain().Add(name).Add(" takes words, all or none, not ").AddQuoted(value);
      return false;
    }
    return true;
  }
  for (const Labelled& text : Texts) {
    if (SameChars(text.Name, name)) {
      if (!Text(name, value, false, request_.*(text.Field), text.Field == &Request::DefaultItem))
        return false;
      if (text.Field == &Request::DefaultItem) request_.HasDefaultItem = true;
    }
  }
  return true;
}

bool Parser::Items(uint32_t first, uint8_t perItem) {
  const uint32_t words = count_ - first;
  if (words == 0 || words % perItem != 0) {
    Complain().Add(box_->Name).Add(" takes ").Add(perItem == 2 ? "TAG ITEM" : "TAG ITEM STATUS");
    error_.Add(" for each item, at least one; ")
        .AddNumber(words)
        .Add(" left over after LISTHEIGHT");
    return false;
  }
  const uint32_t count = words / perItem;
  if (count > MaxItems) {
    Complain().Add(box_->Name).Add(" takes at most ").AddNumber(MaxItems).Add(" items");
    return false;
  }
  request_.Items = store_.TakeArray<Item>(count);
  if (request_.Items == nullptr) {
    Complain().Add("no room for ").AddNumber(count).Add(" items");
    return false;
  }
  request_.ItemCount = static_cast<uint16_t>(count);
  for (uint32_t i = 0; i < count; ++i) {
    const char* const* word = positional_ + first + i * perItem;
    Item& item = request_.Items[i];
    if (!Text("TAG", word[0], false, item.Tag, true) ||
        !Text("ITEM", word[1], false, item.Label)) {
      return false;
    }
    if (perItem == 3) {
      static const char* const OnWords[] = {"on", "yes", "1"};
      for (const char* on : OnWords) {
        const char* s = word[2];
        const char* t = on;
        while (*t != 0 && (*s | 0x20) == *t)
          ++s, ++t;
        if (*t == 0 && *s == 0) item.On = true;
      }
    }
  }
  return true;
}

bool Parser::BoxArguments() {
  const Box kind = box_->Kind;
  const bool list = kind == Box::Menu || kind == Box::Check || kind == Box::Radio;
  const bool init = kind == Box::Input || kind == Box::Password;
  const uint32_t needed = list || kind == Box::Gauge ? 4 : 3;
  const uint32_t most = init ? 4 : needed;
  if (count_ < needed || (!list && count_ > most)) {
    Complain().Add(box_->Name).Add(" takes ").Add(box_->Arguments).Add(", not ");
    error_.AddNumber(count_).Add(count_ == 1 ? " argument" : " arguments");
    return false;
  }
  uint32_t height = 0, width = 0;
  if (!Number("HEIGHT", positional_[1], MaxNumber, height) ||
      !Number("WIDTH", positional_[2], MaxNumber, width)) {
    return false;
  }
  request_.Height = static_cast<uint16_t>(height);
  request_.Width = static_cast<uint16_t>(width);
  if (kind == Box::TextFile) {
    Message why;
    if (host::LoadFile(positional_[0], store_, request_.Text, why)) return true;
    Complain().Add(why.Chars());
    return false;
  }
  if (!Text("TEXT", positional_[0], true, request_.Text)) return false;
  if (init && count_ == 4) return Text("INIT", positional_[3], false, request_.Init, true);
  if (kind == Box::Gauge) {
    uint32_t percent = 0;
    if (!Number("PERCENT", positional_[3], 100, percent)) return false;
    request_.Percent = static_cast<uint8_t>(percent);
    return true;
  }
  if (list) {
    uint32_t listHeight = 0;
    if (!Number("LISTHEIGHT", positional_[3], MaxNumber, listHeight)) return false;
    request_.ListHeight = static_cast<uint16_t>(listHeight);
    return Items(4, kind == Box::Menu ? 2 : 3);
  }
  return true;
}

Parsed Parser::Run(int argc, const char* const* argv) {
  positional_ = store_.TakeArray<const char*>(static_cast<uint32_t>(argc));
  if (positional_ == nullptr) {
    Complain().Add("no room for the command line");
    return Parsed::Error;
  }
  bool optionsEnd = false;
  for (int i = 1; i < argc; ++i) {
    const char* word = argv[i];
    if (optionsEnd || word[0] != '-' || word[1] == 0) {
      positional_[count_++] = word;
      continue;
    }
    if (SameChars(word, "--")) {
      optionsEnd = true;
      continue;
    }
    if (SameChars(word, "--help") || SameChars(word, "-h")) return Parsed::Help;
    if (SameChars(word, "--version") || SameChars(word, "-v")) return Parsed::Version;
    if (const BoxOption* box = FindBox(word)) {
      if (box_ != nullptr) {
        Complain().Add("one box at a time: ").Add(box_->Name).Add(" and ").Add(box->Name);
        return Parsed::Error;
      }
      box_ = box;
      continue;
    }
    // "--name=value" as one word, the value after the first '='.
    char name[40];
    uint32_t length = 0;
    while (word[length] != 0 && word[length] != '=' && length + 1 < sizeof name) {
      name[length] = word[length];
      ++length;
    }
    name[length] = 0;
    const char* inlineValue = word[length] == '=' ? word + length + 1 : nullptr;
    const char* value = inlineValue != nullptr ? inlineValue : i + 1 < argc ? argv[i + 1] : nullptr;
    bool usedNext = false;
    if (!Option(name, value, usedNext)) return Parsed::Error;
    if (usedNext && inlineValue == nullptr) ++i;
    if (!usedNext && inlineValue != nullptr) {
      Complain().Add(name).Add(" takes no value");
      return Parsed::Error;
    }
  }
  if (box_ == nullptr) {
    Complain().Add("no box: give one of --msgbox, --yesno, --infobox, --inputbox,");
    error_.Add(" --passwordbox, --textbox, --menu, --checklist, --radiolist, --gauge");
    return Parsed::Error;
  }
  request_.Kind = box_->Kind;
  return BoxArguments() ? Parsed::Run : Parsed::Error;
}

}  // namespace

Parsed ParseCommandLine(int argc, const char* const* argv, Store& store, Request& request,
                        Message& error) {
  Parser parser(store, request, error);
  return parser.Run(argc, argv);
}

}  // namespace twdialog
