// The form boxes (--form, --mixedform, --passwordform): labels and fields at
// the rows and columns the script gives, from 1 inside an area between the
// text and the buttons. A field's FLEN columns show its text, scrolling
// sideways as the input box's field does; it holds ILEN characters (FLEN
// when 0), and an ITEM longer than that is kept whole rather than cut. FLEN
// 0 or below, or TYPE's read-only bit, makes a field read-only; TYPE's
// hidden bit, or a password form, shows a mark a character. Keys are
// dialog's: Up and Down go along the editable fields (round the ends while
// the whole form shows; PgUp and PgDn a page where it scrolls), Tab and
// Shift+Tab between the fields and the buttons, Enter in a field is OK. OK
// and Extra answer every field whose FLEN is above 0, each with a line end;
// Help answers "HELP label" of the field in focus (the fields after it with
// --help-status).
#include <textwin/textwin.h>

#include "runners.h"

namespace twdialog {

using namespace textwin;

namespace {

constexpr uint8_t CtrlNKey = 14;  // dialog's next field
constexpr uint8_t CtrlPKey = 16;  // and previous one
constexpr char HelpWord[] = "HELP ";

// One field as the box edits it.
struct Entry {
  ScrollingField Edit;
  uint16_t Row = 0, Column = 0;  // from 0 in the form
  uint16_t Shown = 0;            // columns, cut to the area
  bool Editable = false, Written = false, Hidden = false;
};

struct Form {
  Entry* Entries = nullptr;
  uint16_t Count = 0;
  uint16_t Current = 0;  // an editable entry, or Count when there is none
  uint16_t Top = 0;      // the first of the form's rows shown
  uint16_t Extent = 0;   // the form's rows
  uint8_t Column = 0, Row = 0, Width = 0, Rows = 0;

  bool Scrolls() const { return Extent > Rows; }
  uint16_t LastTop() const { return Scrolls() ? static_cast<uint16_t>(Extent - Rows) : 0; }
};

uint16_t FromOne(uint16_t at) { return at > 0 ? static_cast<uint16_t>(at - 1) : 0; }

bool Start(const Session& s, Store& store, Form& form, Message& why) {
  const Request& ask = s.Ask;
  const Parts& p = s.Pieces;
  form.Column = p.Frame.Column();
  form.Row = p.GaugeRow;
  form.Width = p.Frame.Width();
  form.Rows = p.PieceRows;
  form.Extent = static_cast<uint16_t>(FormRows(ask));
  form.Count = ask.FieldCount;
  form.Entries = store.TakeArray<Entry>(ask.FieldCount > 0 ? ask.FieldCount : 1);
  if (form.Entries == nullptr) {
    why.Add("no room for the form's ").AddNumber(ask.FieldCount).Add(" fields");
    return false;
  }
  form.Current = form.Count;
  for (uint16_t i = 0; i < form.Count; ++i) {
    const FormField& field = ask.Fields[i];
    Entry& entry = form.Entries[i];
    entry.Row = FromOne(field.FieldRow);
    entry.Column = FromOne(field.FieldColumn);
    entry.Written = field.Shown > 0;
    entry.Editable = entry.Written && (field.Type & FieldReadOnly) == 0;
    entry.Hidden = s.Row.Hidden || (field.Type & FieldHidden) != 0;
    const uint16_t shown = FieldColumns(field);
    const uint16_t room = entry.Column < form.Width ? form.Width - entry.Column : 0;
    entry.Shown = shown < room ? shown : room;
    // A read-only field given a length shows no more than that.
    Bytes init = field.Init;
    if (field.Shown < 0 && init.Length > shown) init.Length = shown;
    uint16_t capacity = entry.Editable ? (field.Room > 0 ? field.Room : shown) : 0;
    if (init.Length > capacity) capacity = static_cast<uint16_t>(init.Length);
    uint8_t* chars = store.Take(capacity > 0 ? capacity : 1);
    if (chars == nullptr || !entry.Edit.Start(chars, capacity, init, entry.Shown)) {
      why.Add("no room for a field of ").AddNumber(capacity).Add(" characters");
      return false;
    }
    entry.Edit.Key(ExtendedKey, HomeScan, 0);
    if (entry.Editable && form.Current == form.Count) form.Current = i;
  }
  return true;
}

void ShowRow(Form& form, uint16_t row) {
  if (row < form.Top) form.Top = row;
  if (row >= form.Top + form.Rows) form.Top = static_cast<uint16_t>(row - form.Rows + 1);
}

// The form's row on the screen, or 0 when it is out of view.
uint8_t ScreenRow(const Form& form, uint16_t row) {
  if (row < form.Top || row >= form.Top + form.Rows) return 0;
  return static_cast<uint8_t>(form.Row + row - form.Top);
}

void DrawEntry(const Form& form, const Entry& entry, bool lit) {
  const uint8_t row = ScreenRow(form, entry.Row);
  if (row == 0 || entry.Shown == 0) return;
  const ScrollingField& edit = entry.Edit;
  const Look look = !entry.Editable ? Look::Window : lit ? Look::Highlight : Look::Quiet;
  const uint8_t column = static_cast<uint8_t>(form.Column + entry.Column);
  PutBlanks(column, row, entry.Shown, look);
  const uint16_t rest = static_cast<uint16_t>(edit.Length - edit.First);
  const uint16_t count = rest < entry.Shown ? rest : entry.Shown;
  for (uint16_t i = 0; i < count; ++i) {
    const uint8_t ch = entry.Hidden ? PasswordMark : edit.Chars[edit.First + i];
    Put(static_cast<uint8_t>(column + i), row, &ch, 1, look);
  }
}

void Draw(Session& s, const Form& form) {
  const Request& ask = s.Ask;
  BeginDrawing();
  s.Pieces.Text.Draw();
  s.Pieces.Buttons.HasFocus = !s.BodyFocus;
  s.Pieces.Buttons.Draw();
  for (uint8_t r = 0; r < form.Rows; ++r)
    PutBlanks(form.Column, static_cast<uint8_t>(form.Row + r), form.Width, Look::Window);
  for (uint16_t i = 0; i < form.Count; ++i) {
    const FormField& field = ask.Fields[i];
    const uint8_t row = ScreenRow(form, FromOne(field.LabelRow));
    const uint16_t column = FromOne(field.LabelColumn);
    if (row != 0 && column < form.Width) {
      const uint32_t room = form.Width - column;
      const uint32_t length = field.Label.Length < room ? field.Label.Length : room;
      Put(static_cast<uint8_t>(form.Column + column), row, field.Label.Data, length, Look::Window);
    }
    DrawEntry(form, form.Entries[i], s.BodyFocus && i == form.Current);
  }
  // Scroll marks in the margin beside the area.
  const uint8_t marks = static_cast<uint8_t>(form.Column + form.Width);
  const uint8_t up = form.Top > 0 ? ArrowUp : Blank;
  const uint8_t down = form.Top < form.LastTop() ? ArrowDown : Blank;
  Put(marks, form.Row, &up, 1, Look::Window);
  Put(marks, static_cast<uint8_t>(form.Row + form.Rows - 1), &down, 1, Look::Window);
  HideCursor();
  if (!s.BodyFocus || form.Current == form.Count) return;
  const Entry& entry = form.Entries[form.Current];
  const uint8_t row = ScreenRow(form, entry.Row);
  const uint16_t at = entry.Column + entry.Edit.CursorColumn();
  if (row == 0 || at >= form.Width) return;
  MoveCursor(static_cast<uint8_t>(form.Column + at), row);
  ShowCursor();
}

void Enter(Form& form, uint16_t index) {
  form.Current = index;
  form.Entries[index].Edit.Key(ExtendedKey, HomeScan, 0);
  ShowRow(form, form.Entries[index].Row);
}

// The next editable field after the current one, or before it; round the
// ends only while the whole form shows.
void Step(Form& form, bool forward) {
  const uint16_t count = form.Count;
  uint16_t at = form.Current;
  for (uint16_t n = 1; n < count; ++n) {
    if (forward) {
      if (at + 1 == count && form.Scrolls()) return;
      at = static_cast<uint16_t>((at + 1) % count);
    } else {
      if (at == 0 && form.Scrolls()) return;
      at = static_cast<uint16_t>((at + count - 1) % count);
    }
    if (form.Entries[at].Editable) return Enter(form, at);
  }
}

// A page on: the first editable field below the rows in view, the form
// scrolled to start with its row; a page back likewise above them.
void Page(Form& form, bool forward) {
  if (!form.Scrolls()) return;
  const uint16_t top = form.Top;
  const uint16_t from = forward ? static_cast<uint16_t>(top + form.Rows)
                                : static_cast<uint16_t>(top > form.Rows ? top - form.Rows : 0);
  const uint16_t to = forward ? form.Extent : top;
  for (uint16_t i = 0; i < form.Count; ++i) {
    const Entry& entry = form.Entries[i];
    if (!entry.Editable || entry.Row < from || entry.Row >= to) continue;
    form.Top = entry.Row < form.LastTop() ? entry.Row : form.LastTop();
    return Enter(form, i);
  }
}

Bytes FormAnswer(const Session& s, const Form& form, int status, Store& store) {
  const Request& ask = s.Ask;
  const bool help = status == StatusHelp;
  if (status != StatusOk && status != StatusExtra && !help) return {};
  uint32_t room = sizeof HelpWord + 1;
  for (uint16_t i = 0; i < form.Count; ++i)
    room += form.Entries[i].Edit.Length + 1 + ask.Fields[i].Label.Length;
  uint8_t* out = store.Take(room);
  if (out == nullptr) return {};
  uint32_t n = 0;
  auto add = [&](const uint8_t* data, uint32_t length) {
    for (uint32_t i = 0; i < length; ++i)
      out[n++] = data[i];
  };
  if (help) {
    add(reinterpret_cast<const uint8_t*>(HelpWord), sizeof HelpWord - 1);
    const uint16_t current = form.Current < form.Count ? form.Current : 0;
    if (form.Count > 0) add(ask.Fields[current].Label.Data, ask.Fields[current].Label.Length);
    if (!ask.HelpStatus) return {out, n};
    out[n++] = LineBreak;
  }
  for (uint16_t i = 0; i < form.Count; ++i) {
    const Entry& entry = form.Entries[i];
    if (!entry.Written) continue;
    add(entry.Edit.Chars, entry.Edit.Length);
    out[n++] = LineBreak;
  }
  return {out, n};
}

// Keys while a button has the focus; the status of a button pressed, or -1.
int ButtonKey(Session& s, Form& form, uint8_t ch, uint8_t scan) {
  ButtonRow& buttons = s.Pieces.Buttons;
  const uint8_t count = buttons.Count;
  const bool fields = form.Current < form.Count;
  if (ch == EnterKey || ch == SpaceKey) return buttons.Statuses[buttons.Focused];
  if (ch == TabKey || scan == ShiftTabScan) {
    const bool forward = ch == TabKey;
    const uint8_t end = forward ? static_cast<uint8_t>(count - 1) : 0;
    if (buttons.Focused == end && fields) {
      s.BodyFocus = true;
    } else {
      buttons.Focused = static_cast<uint8_t>(forward ? (buttons.Focused + 1) % count
                                                     : (buttons.Focused + count - 1) % count);
    }
  } else if (scan == LeftScan || scan == UpScan) {
    buttons.Focused = static_cast<uint8_t>((buttons.Focused + count - 1) % count);
  } else if (scan == RightScan || scan == DownScan) {
    buttons.Focused = static_cast<uint8_t>((buttons.Focused + 1) % count);
  } else if (ch != ExtendedKey && buttons.Jump(ch)) {
    return buttons.Statuses[buttons.Focused];
  }
  return -1;
}

// Keys while a field has the focus.
int FieldKey(Session& s, Form& form, uint8_t ch, uint8_t scan) {
  ButtonRow& buttons = s.Pieces.Buttons;
  if (ch == EnterKey) return buttons.Count > 0 ? buttons.Statuses[0] : StatusOk;
  if (ch == TabKey || scan == ShiftTabScan) {
    if (buttons.Count == 0) return -1;
    s.BodyFocus = false;
    buttons.Focused = ch == TabKey ? 0 : static_cast<uint8_t>(buttons.Count - 1);
  } else if (scan == UpScan || scan == DownScan || ch == CtrlPKey || ch == CtrlNKey) {
    Step(form, scan == DownScan || ch == CtrlNKey);
  } else if (scan == PageUpScan || scan == PageDownScan) {
    Page(form, scan == PageDownScan);
  } else {
    form.Entries[form.Current].Edit.Key(ch, scan, s.Ask.Capitalise);
    ShowRow(form, form.Entries[form.Current].Row);
  }
  return -1;
}

}  // namespace

int RunForm(Session& s, Store& store, Bytes& answer, Message& why) {
  Form form;
  if (!Start(s, store, form, why)) return StatusEsc;
  ButtonRow& buttons = s.Pieces.Buttons;
  s.BodyFocus = form.Current < form.Count || buttons.Count == 0;
  if (form.Current < form.Count) ShowRow(form, form.Entries[form.Current].Row);
  for (;;) {
    Draw(s, form);
    const uint8_t ch = ReadKey();
    const uint8_t scan = ch == ExtendedKey ? ReadKey() : 0;
    int status = -1;
    if (ch == EscKey) {
      status = StatusEsc;
    } else if (s.BodyFocus && form.Current < form.Count) {
      status = FieldKey(s, form, ch, scan);
    } else if (s.BodyFocus) {
      if (ch == EnterKey) status = StatusOk;  // a form of no editable field, and no buttons
    } else {
      status = ButtonKey(s, form, ch, scan);
    }
    if (status < 0) continue;
    HideCursor();
    answer = FormAnswer(s, form, status, store);
    return status;
  }
}

}  // namespace twdialog
