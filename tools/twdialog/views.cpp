/*
 * Draws the parts of a dialog box straight onto the console and moves the scroll, current item and
 * focus state behind them. BeginDrawing saves the window's attribute and opens the window to the
 * whole screen; the pieces then draw through Put and PutBlanks, which restore that attribute after
 * each write, and EndDrawing narrows the window to the box's text area again. The key handlers
 * (Scroll, Move, Jump) change state without drawing, so a redraw must follow them. Their result
 * tells the caller whether the key was taken.
 */
#include "views.h"

#include <textwin/textwin.h>

namespace twdialog {

using namespace textwin;

namespace {

// Window colours as OpenWindow set them, kept while highlighting.
uint8_t windowAttr = 0;

// Look::Window changes nothing: it relies on CurrentAttr already holding the window's colours,
// which is why Put and PutBlanks reset it after each write.
void Use(Look look) {
  if (look == Look::Highlight) {
    SetTextColour(ColourScheme[HighlightTextSlot]);
    SetBackground(ColourScheme[HighlightBackgroundSlot]);
  } else if (look == Look::Quiet) {
    CurrentAttr = QuietAttr;
  }
}

// Folds ASCII letters only; bytes above 7Fh come back unchanged.
uint8_t Upper(uint8_t ch) { return ch >= 'a' && ch <= 'z' ? static_cast<uint8_t>(ch - 32) : ch; }

// The result is narrowed to a byte, so at least one argument must be a limit of 255 or less.
uint8_t Shorter(uint32_t a, uint32_t b) { return static_cast<uint8_t>(a < b ? a : b); }

}  // namespace

// Must come before any Put or PutBlanks, since both end by setting CurrentAttr to the value saved
// here. There is one saved value, so a second call before EndDrawing replaces it with whatever is
// current then.
void BeginDrawing() {
  windowAttr = CurrentAttr;
  SetWindow(1, 1, ScreenColumns, static_cast<uint8_t>(ScreenRows));
}

void EndDrawing(const Area& area) {
  CurrentAttr = windowAttr;
  SetWindow(area.Column(), area.Row(), static_cast<uint8_t>(area.Right - 2),
            static_cast<uint8_t>(area.Bottom - 1));
}

void Put(uint8_t column, uint8_t row, const uint8_t* bytes, uint32_t count, Look look) {
  Use(look);
  MoveCursor(column, row);
  for (uint32_t i = 0; i < count; ++i)
    WriteChar(bytes[i]);
  CurrentAttr = windowAttr;
}

void PutBlanks(uint8_t column, uint8_t row, uint32_t count, Look look) {
  Use(look);
  MoveCursor(column, row);
  for (uint32_t i = 0; i < count; ++i)
    WriteChar(Blank);
  CurrentAttr = windowAttr;
}

void DrawTitle(const Area& area, const Bytes& title, bool given) {
  // With `given` set, an empty title still goes on: `shown` is 0 and the two end pieces meet as a
  // four-column bar.
  if (title.Length == 0 && !given) return;
  // ╡ Title ╞ needs four columns beside the text, and a corner each side.
  const uint32_t room = static_cast<uint32_t>(area.Right - area.Left + 1) - 6;
  const uint32_t shown = title.Length < room ? title.Length : room;
  // Centres the text plus its four extra columns. With Left 10, Right 49 and a title of 5, the
  // frame is 40 wide, so start is 10 + (40 - 9) / 2 = 25 and the text begins at column 27.
  const uint8_t start =
      static_cast<uint8_t>(area.Left + (area.Right - area.Left + 1 - (shown + 4)) / 2);
  const uint8_t open[] = {TitleLeft, Blank};
  const uint8_t close[] = {Blank, TitleRight};
  Put(start, area.Top, open, 2, Look::Window);
  Put(static_cast<uint8_t>(start + 2), area.Top, title.Data, shown, Look::Window);
  Put(static_cast<uint8_t>(start + 2 + shown), area.Top, close, 2, Look::Window);
}

// Writes in the current attribute without going through Put, and leaves the whole screen as the
// window.
void DrawBacktitle(const Bytes& backtitle) {
  if (backtitle.Length == 0) return;
  SetWindow(1, 1, ScreenColumns, static_cast<uint8_t>(ScreenRows));
  MoveCursor(1, 1);
  // The last column stays free: a write there would wrap to the next row.
  const uint32_t shown = Shorter(backtitle.Length, ScreenColumns - 1);
  for (uint32_t i = 0; i < shown; ++i)
    WriteChar(backtitle.Data[i]);
}

// --- TextView ---

void TextView::Draw() const {
  const uint8_t textWidth = static_cast<uint8_t>(Arrows ? Width - 1 : Width);
  for (uint8_t r = 0; r < Rows; ++r) {
    const uint8_t row = static_cast<uint8_t>(Row + r);
    // The row is blanked first, so a shorter line leaves nothing of the longer one it replaces,
    // and rows past the last line come out empty.
    PutBlanks(Column, row, Width, Look::Window);
    const uint32_t index = First + r;
    if (index < LineCount) {
      const Line& line = Lines[index];
      Put(Column, row, Text.Data + line.Start, Shorter(line.Length, textWidth), Look::Window);
    }
  }
  if (!Arrows) return;
  const uint8_t arrowColumn = static_cast<uint8_t>(Column + Width - 1);
  if (First > 0) Put(arrowColumn, Row, &ArrowUp, 1, Look::Window);
  if (First + Rows < LineCount)
    Put(arrowColumn, static_cast<uint8_t>(Row + Rows - 1), &ArrowDown, 1, Look::Window);
}

bool TextView::Scroll(uint8_t scan) {
  // The highest First that still fills the view: 30 lines in 10 rows give 20, so a page down from
  // 15 stops at 20. A text that fits gives 0 and stays put.
  const uint32_t last = LineCount > Rows ? LineCount - Rows : 0;
  switch (scan) {
    case UpScan:
      if (First > 0) --First;
      break;
    case DownScan:
      if (First < last) ++First;
      break;
    case PageUpScan:
      First = First > Rows ? First - Rows : 0;
      break;
    case PageDownScan:
      First = First + Rows < last ? First + Rows : last;
      break;
    case HomeScan:
      First = 0;
      break;
    case EndScan:
      First = last;
      break;
    default:
      return false;
  }
  // A known key counts as taken even at an end where nothing moved.
  return true;
}

// --- ListView ---

uint8_t ListView::Width() const {
  const uint8_t gap = ShowTags && ShowLabels ? 2 : 0;
  return static_cast<uint8_t>(MarkWidth + (ShowTags ? TagWidth : 0) + gap +
                              (ShowLabels ? LabelWidth : 0));
}

void ListView::Draw() const {
  const uint8_t width = Width();
  for (uint8_t r = 0; r < Rows; ++r) {
    const uint8_t row = static_cast<uint8_t>(Row + r);
    const uint16_t index = static_cast<uint16_t>(First + r);
    if (index >= Ask->ItemCount) {
      PutBlanks(Column, row, width, Look::Window);
      continue;
    }
    const Item& item = Ask->Items[index];
    // The current item lit while the list has the focus, and marked
    // quietly while a button has it.
    const Look current = index != Current ? Look::Window : HasFocus ? Look::Highlight : Look::Quiet;
    // Blanking the full width in the item's look makes the highlight a solid bar, gaps between
    // mark, tag and label included.
    PutBlanks(Column, row, width, current);
    uint8_t column = Column;
    if (MarkWidth > 0) {
      const uint8_t mark[] = {MarkOpen, static_cast<uint8_t>(item.On ? '*' : ' '), MarkClose};
      Put(column, row, mark, 3, current);
      column = static_cast<uint8_t>(column + MarkWidth);
    }
    if (ShowTags) {
      Put(column, row, item.Tag.Data, Shorter(item.Tag.Length, TagWidth), current);
      column = static_cast<uint8_t>(column + TagWidth + (ShowLabels ? 2 : 0));
    }
    uint8_t indent = 0;
    // Stops before the indent would pass the label's width, which keeps LabelWidth - indent from
    // going below zero. With LabelWidth 10 and depth 5, lines go at 0, 3 and 6, and the label gets
    // the one column left.
    for (uint8_t level = 0; Tree && level < item.Depth && indent + TreeIndent <= LabelWidth;
         ++level) {
      Put(static_cast<uint8_t>(column + indent), row, &TreeLine, 1, current);
      indent = static_cast<uint8_t>(indent + TreeIndent);
    }
    if (ShowLabels) {
      Put(static_cast<uint8_t>(column + indent), row, item.Label.Data,
          Shorter(item.Label.Length, static_cast<uint8_t>(LabelWidth - indent)), current);
    }
  }
  // Scroll marks just right of the list.
  const uint8_t arrowColumn = static_cast<uint8_t>(Column + width + 1);
  // This column lies outside the rows blanked above, so a blank has to be written to remove an
  // arrow that no longer applies.
  const uint8_t up = First > 0 ? ArrowUp : Blank;
  const uint8_t down = First + Rows < Ask->ItemCount ? ArrowDown : Blank;
  Put(arrowColumn, Row, &up, 1, Look::Window);
  Put(arrowColumn, static_cast<uint8_t>(Row + Rows - 1), &down, 1, Look::Window);
}

// Scrolls no further than needed. With 5 rows and First 0, item 7 sets First to 3, so items 3 to 7
// show and 7 is on the bottom row. The index is taken as given; callers keep it below ItemCount.
void ListView::Show(uint16_t item) {
  Current = item;
  if (Current < First) First = Current;
  if (Current >= First + Rows) First = static_cast<uint16_t>(Current - Rows + 1);
}

bool ListView::Move(uint8_t scan) {
  // Expects at least one item in the list.
  const uint16_t last = static_cast<uint16_t>(Ask->ItemCount - 1);
  switch (scan) {
    case UpScan:
      if (Current > 0) Show(static_cast<uint16_t>(Current - 1));
      break;
    case DownScan:
      if (Current < last) Show(static_cast<uint16_t>(Current + 1));
      break;
    // A page down is the list's rows, a page up one fewer, as whiptail
    // moves them; the list scrolls to keep the item in view.
    case PageUpScan: {
      // A one-row list still moves by one. With 10 rows, a page up from item 12 goes to 3, while a
      // page down goes to 22.
      const uint16_t step = static_cast<uint16_t>(Rows > 1 ? Rows - 1 : 1);
      Show(static_cast<uint16_t>(Current > step ? Current - step : 0));
      break;
    }
    case PageDownScan:
      Show(static_cast<uint16_t>(Current + Rows < last ? Current + Rows : last));
      break;
    case HomeScan:
      Show(0);
      break;
    case EndScan:
      Show(last);
      break;
    default:
      return false;
  }
  return true;
}

bool ListView::Jump(uint8_t ch) {
  // Letters only: whiptail's lists take no digits or signs as jumps.
  const uint8_t upper = Upper(ch);
  if (upper < 'A' || upper > 'Z') return false;
  const uint16_t count = Ask->ItemCount;
  // Counting up to `count` itself tries the current item last: from item 3 of 5 the order is 4, 0,
  // 1, 2, 3. So a letter only the current item has still returns true. An empty list skips the
  // loop, and with it the division by zero.
  for (uint16_t step = 1; step <= count; ++step) {
    const uint16_t index = static_cast<uint16_t>((Current + step) % count);
    const Item& item = Ask->Items[index];
    // Tags decide the match whenever they are shown, even with labels beside them.
    const Bytes& shown = ShowTags ? item.Tag : item.Label;
    if (shown.Length > 0 && Upper(shown.Data[0]) == Upper(ch)) {
      Show(index);
      return true;
    }
  }
  return false;
}

// --- ButtonRow ---

uint8_t ButtonRow::WidthNeeded() const {
  // Each button counts its label, its two or four columns of edging and two columns of spacing;
  // the sum is capped at 255 to fit the return type.
  uint32_t width = 0;
  for (uint8_t i = 0; i < Count; ++i)
    width += Labels[i].Length + (Full ? 4 : 2) + 2;
  return Shorter(width, 255);
}

void ButtonRow::Draw() const {
  if (Count == 0) return;
  // The row is split into equal slots with a button centred in each. At Width 40 with two plain
  // buttons a slot is 20: "OK" takes 4 columns and starts 8 into its slot, "Cancel" takes 8 and
  // starts 6 in.
  const uint8_t slot = static_cast<uint8_t>(Width / Count);
  for (uint8_t i = 0; i < Count; ++i) {
    const Bytes& label = Labels[i];
    const Look lit = HasFocus && Focused == i ? Look::Highlight : Look::Window;
    const uint8_t length = Shorter(label.Length, slot > (Full ? 4 : 2) ? slot - (Full ? 4 : 2) : 1);
    const uint8_t outer = static_cast<uint8_t>(length + (Full ? 4 : 2));
    const uint8_t column = static_cast<uint8_t>(Column + slot * i + (slot - outer) / 2);
    if (!Full) {
      const uint8_t open = '<', close = '>';
      Put(column, Row, &open, 1, lit);
      Put(static_cast<uint8_t>(column + 1), Row, label.Data, length, lit);
      Put(static_cast<uint8_t>(column + 1 + length), Row, &close, 1, lit);
      continue;
    }
    // A single box around " Label ".
    uint8_t top[80], bottom[80];
    top[0] = SingleBox.TopLeft;
    bottom[0] = SingleBox.BottomLeft;
    for (uint8_t k = 1; k + 1 < outer; ++k)
      top[k] = bottom[k] = SingleBox.Horizontal;
    top[outer - 1] = SingleBox.TopRight;
    bottom[outer - 1] = SingleBox.BottomRight;
    Put(column, Row, top, outer, Look::Window);
    Put(column, static_cast<uint8_t>(Row + 2), bottom, outer, Look::Window);
    const uint8_t side = SingleBox.Vertical;
    Put(column, static_cast<uint8_t>(Row + 1), &side, 1, Look::Window);
    // Only the label and the blank on each side take the highlight; the box around them keeps the
    // window's colours.
    PutBlanks(static_cast<uint8_t>(column + 1), static_cast<uint8_t>(Row + 1), 1, lit);
    Put(static_cast<uint8_t>(column + 2), static_cast<uint8_t>(Row + 1), label.Data, length, lit);
    PutBlanks(static_cast<uint8_t>(column + 2 + length), static_cast<uint8_t>(Row + 1), 1, lit);
    Put(static_cast<uint8_t>(column + outer - 1), static_cast<uint8_t>(Row + 1), &side, 1,
        Look::Window);
  }
}

// Searches from the first button, so that one wins when two labels share a letter. It takes the
// focus for the row but does not press the button, and a list's own HasFocus is left for the
// caller to clear.
bool ButtonRow::Jump(uint8_t ch) {
  for (uint8_t i = 0; i < Count; ++i) {
    if (Labels[i].Length > 0 && Upper(Labels[i].Data[0]) == Upper(ch)) {
      Focused = i;
      HasFocus = true;
      return true;
    }
  }
  return false;
}

// --- FieldView and the gauge ---

void FieldView::Draw(const ScrollingField& field) const {
  const uint8_t open = field.HiddenLeft() ? MoreLeft : FieldOpen;
  const uint8_t close = field.HiddenRight() ? MoreRight : FieldClose;
  Put(Column, Row, &open, 1, Look::Window);
  // `end` is where the visible part stops. With First 20 and Width 20, a length of 50 shows 20
  // characters, while a length of 25 shows 5 and leaves 15 blanks. First must not pass Length, or
  // the unsigned difference below wraps.
  const uint32_t end = field.Length < field.First + Width ? field.Length : field.First + Width;
  const uint32_t shown = end - field.First;
  if (Hidden) {
    for (uint32_t i = 0; i < shown; ++i)
      Put(static_cast<uint8_t>(Column + 1 + i), Row, &PasswordMark, 1, Look::Window);
  } else {
    Put(static_cast<uint8_t>(Column + 1), Row, field.Chars + field.First, shown, Look::Window);
  }
  PutBlanks(static_cast<uint8_t>(Column + 1 + shown), Row, static_cast<uint32_t>(Width) - shown,
            Look::Window);
  Put(static_cast<uint8_t>(Column + 1 + Width), Row, &close, 1, Look::Window);
  // Has to come last, as each Put moves the cursor; anything drawn after the field takes the
  // cursor away from it.
  MoveCursor(static_cast<uint8_t>(Column + 1 + field.CursorColumn()), Row);
}

// The border between the corners is redrawn on every call, which is what removes an earlier note
// once the field is no longer full.
void DrawFullNote(const Area& area, bool full, uint16_t capacity) {
  const uint8_t left = static_cast<uint8_t>(area.Left + 1);
  const uint32_t inside = static_cast<uint32_t>(area.Right - area.Left - 1);
  for (uint32_t i = 0; i < inside; ++i)
    Put(static_cast<uint8_t>(left + i), area.Bottom, &FrameLine, 1, Look::Window);
  if (!full) return;
  // Room enough: 6 characters, at most 5 digits for a 16-bit capacity, and 11 more make 22.
  uint8_t note[40];
  uint32_t length = 0;
  for (const char* c = "Full: "; *c != 0; ++c)
    note[length++] = static_cast<uint8_t>(*c);
  const Text number = Decimal(capacity);
  // Text counts its characters from 1.
  for (uint8_t i = 1; i <= number.Length(); ++i)
    note[length++] = number[i];
  for (const char* c = " characters"; *c != 0; ++c)
    note[length++] = static_cast<uint8_t>(*c);
  // An area whose top is the frame's bottom row makes DrawTitle centre the note there.
  const Area bottom{area.Left, area.Bottom, area.Right, area.Bottom};
  DrawTitle(bottom, {note, length}, false);
}

void DrawGauge(uint8_t column, uint8_t row, uint8_t width, uint8_t percent) {
  // Rounds down, so the last cell lights only at 100. At width 50 and 45 percent, 22 cells are
  // filled and "45%" starts at offset 23, just beyond the fill.
  const uint8_t filled = static_cast<uint8_t>(static_cast<uint32_t>(width) * percent / 100);
  uint8_t number[4];
  uint8_t digits = 0;
  if (percent >= 100) number[digits++] = '1';
  // The remainder by 10 gives the middle 0 of 100; below 10 this digit is left out, so 7 reads
  // "7%".
  if (percent >= 10) number[digits++] = static_cast<uint8_t>('0' + percent / 10 % 10);
  number[digits++] = static_cast<uint8_t>('0' + percent % 10);
  number[digits++] = '%';
  const uint8_t at = static_cast<uint8_t>((width - digits) / 2);
  for (uint8_t i = 0; i < width; ++i) {
    const Look lit = i < filled ? Look::Highlight : Look::Quiet;  // the fill, then the track
    // A digit takes the look of the cell it sits on, so the fill can pass through the number.
    const uint8_t ch = i >= at && i < at + digits ? number[i - at] : Blank;
    Put(static_cast<uint8_t>(column + i), row, &ch, 1, lit);
  }
}

}  // namespace twdialog
