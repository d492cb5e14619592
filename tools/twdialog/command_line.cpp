/*
 * Turns the command line into a Request. Run goes over argv once, setting options as it meets
 * them, noting the box and collecting the other words in positional_. With the box known,
 * BoxArguments reads the text and sizes from those words, and TailArguments, Items, FormFields and
 * When read the rest as the box's table row asks. A reader that fails puts its message in error_
 * and returns false, which Run turns into Parsed::Error. Converted text and arrays come from the
 * Store, and Path points into argv, so both must outlast the Request.
 */
#include "command_line.h"

#include <textwin/input/line_editor.h>

#include "box_table.h"
#include "field.h"
#include "host.h"

namespace twdialog {

namespace {

constexpr char Program[] = "twdialog: ";
// The largest value the cast to Request::Seconds' 16 bits can keep.
constexpr uint32_t MostSeconds = 65535;
constexpr uint32_t MaxNumber = 999;      // far beyond any screen; larger is a typo
constexpr uint32_t MaxRange = 99999999;  // a range's bounds: eight digits either side of 0
// Also keeps the counts of items and fields within the 16 bits they are cast to.
constexpr uint32_t MaxItems = 1000;
constexpr uint32_t MaxDepth = 20;  // a tree's, as deep as a row can draw

// Good for one Run: box_ and count_ are not reset, so a second command line needs a new Parser.
class Parser {
 public:
  Parser(Store& store, Request& request, Message& error)
      : store_(store), request_(request), error_(error) {}

  Parsed Run(int argc, const char* const* argv);

 private:
  bool NamedOption(const char* word, const char* next, bool& tookNext);
  bool Option(const char* name, const char* value, bool& usedNext);
  bool Capitalise(const char* name, const char* value);
  bool BoxArguments();
  bool TailArguments();
  bool Items(uint32_t first, uint8_t perItem);
  bool When();
  bool FormFields(uint32_t first, uint8_t perField);

  // Starts a message with the program's name. Use it once a message and go on through error_, or
  // the name appears again in the middle.
  Message& Complain() { return error_.Add(Program); }
  // `exact` for an answer, which may take no stand-in (host.h).
  bool Text(const char* what, const char* raw, bool lineBreaks, Bytes& out, bool exact = false);
  bool Number(const char* what, const char* raw, uint32_t max, uint32_t& out);
  bool Signed(const char* what, const char* raw, int32_t& out);

  Store& store_;
  Request& request_;
  Message& error_;
  // Null until Run meets a box's word. BoxArguments and the readers it calls use it unchecked, so
  // they must come after Run's test for null.
  const BoxRow* box_ = nullptr;
  // The words that are neither options nor their values, in order: pointers into argv, not copies.
  // Usually [0] is the text, [1] and [2] the sizes, and the box's own arguments start at [3].
  const char** positional_ = nullptr;
  uint32_t count_ = 0;
};

bool Parser::Text(const char* what, const char* raw, bool lineBreaks, Bytes& out, bool exact) {
  // The reason goes to a message of its own first, so that it can stand inside the sentence that
  // names the argument.
  Message why;
  if (host::ToScreen(raw, lineBreaks, store_, out, why, exact)) return true;
  Complain().Add(what).Add(": cannot show ").Add(why.Chars()).Add(" in ").AddQuoted(raw);
  return false;
}

bool Parser::Number(const char* what, const char* raw, uint32_t max, uint32_t& out) {
  uint32_t value = 0;
  // An empty word is refused here, as the loop would not run and would leave it good with a value
  // of 0.
  bool good = raw[0] != 0;
  for (const char* c = raw; *c != 0 && good; ++c) {
    good = *c >= '0' && *c <= '9';
    if (good) value = value * 10 + static_cast<uint32_t>(*c - '0');
    // Tested after each digit, so a long word stops before the value can wrap: with a max of 999,
    // "1000" fails at its fourth digit and further ones are not read. This needs max * 10 + 9 to
    // fit in 32 bits.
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

// A range's bounds: a whole number, negative with a leading '-'.
bool Parser::Signed(const char* what, const char* raw, int32_t& out) {
  // The sign is taken off first and the digits are read as a magnitude, so "-5" gives 5 and then
  // -5. A lone "-" has no digit after it and is refused, and so is a leading "+".
  const bool negative = raw[0] == '-';
  uint32_t magnitude = 0;
  bool good = raw[negative ? 1 : 0] != 0;
  for (const char* c = raw + (negative ? 1 : 0); *c != 0 && good; ++c) {
    good = *c >= '0' && *c <= '9';
    if (good) magnitude = magnitude * 10 + static_cast<uint32_t>(*c - '0');
    if (magnitude > MaxRange) good = false;
  }
  if (good) {
    out = negative ? -static_cast<int32_t>(magnitude) : static_cast<int32_t>(magnitude);
    return true;
  }
  Complain().Add(what).Add(" takes a whole number from -").AddNumber(MaxRange).Add(" to ");
  error_.AddNumber(MaxRange).Add(", not ").AddQuoted(raw);
  return false;
}

// The common options: flags, and options that take a value.
enum class Takes : uint8_t { Nothing, Text, Number, Mode };

// A Nothing row must have a Flag and a Text row a Text, since Option uses them unchecked. A Text
// row may have a Flag as well, which records that the option was given: an empty --title still
// sets HasTitle.
struct OptionRow {
  const char* Name;
  Takes Value;
  bool Request::*Flag;   // for Nothing
  Bytes Request::*Text;  // for Text
};

constexpr OptionRow Options[] = {
    {"--defaultno", Takes::Nothing, &Request::DefaultNo, nullptr},
    {"--nocancel", Takes::Nothing, &Request::NoCancel, nullptr},
    {"--noitem", Takes::Nothing, &Request::NoItem, nullptr},
    {"--notags", Takes::Nothing, &Request::NoTags, nullptr},
    {"--separate-output", Takes::Nothing, &Request::SeparateOutput, nullptr},
    {"--scrolltext", Takes::Nothing, &Request::ScrollText, nullptr},
    {"--fullbuttons", Takes::Nothing, &Request::FullButtons, nullptr},
    {"--fb", Takes::Nothing, &Request::FullButtons, nullptr},
    {"--topleft", Takes::Nothing, &Request::TopLeft, nullptr},
    {"--clear", Takes::Nothing, &Request::Clear, nullptr},
    {"--title", Takes::Text, &Request::HasTitle, &Request::Title},
    {"--backtitle", Takes::Text, nullptr, &Request::Backtitle},
    {"--yes-button", Takes::Text, nullptr, &Request::YesLabel},
    {"--no-button", Takes::Text, nullptr, &Request::NoLabel},
    {"--ok-button", Takes::Text, nullptr, &Request::OkLabel},
    {"--cancel-button", Takes::Text, nullptr, &Request::CancelLabel},
    {"--default-item", Takes::Text, &Request::HasDefaultItem, &Request::DefaultItem},
    {"--output-fd", Takes::Number, nullptr, nullptr},
    {"--capitalise", Takes::Mode, nullptr, nullptr},
};

const OptionRow* FindOption(const char* name) {
  for (const OptionRow& option : Options) {
    if (SameChars(option.Name, name)) return &option;
  }
  return nullptr;
}

// Returns false with error_ set. `usedNext` says whether `value` was taken.
bool Parser::Option(const char* name, const char* value, bool& usedNext) {
  // Works for both spellings of a value: NamedOption passes either the part after '=' or the next
  // word.
  const OptionRow* option = FindOption(name);
  if (option == nullptr) {
    Complain().Add("unknown option ").AddQuoted(name).Add(" (--help lists them)");
    return false;
  }
  // Flags are done before the test for a value, so one may be the last word of the line.
  if (option->Value == Takes::Nothing) {
    request_.*(option->Flag) = true;
    return true;
  }
  // Null means the line ended after the name. A next word is taken whatever it looks like:
  // "--title --clear" makes "--clear" the title.
  if (value == nullptr) {
    Complain().Add(name).Add(" needs a value");
    return false;
  }
  usedNext = true;
  switch (option->Value) {
    case Takes::Number: {
      uint32_t fd = 0;
      if (!Number(name, value, 255, fd)) return false;
      request_.OutputFd = static_cast<int>(fd);
      return true;
    }
    case Takes::Mode:
      return Capitalise(name, value);
    case Takes::Text:
      if (option->Flag != nullptr) request_.*(option->Flag) = true;
      return Text(name, value, false, request_.*(option->Text),
                  option->Text == &Request::DefaultItem);
    case Takes::Nothing:
      break;
  }
  return true;
}

bool Parser::Capitalise(const char* name, const char* value) {
  if (SameChars(value, "words")) {
    request_.Capitalise = textwin::CapitaliseWords;
  } else if (SameChars(value, "all")) {
    request_.Capitalise = textwin::CapitaliseAll;
  } else if (SameChars(value, "none")) {
    // Sets the mode back to 0, so "none" undoes an earlier --capitalise; the last one given
    // counts.
    request_.Capitalise = 0;
  } else {
    Complain().Add(name).Add(" takes words, all or none, not ").AddQuoted(value);
    return false;
  }
  return true;
}

bool Parser::Items(uint32_t first, uint8_t perItem) {
  // Needs count_ to be at least `first`, or the subtraction wraps. BoxArguments sees to it by
  // asking four arguments of the boxes that come here. With 8 words, first 4 and perItem 2, 4
  // words are left and make 2 items.
  const uint32_t words = count_ - first;
  if (words == 0 || words % perItem != 0) {
    const bool steps = box_->Extra == Tail::Steps;
    Complain().Add(box_->Option).Add(" takes ");
    error_.Add(steps          ? "TAG STATUS"
               : perItem == 2 ? "TAG ITEM"
               : perItem == 3 ? "TAG ITEM STATUS"
                              : "TAG ITEM STATUS DEPTH");
    error_.Add(steps ? " for each step; " : " for each item, at least one; ")
        .AddNumber(words)
        .Add(steps ? " left over after PERCENT" : " left over after LISTHEIGHT");
    return false;
  }
  const uint32_t count = words / perItem;
  if (count > MaxItems) {
    Complain().Add(box_->Option).Add(" takes at most ").AddNumber(MaxItems).Add(" items");
    return false;
  }
  request_.Items = store_.TakeArray<Item>(count);
  if (request_.Items == nullptr) {
    Complain().Add("no room for ").AddNumber(count).Add(" items");
    return false;
  }
  request_.ItemCount = static_cast<uint16_t>(count);
  for (uint32_t i = 0; i < count; ++i) {
    // The first word of this item's group: with first 4 and perItem 3, item 1 starts at word 7.
    const char* const* word = positional_ + first + i * perItem;
    Item& item = request_.Items[i];
    // The second word goes to Label even for a mixed gauge, where it is the step's STATUS.
    if (!Text("TAG", word[0], false, item.Tag, true) || !Text("ITEM", word[1], false, item.Label)) {
      return false;
    }
    if (perItem == 4) {
      uint32_t depth = 0;
      if (!Number("DEPTH", word[3], MaxDepth, depth)) return false;
      item.Depth = static_cast<uint8_t>(depth);
    }
    if (perItem >= 3) {
      static const char* const OnWords[] = {"on", "yes", "1"};
      // Setting bit 0x20 turns a capital into its small letter and leaves '1' as it is, so "ON"
      // and "Yes" match. Both words must end together, so "one" does not match "on". A word that
      // matches none leaves On as it was, without a complaint.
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
  const BoxRow& box = *box_;
  // Too few is a mistake; words after a box's last argument are ignored, as
  // whiptail ignores them (scripts pass a number more after the sizes).
  const Tail extra = box.Extra;
  // The boxes whose fourth argument, after TEXT HEIGHT WIDTH, must be there. An INIT, a date or a
  // time may be left out, so those boxes need three.
  const bool fourth = extra == Tail::Items || extra == Tail::Percent || extra == Tail::Steps ||
                      extra == Tail::Seconds || extra == Tail::Form;
  // [TEXT] HEIGHT WIDTH: the sizes alone leave TEXT empty.
  const bool noText = extra == Tail::NoText && count_ == 2;
  // A range needs MIN, MAX and DEFAULT after the first three, which makes 6. The methods called
  // from here index positional_ without a further check up to this count, so a new kind of tail
  // must be counted here first.
  const uint32_t needed = extra == Tail::Range ? 6 : fourth ? 4 : noText ? 2 : 3;
  if (count_ < needed) {
    Complain().Add(box.Option).Add(" takes ").Add(box.Arguments).Add(", not ");
    error_.AddNumber(count_).Add(count_ == 1 ? " argument" : " arguments");
    return false;
  }
  uint32_t height = 0, width = 0;
  // Where HEIGHT stands: at 0 when the sizes are alone, otherwise at 1 behind the first argument.
  const uint32_t sizes = noText ? 0 : 1;
  if (!Number("HEIGHT", positional_[sizes], MaxNumber, height) ||
      !Number("WIDTH", positional_[sizes + 1], MaxNumber, width)) {
    return false;
  }
  request_.Height = static_cast<uint16_t>(height);
  request_.Width = static_cast<uint16_t>(width);
  // The first argument is a file's name here, and its contents become the text. Both outcomes
  // return, so TailArguments does not run for such a box.
  if (box.TextFromFile) {
    Message why;
    const bool loaded = box.Answers == Answer::Edited
                            ? host::LoadEditable(positional_[0], store_, request_.Text, why)
                            : host::LoadFile(positional_[0], store_, request_.Text, why);
    if (loaded) return true;
    Complain().Add(why.Chars());
    return false;
  }
  if (box.Extra == Tail::Path) return Text("PATH", positional_[0], false, request_.Init, true);
  // Kept as the raw argument, without the conversion to screen characters that Text does, so the
  // name's bytes stay as given.
  if (extra == Tail::File) {
    request_.Path = positional_[0];
    return true;
  }
  if (noText) return true;
  if (!Text("TEXT", positional_[0], true, request_.Text)) return false;
  return TailArguments();
}

// The arguments after TEXT HEIGHT WIDTH, counted already.
bool Parser::TailArguments() {
  switch (box_->Extra) {
    case Tail::None:
    case Tail::NoText:
    case Tail::File:
      return true;
    case Tail::Init:
      // With just three arguments Init keeps the value the Request came with.
      return count_ < 4 || Text("INIT", positional_[3], false, request_.Init, true);
    case Tail::Percent: {
      uint32_t percent = 0;
      if (!Number("PERCENT", positional_[3], 100, percent)) return false;
      request_.Percent = static_cast<uint8_t>(percent);
      return true;
    }
    case Tail::Seconds: {
      uint32_t seconds = 0;
      if (!Number("SECONDS", positional_[3], MostSeconds, seconds)) return false;
      request_.Seconds = static_cast<uint16_t>(seconds);
      return true;
    }
    case Tail::Items:
    case Tail::Steps: {
      // A mixed gauge's PERCENT stands where a list's LISTHEIGHT does, and
      // it may have no steps.
      const bool steps = box_->Extra == Tail::Steps;
      uint32_t number = 0;
      if (!Number(steps ? "PERCENT" : "LISTHEIGHT", positional_[3], steps ? 100 : MaxNumber,
                  number)) {
        return false;
      }
      // One number was read for either meaning; the field it is not meant for gets 0. The limit of
      // 100 for a percentage keeps it within 8 bits.
      request_.ListHeight = static_cast<uint16_t>(steps ? 0 : number);
      request_.Percent = static_cast<uint8_t>(steps ? number : 0);
      // A mixed gauge with exactly four arguments stops here, because Items refuses an empty list.
      return (steps && count_ == 4) || Items(4, box_->ItemWords);
    }
    case Tail::Range: {
      int32_t low = 0, high = 0, start = 0;
      if (!Signed("MIN", positional_[3], low) || !Signed("MAX", positional_[4], high) ||
          !Signed("DEFAULT", positional_[5], start)) {
        return false;
      }
      // Equal bounds pass, which leaves a range of one value.
      if (high < low) {
        Complain().Add("--rangebox: MAX ").Add(positional_[4]).Add(" is below MIN ");
        error_.Add(positional_[3]);
        return false;
      }
      // As dialog: a default outside the range starts at its nearer end.
      request_.RangeMin = low;
      request_.RangeMax = high;
      // With MIN 1 and MAX 10, a DEFAULT of 50 starts at 10 and one of -3 at 1.
      request_.RangeValue = start < low ? low : start > high ? high : start;
      return true;
    }
    case Tail::Date:
    case Tail::Time:
      return When();
    // BoxArguments has already returned for this one; the case keeps the switch complete.
    case Tail::Path:
      break;
    case Tail::Form: {
      uint32_t formHeight = 0;
      if (!Number("FORMHEIGHT", positional_[3], MaxNumber, formHeight)) return false;
      request_.ListHeight = static_cast<uint16_t>(formHeight);
      return FormFields(4, box_->ItemWords);
    }
  }
  return true;
}

// LABEL Y X ITEM Y X FLEN ILEN, and TYPE for a mixed form.
bool Parser::FormFields(uint32_t first, uint8_t perField) {
  // As in Items, count_ must be at least `first`. Here no words at all is allowed and gives a form
  // without fields.
  const uint32_t words = count_ - first;
  if (words % perField != 0) {
    Complain().Add(box_->Option).Add(" takes LABEL Y X ITEM Y X FLEN ILEN");
    const uint32_t over = words % perField;
    error_.Add(perField == 9 ? " TYPE" : "").Add(" for each field; ").AddNumber(over);
    error_.Add(over == 1 ? " word" : " words").Add(" left over");
    return false;
  }
  const uint32_t count = words / perField;
  if (count > MaxItems) {
    Complain().Add(box_->Option).Add(" takes at most ").AddNumber(MaxItems).Add(" fields");
    return false;
  }
  // Room for one is asked even when there are no fields, so that a null pointer can mean just that
  // the store is full.
  request_.Fields = store_.TakeArray<FormField>(count > 0 ? count : 1);
  if (request_.Fields == nullptr) {
    Complain().Add("no room for ").AddNumber(count).Add(" fields");
    return false;
  }
  request_.FieldCount = static_cast<uint16_t>(count);
  for (uint32_t i = 0; i < count; ++i) {
    const char* const* word = positional_ + first + i * perField;
    FormField& field = request_.Fields[i];
    uint32_t labelRow = 0, labelColumn = 0, fieldRow = 0, fieldColumn = 0, room = 0, type = 0;
    int32_t shown = 0;
    // Read in the words' order, so the complaint is about the first bad word of the field. The
    // test of perField comes before word[8] is touched: in an eight-word field that is the next
    // field's label or past the end, and type stays 0.
    if (!Text("LABEL", word[0], false, field.Label) || !Number("Y", word[1], MaxNumber, labelRow) ||
        !Number("X", word[2], MaxNumber, labelColumn) ||
        !Text("ITEM", word[3], false, field.Init, true) ||
        !Number("Y", word[4], MaxNumber, fieldRow) ||
        !Number("X", word[5], MaxNumber, fieldColumn) || !Signed("FLEN", word[6], shown) ||
        !Number("ILEN", word[7], FieldCapacity, room) ||
        (perField == 9 && !Number("TYPE", word[8], FieldHidden | FieldReadOnly, type))) {
      return false;
    }
    // Signed lets through eight digits, far more than the 16 bits of Shown can hold, so the
    // narrower limit is checked before the cast.
    if (shown < -static_cast<int32_t>(MaxNumber) || shown > static_cast<int32_t>(MaxNumber)) {
      Complain().Add("FLEN takes a whole number from -").AddNumber(MaxNumber).Add(" to ");
      error_.AddNumber(MaxNumber).Add(", not ").AddQuoted(word[6]);
      return false;
    }
    field.LabelRow = static_cast<uint16_t>(labelRow);
    field.LabelColumn = static_cast<uint16_t>(labelColumn);
    field.FieldRow = static_cast<uint16_t>(fieldRow);
    field.FieldColumn = static_cast<uint16_t>(fieldColumn);
    field.Shown = static_cast<int16_t>(shown);
    field.Room = static_cast<uint16_t>(room);
    field.Type = static_cast<uint8_t>(type);
  }
  return true;
}

// A date's DAY MONTH YEAR or a time's HOUR MINUTE SECOND, each left out or
// below 0 for now's; one beyond its calendar or clock is refused.
bool Parser::When() {
  const bool date = box_->Extra == Tail::Date;
  static const char* const DateNames[] = {"DAY", "MONTH", "YEAR"};
  static const char* const TimeNames[] = {"HOUR", "MINUTE", "SECOND"};
  const int32_t dateMost[] = {31, 12, 9999};
  const int32_t timeMost[] = {23, 59, 59};
  // Stops at the words given: with four arguments it reads the day or hour alone, and the other
  // entries of When keep their values.
  for (uint32_t i = 0; i < 3 && 3 + i < count_; ++i) {
    const char* name = date ? DateNames[i] : TimeNames[i];
    const int32_t most = date ? dateMost[i] : timeMost[i];
    int32_t value = 0;
    if (!Signed(name, positional_[3 + i], value)) return false;
    // Just the upper end is tested, since a negative value stands for now's. The day's limit is 31
    // for any month; the calendar box itself refuses 31 April when it starts.
    if (value > most) {
      Complain().Add(box_->Option).Add(": ").Add(name).Add(" ").Add(positional_[3 + i]);
      error_.Add(" is beyond ").AddNumber(static_cast<uint32_t>(most));
      return false;
    }
    request_.When[i] = value;
  }
  return true;
}

// "--name value", or "--name=value" as one word, the value after the first
// '='. `tookNext` says whether `next` was the value.
bool Parser::NamedOption(const char* word, const char* next, bool& tookNext) {
  char name[40];
  uint32_t length = 0;
  // Leaves a place for the ending 0. A name of 40 characters or more is cut to 39, still longer
  // than any in Options, so Option refuses it as unknown.
  while (word[length] != 0 && word[length] != '=' && length + 1 < sizeof name) {
    name[length] = word[length];
    ++length;
  }
  name[length] = 0;
  // Splits at the first '=' alone, so "--title=a=b" gives "a=b". "--title=" gives an empty value,
  // not null, and so does not take the next word.
  const char* inlineValue = word[length] == '=' ? word + length + 1 : nullptr;
  bool usedValue = false;
  if (!Option(name, inlineValue != nullptr ? inlineValue : next, usedValue)) return false;
  // A flag ignores the value it is offered, so one written as "--clear=x" is caught here.
  if (!usedValue && inlineValue != nullptr) {
    Complain().Add(name).Add(" takes no value");
    return false;
  }
  // True just for a value that was a word of its own, which Run must then skip.
  tookNext = usedValue && inlineValue == nullptr;
  return true;
}

Parsed Parser::Run(int argc, const char* const* argv) {
  // One place for each word of argv is enough, as a word is stored at most once.
  positional_ = store_.TakeArray<const char*>(static_cast<uint32_t>(argc));
  if (positional_ == nullptr) {
    Complain().Add("no room for the command line");
    return Parsed::Error;
  }
  bool optionsEnd = false;
  for (int i = 1; i < argc; ++i) {
    const char* word = argv[i];
    // A minus before a digit is a number's, never an option's: "-1" is a
    // size, to be refused as one.
    const bool negative = word[0] == '-' && word[1] >= '0' && word[1] <= '9';
    // A lone "-" counts as an argument. Other text that starts with a minus needs "--" before it,
    // unless a digit follows the minus.
    if (optionsEnd || word[0] != '-' || word[1] == 0 || negative) {
      positional_[count_++] = word;
      continue;
    }
    if (SameChars(word, "--")) {
      optionsEnd = true;
      continue;
    }
    // Answered at once, before the box's arguments are checked, though a mistake in an earlier
    // option has already ended the run. As the value of an option, as in "--title --help", the
    // word does not get here.
    if (SameChars(word, "--help") || SameChars(word, "-h")) return Parsed::Help;
    if (SameChars(word, "--version") || SameChars(word, "-v")) return Parsed::Version;
    // Box names are looked up before options. The box just gets noted, as its arguments may be
    // mixed with options: "--title T --msgbox Hi 8 40" and "--msgbox Hi 8 40 --title T" collect
    // the same words.
    if (const BoxRow* box = FindBox(word)) {
      // The same box named twice is refused too.
      if (box_ != nullptr) {
        Complain().Add("one box at a time: ").Add(box_->Option).Add(" and ").Add(box->Option);
        return Parsed::Error;
      }
      box_ = box;
      continue;
    }
    bool tookNext = false;
    if (!NamedOption(word, i + 1 < argc ? argv[i + 1] : nullptr, tookNext)) return Parsed::Error;
    if (tookNext) ++i;
  }
  if (box_ == nullptr) {
    Complain().Add("no box: give one of ");
    for (const BoxRow* row = FirstRow(); row != EndRow(); ++row)
      error_.Add(row == FirstRow() ? "" : ", ").Add(row->Option);
    return Parsed::Error;
  }
  // Set before the arguments are read, so Kind is filled in even when they turn out wrong.
  request_.Kind = box_->Kind;
  return BoxArguments() ? Parsed::Run : Parsed::Error;
}

}  // namespace

// On Error the request may be partly filled, since options and arguments are written as they are
// read; use it when the result is Run.
Parsed ParseCommandLine(int argc, const char* const* argv, Store& store, Request& request,
                        Message& error) {
  Parser parser(store, request, error);
  return parser.Run(argc, argv);
}

}  // namespace twdialog
