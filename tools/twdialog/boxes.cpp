/*
 * Runs one dialog box from layout to answer. RunBox lays out the parts, opens the window and
 * passes a Session to RunGauge for a gauge, or to Interact for the kinds that wait for keys.
 * Interact redraws, reads one key and lets it move the focus, change the field or list, or settle
 * a status; only StatusOk has Answer build the result, in the caller's store so that it outlives
 * the Session. An info box returns at once with its window still open.
 */
#include "boxes.h"

#include <textwin/textwin.h>

#include "host.h"
#include "layout.h"

namespace twdialog {

using namespace textwin;

namespace {

constexpr uint8_t Quote = '"';
constexpr uint16_t GaugeLineRoom = 256;
constexpr uint16_t GaugeTextRoom = 2048;
constexpr uint16_t GaugeLines = 64;

// Only a to z change ('a', 97, becomes 65); code page 437's accented letters pass through as they
// are.
uint8_t Upper(uint8_t ch) { return ch >= 'a' && ch <= 'z' ? static_cast<uint8_t>(ch - 32) : ch; }

// What one box holds while it runs.
struct Session {
  // Toggle, Answer and RunBox write the On flags through this request, so the caller's own items
  // hold the live choice.
  const Request& ask;
  Parts parts;
  bool bodyFocus = false;  // the field or list has the focus, not a button
  Text field;
  // pos counts from 1, so len + 1 is the place just past the text.
  int16_t pos = 1, len = 0;
};

void DrawAll(Session& s) {
  Parts& p = s.parts;
  BeginDrawing();
  p.Text.Draw();
  if (p.HasList) p.List.Draw();
  p.Buttons.HasFocus = !s.bodyFocus;
  p.Buttons.Draw();
  if (p.HasField) p.Field.Draw(s.field.Bytes(), s.field.Length(), s.pos);
  if (p.HasField && s.bodyFocus) {
    ShowCursor();
  } else {
    HideCursor();
  }
}

// The focus ring: the field or list, then each button.
void MoveFocus(Session& s, bool forward) {
  ButtonRow& buttons = s.parts.Buttons;
  const bool hasBody = s.parts.HasField || s.parts.HasList;
  const uint8_t stops = static_cast<uint8_t>(buttons.Count + (hasBody ? 1 : 0));
  // No stops would make the remainders below divide by zero.
  if (stops == 0) return;
  // With a field or list, stop 0 is that body and button n is stop n + 1; without one, button n is
  // stop n. A body and two buttons make three stops: back from the body is (0 + 3 - 1) % 3 = 2,
  // the second button.
  uint8_t at = s.bodyFocus ? 0 : static_cast<uint8_t>(buttons.Focused + (hasBody ? 1 : 0));
  at = static_cast<uint8_t>(forward ? (at + 1) % stops : (at + stops - 1) % stops);
  s.bodyFocus = hasBody && at == 0;
  if (!s.bodyFocus) buttons.Focused = static_cast<uint8_t>(at - (hasBody ? 1 : 0));
}

void Toggle(Session& s) {
  const Request& ask = s.ask;
  Item& item = ask.Items[s.parts.List.Current];
  if (ask.Kind == Box::Check) {
    item.On = !item.On;
  } else if (ask.Kind == Box::Radio) {
    // All marks are cleared before one is set, so pressing Space on the chosen item keeps it
    // chosen.
    for (uint16_t i = 0; i < ask.ItemCount; ++i)
      ask.Items[i].On = false;
    item.On = true;
  }
}

void FieldKey(Session& s, uint8_t ch, uint8_t scan) {
  const int16_t width = s.parts.Field.Width;
  if (ch == ExtendedKey) {
    EditExtendedKey(scan, width, s.pos, s.len, s.field);
    return;
  }
  const uint8_t mode = s.ask.Capitalise;
  // Position 1 has no character before it and is tested first, so the field is not indexed at 0.
  const bool wordStart = s.pos == 1 || s.field[static_cast<uint8_t>(s.pos - 1)] == Blank;
  if ((mode == CapitaliseWords && wordStart) || mode == CapitaliseAll) ch = Upper(ch);
  EditCharKey(ch, width, s.pos, s.len, s.field);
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

Bytes Answer(Session& s, Store& store) {
  const Request& ask = s.ask;
  switch (ask.Kind) {
    case Box::Input:
    case Box::Password:
      return Copy(store, s.field.Bytes(), s.field.Length());
    case Box::Menu: {
      Item& item = ask.Items[s.parts.List.Current];
      item.On = true;  // the choice by position, for machines that answer so
      return Copy(store, item.Tag.Data, item.Tag.Length);
    }
    case Box::Radio:
      for (uint16_t i = 0; i < ask.ItemCount; ++i) {
        // RunBox and Toggle leave at most one item on, so the first found is the choice; with none
        // on the answer is empty.
        if (ask.Items[i].On) return Copy(store, ask.Items[i].Tag.Data, ask.Items[i].Tag.Length);
      }
      return {};
    case Box::Check:
      return CheckedTags(ask, store);
    default:
      return {};
  }
}

// Reads the gauge's input to its end: a number is the new percentage;
// "XXX" opens a new percentage and text, closed by "XXX" again.
int RunGauge(Session& s, Store& store, Message& why) {
  Parts& p = s.parts;
  uint8_t percent = s.ask.Percent;
  uint8_t* textRoom = store.Take(GaugeTextRoom);
  Line* lines = store.TakeArray<Line>(GaugeLines);
  if (textRoom == nullptr || lines == nullptr) {
    why.Add("no room for the gauge's texts");
    return StatusEsc;
  }
  char line[GaugeLineRoom];
  // After an opening XXX the next line may be the percentage; if it is not a number up to 100 it
  // becomes the first line of text. "XXX", "40", "Copying", "XXX" sets 40 and shows Copying.
  bool inText = false, expectPercent = false;
  uint32_t textLength = 0;
  for (;;) {
    BeginDrawing();
    p.Text.Draw();
    DrawGauge(p.Frame.Column(), p.GaugeRow, p.Frame.Width(), percent);
    // The end of the input is the gauge's normal finish, reached after the last values have been
    // drawn.
    if (!host::ReadInputLine(line, sizeof line)) return StatusOk;
    // Surrounding blanks do not count.
    char* start = line;
    while (*start == ' ' || *start == '\t' || *start == '\r')
      ++start;
    uint32_t length = CharCount(start);
    while (length > 0 &&
           (start[length - 1] == ' ' || start[length - 1] == '\t' || start[length - 1] == '\r')) {
      start[--length] = 0;
    }
    if (SameChars(start, "XXX")) {
      if (inText) Rewrap(p.Text, {textRoom, textLength}, true, lines, GaugeLines);
      inText = !inText;
      expectPercent = inText;
      textLength = 0;
      continue;
    }
    uint32_t number = 0;
    // Three digits at most keep the number small; "101" passes here but fails the range test and
    // leaves the percentage alone.
    bool isNumber = length > 0 && length <= 3;
    for (uint32_t i = 0; i < length && isNumber; ++i) {
      isNumber = start[i] >= '0' && start[i] <= '9';
      number = number * 10 + static_cast<uint32_t>(start[i] - '0');
    }
    if (expectPercent) {
      expectPercent = false;
      if (isNumber && number <= 100) {
        percent = static_cast<uint8_t>(number);
        continue;
      }
    } else if (!inText) {
      if (isNumber && number <= 100) percent = static_cast<uint8_t>(number);
      continue;
    }
    // A line of the new text.
    Store lineStore;
    uint8_t converted[GaugeLineRoom];
    // Each line is converted in this local room, so a long-running gauge does not use up the
    // caller's store.
    lineStore.Reset(converted, sizeof converted);
    Bytes bytes;
    Message cannot;
    if (!host::ToScreen(start, false, lineStore, bytes, cannot)) {
      why.Add("the gauge cannot show ").Add(cannot.Chars()).Add(" in ").AddQuoted(start);
      return StatusEsc;
    }
    // The break goes before a line, not after it, so the text never ends with a spare one.
    if (textLength > 0 && textLength < GaugeTextRoom) textRoom[textLength++] = LineBreak;
    for (uint32_t i = 0; i < bytes.Length && textLength < GaugeTextRoom; ++i) {
      textRoom[textLength++] = bytes.Data[i];
    }
  }
}

int Interact(Session& s, Store& store, Bytes& answer) {
  Parts& p = s.parts;
  ButtonRow& buttons = p.Buttons;
  for (;;) {
    DrawAll(s);
    uint8_t ch = ReadKey();
    // Extended keys arrive as two reads, the marker and then the scan code; for other keys scan
    // stays 0.
    const uint8_t scan = ch == ExtendedKey ? ReadKey() : 0;
    // Below zero means no decision yet, and the loop goes on.
    int status = -1;
    if (ch == EscKey) {
      status = StatusEsc;
    } else if (ch == TabKey || scan == ShiftTabScan) {
      MoveFocus(s, ch == TabKey);
    } else if (ch == EnterKey) {
      status = s.bodyFocus ? buttons.Statuses[0] : buttons.Statuses[buttons.Focused];
    } else if (s.bodyFocus && p.HasField) {
      // The focused field comes before the Space and letter cases below, so those keys are typed
      // instead of pressing or picking a button.
      FieldKey(s, ch, scan);
    } else if (ch == ExtendedKey) {
      if (!s.bodyFocus && (scan == LeftScan || scan == RightScan)) {
        // Along the buttons, stopping at either end.
        if (scan == LeftScan && buttons.Focused > 0) --buttons.Focused;
        if (scan == RightScan && buttons.Focused + 1 < buttons.Count) ++buttons.Focused;
      } else if (p.HasList) {
        // Reached with a button focused too: the keys other than Left and Right still move the
        // list.
        p.List.Move(scan);
      } else {
        p.Text.Scroll(scan);
      }
    } else if (ch == SpaceKey) {
      if (!s.bodyFocus) {
        status = buttons.Statuses[buttons.Focused];
      } else if (p.HasList) {
        Toggle(s);
      }
    } else if (s.bodyFocus && p.HasList && p.List.Jump(ch)) {
    } else if (buttons.Jump(ch)) {
      // A letter only moves the focus to its button; Enter or Space must still press it.
      s.bodyFocus = false;
    }
    if (status >= 0) {
      HideCursor();
      if (status == StatusOk) answer = Answer(s, store);
      return status;
    }
  }
}

}  // namespace

Bytes CheckedTags(const Request& request, Store& store) {
  uint32_t length = 0;
  for (uint16_t i = 0; i < request.ItemCount; ++i) {
    // Three extra bytes cover two quotes and a blank, the most one tag needs. Tags a and bc
    // reserve 4 + 5 = 9 bytes and fill 8, as the first has no blank before it.
    if (request.Items[i].On) length += request.Items[i].Tag.Length + 3;
  }
  uint8_t* out = store.Take(length);
  if (out == nullptr) return {};
  uint32_t at = 0;
  for (uint16_t i = 0; i < request.ItemCount; ++i) {
    const Item& item = request.Items[i];
    if (!item.On) continue;
    if (!request.SeparateOutput) {
      if (at > 0) out[at++] = Blank;
      out[at++] = Quote;
    }
    for (uint32_t k = 0; k < item.Tag.Length; ++k)
      out[at++] = item.Tag.Data[k];
    out[at++] = request.SeparateOutput ? LineBreak : Quote;
  }
  return {out, at};
}

int RunBox(const Request& request, Store& store, Bytes& answer, Message& why) {
  Session s{request, {}, false, {}, 1, 0};
  // Nothing has been opened yet, so a failed layout can return without closing a window.
  if (!LayOut(request, store, s.parts, why)) return StatusEsc;
  Parts& p = s.parts;
  // A radiolist has one choice: the last item marked on, as whiptail takes it.
  if (request.Kind == Box::Radio) {
    bool seen = false;
    // Testing before decrementing lets the unsigned index reach 0 and stop, and copes with an
    // empty list. With items 0 and 2 on, 2 is met first and 0 is switched off.
    for (uint16_t i = request.ItemCount; i-- > 0;) {
      if (request.Items[i].On && seen) request.Items[i].On = false;
      if (request.Items[i].On) seen = true;
    }
  }
  for (uint32_t i = 0; i < request.Init.Length && i < Text::Capacity; ++i) {
    s.field.Append(request.Init.Data[i]);
  }
  s.len = s.field.Length();
  s.pos = static_cast<int16_t>(s.len + 1);
  s.bodyFocus = p.HasField || p.HasList;

  DrawBacktitle(request.Backtitle);
  const Area& f = p.Frame;
  OpenWindow(f.Left, f.Top, f.Right, f.Bottom, ColourScheme[WindowTextSlot],
             ColourScheme[WindowBackgroundSlot]);
  BeginDrawing();
  // The title has to follow OpenWindow, which draws the frame it sits on.
  DrawTitle(f, request.Title);
  int status = StatusOk;
  if (request.Kind == Box::Info) {
    p.Text.Draw();
    host::Present();
    EndDrawing(f);
    return StatusOk;  // left open: the infobox stays on the screen
  }
  status = request.Kind == Box::Gauge ? RunGauge(s, store, why) : Interact(s, store, answer);
  EndDrawing(f);
  CloseWindow();
  return status;
}

}  // namespace twdialog
