// The runner of every box that takes keys: the focus ring of the field or
// list and the buttons, the field's line editor, the list's moves and
// marks, and the answer in the row's form.
#include <textwin/textwin.h>

#include "boxes.h"
#include "dialog_answer.h"
#include "runners.h"

namespace twdialog {

using namespace textwin;

namespace {

void DrawAll(Session& s) {
  Parts& p = s.Pieces;
  BeginDrawing();
  p.Text.Draw();
  p.Buttons.HasFocus = !s.BodyFocus;
  p.List.HasFocus = s.BodyFocus;
  if (p.HasList) p.List.Draw();
  p.Buttons.Draw();
  if (p.HasField) {
    if (s.Field.Full != s.NoteShown) DrawFullNote(p.Frame, s.Field.Full, s.Field.Capacity);
    s.NoteShown = s.Field.Full;
    p.Field.Draw(s.Field);  // last: it leaves the cursor on the field
  }
  if (p.HasField && s.BodyFocus) {
    ShowCursor();
  } else {
    HideCursor();
  }
}

// The focus ring: the field or list, then each button. In dialog's form a
// list takes its keys whichever button is lit, and is no stop of the ring.
void MoveFocus(Session& s, bool forward) {
  ButtonRow& buttons = s.Pieces.Buttons;
  const bool hasBody = s.Pieces.HasField || (s.Pieces.HasList && !s.Ask.DialogForm);
  const uint8_t stops = static_cast<uint8_t>(buttons.Count + (hasBody ? 1 : 0));
  if (stops == 0) return;
  uint8_t at = s.BodyFocus ? 0 : static_cast<uint8_t>(buttons.Focused + (hasBody ? 1 : 0));
  at = static_cast<uint8_t>(forward ? (at + 1) % stops : (at + stops - 1) % stops);
  s.BodyFocus = hasBody && at == 0;
  if (!s.BodyFocus) buttons.Focused = static_cast<uint8_t>(at - (hasBody ? 1 : 0));
}

// Space on a list's item: ticks it, or makes it the one chosen.
void Mark(Session& s) {
  const Request& ask = s.Ask;
  Item& item = ask.Items[s.Pieces.List.Current];
  if (s.Row.ListMarks == Marks::Ticks) {
    item.On = !item.On;
  } else if (s.Row.ListMarks == Marks::Dots) {
    for (uint16_t i = 0; i < ask.ItemCount; ++i)
      ask.Items[i].On = false;
    item.On = true;
  }
}

// A character on a list in dialog's form: a digit goes to that item (1 the
// first), a letter to the next item it starts.
void DialogListKey(Session& s, uint8_t ch) {
  ListView& list = s.Pieces.List;
  if (ch >= '1' && ch <= '9') {
    const uint16_t index = static_cast<uint16_t>(ch - '1');
    if (index < s.Ask.ItemCount) list.Show(index);
    return;
  }
  list.Jump(ch);
}

Bytes Copy(Store& store, const uint8_t* data, uint32_t length) {
  Bytes out;
  uint8_t* room = store.Take(length);
  if (room == nullptr) return out;
  for (uint32_t i = 0; i < length; ++i)
    room[i] = data[i];
  out.Data = room;
  out.Length = length;
  return out;
}

Bytes AnswerOf(Session& s, Store& store) {
  const Request& ask = s.Ask;
  switch (s.Row.Answers) {
    case Answer::Field:
      return Copy(store, s.Field.Chars, s.Field.Length);
    case Answer::Current: {
      Item& item = ask.Items[s.Pieces.List.Current];
      item.On = true;  // the choice by position, for machines that answer so
      return Copy(store, item.Tag.Data, item.Tag.Length);
    }
    case Answer::Chosen:
      for (uint16_t i = 0; i < ask.ItemCount; ++i) {
        if (ask.Items[i].On) return Copy(store, ask.Items[i].Tag.Data, ask.Items[i].Tag.Length);
      }
      return {};
    case Answer::TickedTags:
      return CheckedTags(ask, store);
    case Answer::Value:
    case Answer::Made:
      return ValueAnswer(s.Value, store);
    case Answer::Fields:
    case Answer::Edited:
    case Answer::Nothing:
      break;
  }
  return {};
}

}  // namespace

int Interact(Session& s, Store& store, Bytes& answer, Message&) {
  Parts& p = s.Pieces;
  ButtonRow& buttons = p.Buttons;
  for (;;) {
    DrawAll(s);
    uint8_t ch = 0, scan = 0;
    if (!KeyWithin(s.Timeout, ch, scan)) return StatusEsc;
    int status = -1;
    if (ch == EscKey) {
      status = StatusEsc;
    } else if (ch == TabKey || scan == ShiftTabScan) {
      MoveFocus(s, ch == TabKey);
    } else if (ch == EnterKey) {
      status = s.BodyFocus ? buttons.Statuses[0] : buttons.Statuses[buttons.Focused];
    } else if (s.BodyFocus && p.HasField) {
      s.Field.Key(ch, scan, s.Ask.Capitalise);
    } else if (ch == ExtendedKey) {
      if (!s.BodyFocus && (scan == LeftScan || scan == RightScan)) {
        // Along the buttons, stopping at either end.
        if (scan == LeftScan && buttons.Focused > 0) --buttons.Focused;
        if (scan == RightScan && buttons.Focused + 1 < buttons.Count) ++buttons.Focused;
      } else if (p.HasList) {
        p.List.Move(scan);
      } else {
        p.Text.Scroll(scan);
      }
    } else if (ch == SpaceKey) {
      if (s.Ask.DialogForm && p.HasList) {
        Mark(s);
      } else if (!s.BodyFocus) {
        status = buttons.Statuses[buttons.Focused];
      } else if (p.HasList) {
        Mark(s);
      }
    } else if (s.Ask.DialogForm && p.HasList) {
      DialogListKey(s, ch);
    } else if (s.BodyFocus && p.HasList && p.List.Jump(ch)) {
    } else if (buttons.Jump(ch)) {
      s.BodyFocus = false;
      // dialog presses the button its letter starts at once.
      if (s.Ask.DialogForm) status = buttons.Statuses[buttons.Focused];
    }
    if (status >= 0) {
      HideCursor();
      if (s.Ask.DialogForm) {
        answer = DialogAnswer(s, status, store);
      } else if (status == StatusOk) {
        answer = AnswerOf(s, store);
      }
      return status;
    }
  }
}

Bytes ValueAnswer(int32_t value, Store& store) {
  const Text number = Decimal(value);
  uint8_t* out = store.Take(number.Length());
  if (out == nullptr) return {};
  for (uint8_t i = 0; i < number.Length(); ++i)
    out[i] = number.Bytes()[i];
  return {out, number.Length()};
}

}  // namespace twdialog
