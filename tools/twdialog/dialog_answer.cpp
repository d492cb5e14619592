/*
 * Joins dialog's form to a box at both ends of its run. ApplyDialog copies the settings, labels
 * and item helps into the request, each text converted for the screen by Label. DialogAnswer later
 * turns the session's state and the closing status into the bytes to give out, built by a Writer
 * in room taken from the store in one piece. RoomFor counts that room from the field and the
 * items, so it has to follow any change in what is written.
 */
#include "dialog_answer.h"

#include "host.h"

namespace twdialog {

namespace {

constexpr uint8_t Quote = '"';
constexpr uint8_t Blank = ' ';
constexpr uint8_t Escape = '\\';
constexpr char HelpWord[] = "HELP ";

// What makes a tag need quotes, and what is escaped inside them: blanks and
// the characters a shell would take for its own.
constexpr char Special[] = "\n\\\"[]{}?*;`~#$^&()|<>";

bool IsSpecial(uint8_t ch) {
  for (const char* c = Special; *c != 0; ++c) {
    if (static_cast<uint8_t>(*c) == ch) return true;
  }
  return false;
}

// An answer built in the store: room is counted first, as each piece is
// at most twice its length plus the quotes and a blank.
class Writer {
 public:
  Writer(Store& store, uint32_t room) : data_(store.Take(room)), room_(room) {}

  // Drops the byte when the store had no room or the counted room is full, so an answer is cut
  // short rather than written past its end.
  void Byte(uint8_t ch) {
    if (data_ != nullptr && length_ < room_) data_[length_++] = ch;
  }
  void Plain(const Bytes& text) {
    for (uint32_t i = 0; i < text.Length; ++i)
      Byte(text.Data[i]);
  }
  void Chars(const char* text) {
    for (const char* c = text; *c != 0; ++c)
      Byte(static_cast<uint8_t>(*c));
  }
  void Quoted(const Bytes& text) {
    // An empty tag is quoted as well, or it would vanish between its neighbours.
    bool needs = text.Length == 0;
    for (uint32_t i = 0; i < text.Length; ++i) {
      const uint8_t ch = text.Data[i];
      if (ch == Blank || ch == '\t' || IsSpecial(ch)) needs = true;
    }
    if (!needs) return Plain(text);
    Byte(Quote);
    for (uint32_t i = 0; i < text.Length; ++i) {
      // Only special characters get the backslash; a blank or tab is covered by the quotes. The
      // tag a$ b comes out as "a\$ b".
      if (IsSpecial(text.Data[i])) Byte(Escape);
      Byte(text.Data[i]);
    }
    Byte(Quote);
  }
  Bytes Done() const { return {data_, data_ != nullptr ? length_ : 0}; }
  uint32_t Length() const { return length_; }

 private:
  uint8_t* data_;
  uint32_t room_;
  uint32_t length_ = 0;
};

uint32_t RoomFor(const Request& ask, const Bytes& field) {
  uint32_t room = sizeof HelpWord + field.Length;
  for (uint16_t i = 0; i < ask.ItemCount; ++i) {
    // Twice the tag allows for a backslash before each character; the 4 takes in the two quotes
    // and the blank or line break. Item helps go out plain, so they count once.
    room += 2 * ask.Items[i].Tag.Length + 4;
    if (ask.ItemHelps != nullptr) room += ask.ItemHelps[i].Length;
  }
  return room;
}

void TickedTags(const Request& ask, Writer& out) {
  // Where the tags begin, so that a blank goes between tags but not before the first, even when
  // the help answer already stands in the writer.
  const uint32_t start = out.Length();
  for (uint16_t i = 0; i < ask.ItemCount; ++i) {
    const Item& item = ask.Items[i];
    if (!item.On) continue;
    if (ask.SeparateOutput) {
      out.Plain(item.Tag);
      out.Byte(LineBreak);
      continue;
    }
    if (out.Length() > start) out.Byte(Blank);
    out.Quoted(item.Tag);
  }
}

// A null label counts as success and leaves `out` as it was, so options that were not given keep
// the request's own value.
bool Label(const char* raw, Store& store, Bytes& out, Message& error) {
  if (raw == nullptr) return true;
  Message why;
  if (host::ToScreen(raw, false, store, out, why)) return true;
  error.Add("twdialog: a label: cannot show ").Add(why.Chars()).Add(" in ").AddQuoted(raw);
  return false;
}

}  // namespace

// Clears every mark after the first; marks off, on, on become off, on, off. With none marked,
// nothing changes. The items are changed in place although the request is const.
void KeepFirstChoice(const Request& request) {
  bool seen = false;
  for (uint16_t i = 0; i < request.ItemCount; ++i) {
    if (request.Items[i].On && seen) request.Items[i].On = false;
    if (request.Items[i].On) seen = true;
  }
}

Bytes DialogAnswer(Session& s, int status, Store& store) {
  const Request& ask = s.Ask;
  const Bytes field = s.Field.Line();
  Writer out(store, RoomFor(ask, field));
  const bool answers = status == StatusOk || status == StatusExtra;
  if (status == StatusHelp && (s.Row.Piece == Body::List || s.Row.Piece == Body::Lists)) {
    const Item& item = ask.Items[s.Pieces.List.Current];
    out.Chars(HelpWord);
    if (ask.ItemHelps != nullptr) {
      out.Plain(ask.ItemHelps[s.Pieces.List.Current]);
    } else {
      out.Quoted(item.Tag);
    }
    // A box that answers with its current item has no ticks worth adding.
    if (ask.HelpStatus && s.Row.Answers != Answer::Current) {
      out.Byte(Blank);
      TickedTags(ask, out);
    }
    return out.Done();
  }
  if (!answers && status != StatusHelp) return {};
  // This comes after the test above, so a value is given for Help as well as for OK and Extra,
  // like a field's text. The writer stays unused here.
  if (s.Row.Answers == Answer::Value) return ValueAnswer(s.Value, store);
  switch (s.Row.Answers) {
    case Answer::Field:
      out.Plain(field);
      break;
    case Answer::Current:
      if (!answers) break;
      ask.Items[s.Pieces.List.Current].On = true;  // for machines that answer by position
      out.Plain(ask.Items[s.Pieces.List.Current].Tag);
      break;
    case Answer::Chosen:
    case Answer::TickedTags:
      if (answers) TickedTags(ask, out);
      break;
    case Answer::Value:
    case Answer::Made:
    case Answer::Fields:
    case Answer::Edited:  // the editbox answers for itself
    case Answer::Nothing:
      break;
  }
  return out.Done();
}

// Works on a request that is already parsed, since it needs the box's kind and item count. On
// false some fields are already set, so the request should not be run.
bool ApplyDialog(const DialogSettings& settings, const DialogWidget& widget, Store& store,
                 Request& request, Message& error) {
  request.DialogForm = true;
  request.HelpButton = settings.HelpButton;
  request.ExtraButton = settings.ExtraButton;
  request.HelpStatus = settings.HelpStatus;
  request.SleepSeconds = settings.SleepSeconds;
  request.TimeoutSeconds = settings.TimeoutSeconds;
  // Without --stdout the descriptor the request already holds stays.
  if (settings.Stdout) request.OutputFd = 1;
  if (!Label(settings.HelpLabel, store, request.HelpLabel, error) ||
      !Label(settings.ExtraLabel, store, request.ExtraLabel, error)) {
    return false;
  }
  // The exit label replaces the OK label, and only on the two boxes that show a file.
  const bool exit = request.Kind == Box::TextFile || request.Kind == Box::Tail;
  if (exit && !Label(settings.ExitLabel, store, request.OkLabel, error)) {
    return false;
  }
  const char* format = request.Kind == Box::Calendar ? settings.DateFormat
                       : request.Kind == Box::Time   ? settings.TimeFormat
                                                     : nullptr;
  if (!Label(format, store, request.WhenFormat, error)) return false;
  // The widget's array is null when --item-help came after its box, as the setting is one for the
  // whole command but the helps are gathered widget by widget.
  if (!settings.ItemHelp || widget.ItemHelp == nullptr || request.ItemCount == 0) return true;
  request.ItemHelps = store.TakeArray<Bytes>(request.ItemCount);
  if (request.ItemHelps == nullptr) {
    error.Add("twdialog: no room for the items' help");
    return false;
  }
  // Both counts bound the loop, as the request and the translated words were counted separately.
  for (uint16_t i = 0; i < request.ItemCount && i < widget.ItemHelpCount; ++i) {
    if (!Label(widget.ItemHelp[i], store, request.ItemHelps[i], error)) return false;
  }
  return true;
}

}  // namespace twdialog
