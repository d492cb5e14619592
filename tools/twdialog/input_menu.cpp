// The input menu (--inputmenu): a menu whose items stand against the left
// margin, their texts as wide as the box allows, with a Rename button
// (dialog's Extra button, --extra-label renaming it) after OK. Its keys are
// a dialog menu's: the list takes the arrows, PgUp, PgDn, Home, End, a
// letter and a digit whichever button is lit; Tab, Shift+Tab, Left and
// Right go along the buttons; Enter or Space presses the lit one. Rename
// edits the current item's text in place with the field's keys: Enter
// answers "RENAMED tag text" with status 3, Esc puts the text back and the
// focus on Rename. OK answers the tag, Help "HELP tag" (the item's help
// with --item-help).
#include <textwin/textwin.h>

#include "runners.h"

namespace twdialog {

using namespace textwin;

namespace {

constexpr char RenamedWord[] = "RENAMED ";
constexpr char HelpWord[] = "HELP ";
constexpr uint8_t ListGap = 2;    // between the tags and the texts
constexpr uint8_t ListMarks = 2;  // the scroll marks' columns right of the list

struct Renaming {
  bool On = false;
  uint8_t Column = 0;  // of the item's text
};

void Draw(Session& s, const Renaming& renaming) {
  ListView& list = s.Pieces.List;
  BeginDrawing();
  s.Pieces.Text.Draw();
  s.Pieces.Buttons.HasFocus = !renaming.On;
  s.Pieces.Buttons.Draw();
  list.HasFocus = true;
  list.Draw();
  HideCursor();
  if (!renaming.On) return;
  const ScrollingField& edit = s.Field;
  const uint8_t row = static_cast<uint8_t>(list.Row + list.Current - list.First);
  PutBlanks(renaming.Column, row, list.LabelWidth, Look::Highlight);
  const uint16_t rest = static_cast<uint16_t>(edit.Length - edit.First);
  Put(renaming.Column, row, edit.Chars + edit.First, rest < edit.Width ? rest : edit.Width,
      Look::Highlight);
  const uint16_t at = edit.CursorColumn() < list.LabelWidth ? edit.CursorColumn() : edit.Width - 1;
  MoveCursor(static_cast<uint8_t>(renaming.Column + at), row);
  ShowCursor();
}

Bytes Joined(Store& store, const char* word, const Bytes& first, const Bytes* second) {
  const uint32_t length = CharCount(word) + first.Length + (second ? 1 + second->Length : 0);
  uint8_t* out = store.Take(length);
  if (out == nullptr) return {};
  uint32_t n = 0;
  for (const char* c = word; *c != 0; ++c)
    out[n++] = static_cast<uint8_t>(*c);
  for (uint32_t i = 0; i < first.Length; ++i)
    out[n++] = first.Data[i];
  if (second != nullptr) {
    out[n++] = Blank;
    for (uint32_t i = 0; i < second->Length; ++i)
      out[n++] = second->Data[i];
  }
  return {out, n};
}

Bytes MenuAnswer(Session& s, int status, Store& store) {
  const Request& ask = s.Ask;
  Item& item = ask.Items[s.Pieces.List.Current];
  if (status == StatusExtra) {
    const Bytes text = s.Field.Line();
    return Joined(store, RenamedWord, item.Tag, &text);
  }
  if (status == StatusHelp) {
    const Bytes& help = ask.ItemHelps != nullptr ? ask.ItemHelps[s.Pieces.List.Current] : item.Tag;
    return Joined(store, HelpWord, help, nullptr);
  }
  if (status != StatusOk) return {};
  item.On = true;  // the choice by position, for machines that answer so
  return Joined(store, "", item.Tag, nullptr);
}

// A letter goes to the next item its tag starts, a digit to that item (1
// the first), as in dialog's menus.
void ListKey(ListView& list, uint16_t count, uint8_t ch) {
  if (ch >= '1' && ch <= '9') {
    const uint16_t index = static_cast<uint16_t>(ch - '1');
    if (index < count) list.Show(index);
    return;
  }
  list.Jump(ch);
}

}  // namespace

int RunInputMenu(Session& s, Store& store, Bytes& answer, Message& why) {
  const Request& ask = s.Ask;
  ListView& list = s.Pieces.List;
  ButtonRow& buttons = s.Pieces.Buttons;
  const Area& frame = s.Pieces.Frame;
  // Against the left margin, the texts taking the columns left over.
  list.Column = frame.Column();
  const uint8_t tags = list.ShowTags ? static_cast<uint8_t>(list.TagWidth + ListGap) : 0;
  const int room = frame.Width() - tags - ListMarks;
  list.ShowLabels = true;
  list.LabelWidth = static_cast<uint8_t>(room > 1 ? room : 1);
  Renaming renaming;
  renaming.Column = static_cast<uint8_t>(list.Column + tags);
  uint8_t* chars = store.Take(FieldCapacity);
  if (chars == nullptr) {
    why.Add("no room for the item's ").AddNumber(FieldCapacity).Add(" characters");
    return StatusEsc;
  }
  for (;;) {
    Draw(s, renaming);
    const uint8_t ch = ReadKey();
    const uint8_t scan = ch == ExtendedKey ? ReadKey() : 0;
    int status = -1;
    if (renaming.On) {
      if (ch == EscKey) {
        renaming.On = false;
      } else if (ch == EnterKey) {
        status = StatusExtra;
      } else if (ch != TabKey && scan != ShiftTabScan && scan != UpScan && scan != DownScan) {
        s.Field.Key(ch, scan, ask.Capitalise);
      }
    } else if (ch == EscKey) {
      status = StatusEsc;
    } else if (ch == EnterKey || ch == SpaceKey) {
      status = buttons.Count > 0 ? buttons.Statuses[buttons.Focused] : StatusOk;
    } else if (buttons.Count > 0 && (ch == TabKey || scan == RightScan)) {
      buttons.Focused = static_cast<uint8_t>((buttons.Focused + 1) % buttons.Count);
    } else if (buttons.Count > 0 && (scan == ShiftTabScan || scan == LeftScan)) {
      buttons.Focused = static_cast<uint8_t>((buttons.Focused + buttons.Count - 1) % buttons.Count);
    } else if (ch == ExtendedKey) {
      list.Move(scan);
    } else {
      ListKey(list, ask.ItemCount, ch);
    }
    if (status == StatusExtra && !renaming.On) {
      const Item& item = ask.Items[list.Current];
      if (!s.Field.Start(chars, FieldCapacity, item.Label, list.LabelWidth)) {
        why.Add("an item of ").AddNumber(item.Label.Length).Add(" characters is longer than the ");
        why.AddNumber(FieldCapacity).Add(" a field holds");
        return StatusEsc;
      }
      s.Field.Key(ExtendedKey, HomeScan, 0);
      renaming.On = true;
      continue;
    }
    if (status < 0) continue;
    HideCursor();
    answer = MenuAnswer(s, status, store);
    return status;
  }
}

}  // namespace twdialog
