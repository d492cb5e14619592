// The build list: the items side by side in two lists, those not chosen on
// the left and those chosen (marked on) on the right, each list in the
// items' order, labels alone. Its keys are dialog's: Space moves the item
// under the cursor to the other list, ^ and $ take the cursor to the left
// and right list (onto the last item there that comes at or before the one
// it left, else the first; there too when its list is emptied), the arrows, PgUp, PgDn, Home and
// End move in the list, a letter goes to the next item whose label it starts; Tab, Shift+Tab, Left
// and Right go round the buttons, Enter presses the lit one. OK answers the right list's tags as a
// checklist's.
#include <textwin/textwin.h>

#include "boxes.h"
#include "dialog_answer.h"
#include "runners.h"

namespace twdialog {

using namespace textwin;

namespace {

constexpr uint8_t ToLeft = '^';
constexpr uint8_t ToRight = '$';
constexpr uint8_t ListGap = 2;  // the blank columns between the lists

struct Side {
  uint16_t At = 0;     // the cursor's place in the list
  uint16_t First = 0;  // the list's top place shown
};

struct Lists {
  Item* Items;
  uint16_t Count;
  Side Sides[2];  // 0 the left list, 1 the right
  uint8_t Focus = 0;
  uint16_t Anchor = 0;  // the item the cursor was last on, in the items' order
  uint8_t Column = 0, Row = 0, Rows = 1, Width = 1;

  bool In(uint16_t item, uint8_t side) const { return Items[item].On == (side == 1); }
  uint16_t Size(uint8_t side) const {
    uint16_t size = 0;
    for (uint16_t i = 0; i < Count; ++i)
      size = static_cast<uint16_t>(size + (In(i, side) ? 1 : 0));
    return size;
  }
  // The item at `place` of a list; Count past its end.
  uint16_t ItemAt(uint8_t side, uint16_t place) const {
    for (uint16_t i = 0; i < Count; ++i) {
      if (In(i, side) && place-- == 0) return i;
    }
    return Count;
  }
  // The cursor kept within its list and in view, and the item it is on
  // noted; from an empty list it goes to the other.
  void Settle() {
    if (Size(Focus) == 0) SwitchTo(static_cast<uint8_t>(1 - Focus));
    for (uint8_t side = 0; side < 2; ++side) {
      Side& s = Sides[side];
      const uint16_t size = Size(side);
      if (s.At >= size) s.At = size > 0 ? static_cast<uint16_t>(size - 1) : 0;
      if (s.At < s.First) s.First = s.At;
      if (s.At >= s.First + Rows) s.First = static_cast<uint16_t>(s.At - Rows + 1);
    }
    const uint16_t item = ItemAt(Focus, Sides[Focus].At);
    if (item < Count) Anchor = item;
  }
  void SwitchTo(uint8_t side) {
    if (side == Focus) return;
    Focus = side;
    uint16_t place = 0;
    for (uint16_t i = 0, k = 0; i < Count && i <= Anchor; ++i) {
      if (!In(i, side)) continue;
      place = k++;
    }
    Sides[side].At = place;
  }
  void Move(uint8_t scan) {
    Side& s = Sides[Focus];
    const uint16_t size = Size(Focus);
    const uint16_t last = size > 0 ? static_cast<uint16_t>(size - 1) : 0;
    const uint16_t page = Rows;
    if (scan == UpScan && s.At > 0) --s.At;
    if (scan == DownScan && s.At < last) ++s.At;
    if (scan == PageUpScan) s.At = s.At > page ? static_cast<uint16_t>(s.At - page) : 0;
    if (scan == PageDownScan) s.At = s.At + page < last ? static_cast<uint16_t>(s.At + page) : last;
    if (scan == HomeScan) s.At = 0;
    if (scan == EndScan) s.At = last;
  }
  // To the next item of the list after the cursor's whose label starts with `ch`.
  void Jump(uint8_t ch) {
    auto upper = [](uint8_t c) { return c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 32) : c; };
    const uint16_t size = Size(Focus);
    for (uint16_t step = 1; step <= size; ++step) {
      const uint16_t place = static_cast<uint16_t>((Sides[Focus].At + step) % size);
      const Bytes& label = Items[ItemAt(Focus, place)].Label;
      if (label.Length > 0 && upper(label.Data[0]) == upper(ch)) {
        Sides[Focus].At = place;
        return;
      }
    }
  }
  void Draw() const {
    for (uint8_t side = 0; side < 2; ++side) {
      const uint8_t column = static_cast<uint8_t>(Column + side * (Width + ListGap));
      const Side& s = Sides[side];
      const uint16_t size = Size(side);
      for (uint8_t r = 0; r < Rows; ++r) {
        const uint16_t place = static_cast<uint16_t>(s.First + r);
        const uint8_t row = static_cast<uint8_t>(Row + r);
        const Look look = side == Focus && place == s.At ? Look::Highlight : Look::Window;
        PutBlanks(column, row, Width, look);
        if (place >= size) continue;
        const Bytes& label = Items[ItemAt(side, place)].Label;
        const uint8_t room = static_cast<uint8_t>(Width - 1);  // the last column marks more
        Put(column, row, label.Data, label.Length < room ? label.Length : room, look);
      }
      const uint8_t up = s.First > 0 ? ArrowUp : Blank;
      const uint8_t down = s.First + Rows < size ? ArrowDown : Blank;
      const uint8_t mark = static_cast<uint8_t>(column + Width - 1);
      Put(mark, Row, &up, 1, Look::Window);
      Put(mark, static_cast<uint8_t>(Row + Rows - 1), &down, 1, Look::Window);
    }
  }
};

}  // namespace

int RunBuildlist(Session& s, Store& store, Bytes& answer, Message&) {
  const Request& ask = s.Ask;
  Parts& p = s.Pieces;
  ButtonRow& buttons = p.Buttons;
  const Area& frame = p.Frame;
  Lists lists{ask.Items, ask.ItemCount, {}};
  lists.Column = frame.Column();
  lists.Row = p.List.Row;
  lists.Rows = p.List.Rows > 0 ? p.List.Rows : 1;
  lists.Width =
      static_cast<uint8_t>(frame.Width() > ListGap + 2 ? (frame.Width() - ListGap) / 2 : 1);
  s.BodyFocus = false;
  for (;;) {
    lists.Settle();
    p.List.Current = lists.Anchor;  // Help's item
    BeginDrawing();
    p.Text.Draw();
    lists.Draw();
    buttons.HasFocus = true;
    buttons.Draw();
    HideCursor();
    const uint8_t ch = ReadKey();
    const uint8_t scan = ch == ExtendedKey ? ReadKey() : 0;
    int status = -1;
    const uint8_t last = static_cast<uint8_t>(buttons.Count - 1);
    if (ch == EscKey) {
      status = StatusEsc;
    } else if (ch == EnterKey) {
      status = buttons.Statuses[buttons.Focused];
    } else if (ch == TabKey || scan == RightScan) {
      buttons.Focused = buttons.Focused == last ? 0 : static_cast<uint8_t>(buttons.Focused + 1);
    } else if (scan == ShiftTabScan || scan == LeftScan) {
      buttons.Focused = buttons.Focused == 0 ? last : static_cast<uint8_t>(buttons.Focused - 1);
    } else if (ch == ExtendedKey) {
      lists.Move(scan);
    } else if (ch == SpaceKey) {
      const uint16_t item = lists.ItemAt(lists.Focus, lists.Sides[lists.Focus].At);
      if (item < lists.Count) ask.Items[item].On = !ask.Items[item].On;
    } else if (ch == ToLeft || ch == ToRight) {
      lists.SwitchTo(ch == ToLeft ? 0 : 1);
    } else {
      lists.Jump(ch);
    }
    if (status < 0) continue;
    answer = ask.DialogForm       ? DialogAnswer(s, status, store)
             : status == StatusOk ? CheckedTags(ask, store)
                                  : Bytes{};
    // One tag a line, as dialog's, has no line break after the last.
    if (status == StatusOk && ask.SeparateOutput && answer.Length > 0 &&
        answer.Data[answer.Length - 1] == LineBreak) {
      --answer.Length;
    }
    return status;
  }
}

}  // namespace twdialog
