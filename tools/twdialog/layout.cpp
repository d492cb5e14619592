/*
 * Turns a request into screen positions for a box and its pieces. LayOut gathers the buttons and
 * the list columns first, since their widths take part in the box's width. The width comes before
 * the height, because wrapping the text to it gives the line count that the rows depend on. Then
 * the frame is placed, the text is wrapped for good into lines from the store, and the piece and
 * the buttons get rows counted from the frame. Coordinates are screen cells counted from one.
 */
#include "layout.h"

#include <textwin/textwin.h>

namespace twdialog {

using textwin::ScreenColumns;
using textwin::ScreenRows;

namespace {

constexpr uint8_t MinWidth = 12;  // a frame, margins and a short button
constexpr uint8_t ShadowColumns = 2;
constexpr uint8_t FieldExtra = 2;      // the field's brackets
constexpr uint8_t FieldMinWidth = 20;  // what a box sized to fit gives a field
constexpr uint8_t ListMarkWidth = 4;   // "[*] "
constexpr uint8_t ListArrowsWidth = 2;

uint32_t Larger(uint32_t a, uint32_t b) { return a > b ? a : b; }
uint32_t Smaller(uint32_t a, uint32_t b) { return a < b ? a : b; }

void SetButtons(const Request& request, ButtonRow& buttons) {
  const bool yesNo = request.Kind == Box::YesNo;
  const bool two = yesNo || request.Kind == Box::Input || request.Kind == Box::Password ||
                   request.Kind == Box::Menu || request.Kind == Box::Check ||
                   request.Kind == Box::Radio;
  const bool none = request.Kind == Box::Info || request.Kind == Box::Gauge || request.NoButtons;
  // NoCancel takes the second button from the two-button boxes, except from a yes/no box, which
  // keeps both.
  buttons.Count = none ? 0 : two && !(request.NoCancel && !yesNo) ? 2 : 1;
  const Bytes& yes = yesNo ? request.YesLabel : request.OkLabel;
  const Bytes& no = yesNo ? request.NoLabel : request.CancelLabel;
  buttons.Labels[0] = yes.Length > 0 ? yes : Literal(yesNo ? "Yes" : "Ok");
  buttons.Labels[1] = no.Length > 0 ? no : Literal(yesNo ? "No" : "Cancel");
  buttons.Full = request.FullButtons;
  buttons.Focused = yesNo && request.DefaultNo ? 1 : 0;
}

// Rows the buttons take with the blank rows around them.
uint32_t ButtonRows(const ButtonRow& buttons) {
  if (buttons.Count == 0) return 0;
  // Framed buttons take a blank row above and three rows of their own; plain ones have a blank row
  // on both sides. The button row LayOut sets at its end, Bottom - 3 or Bottom - 2, must agree
  // with these counts.
  return buttons.Full ? 1 + 3 : 1 + 1 + 1;
}

void SetList(const Request& request, ListView& list) {
  list.Ask = &request;
  list.MarkWidth = request.Kind == Box::Menu ? 0 : ListMarkWidth;
  list.ShowTags = !request.NoTags;
  list.ShowLabels = !request.NoItem;
  for (uint16_t i = 0; i < request.ItemCount; ++i) {
    const Item& item = request.Items[i];
    // Column widths are bytes, so a longer tag counts as 255 here.
    list.TagWidth = static_cast<uint8_t>(Smaller(Larger(list.TagWidth, item.Tag.Length), 255));
    list.LabelWidth =
        static_cast<uint8_t>(Smaller(Larger(list.LabelWidth, item.Label.Length), 255));
    // As whiptail: a menu starts on its default item; check- and radiolists
    // on their first.
    if (request.Kind == Box::Menu && request.HasDefaultItem &&
        SameBytes(item.Tag, request.DefaultItem)) {
      // The loop goes on after a match, so of several items with the same tag the last one wins.
      list.Current = i;
    }
  }
}

}  // namespace

// Borrows the characters, so `text` must outlive the result. The terminator is not counted.
Bytes Literal(const char* text) {
  Bytes bytes;
  bytes.Data = reinterpret_cast<const uint8_t*>(text);
  bytes.Length = CharCount(text);
  return bytes;
}

// Leaves Arrows as it was, so a new text gets the same width as the old one, and goes back to the
// top. The count is capped because WrapText can report more lines than `most` lets it store. The
// view keeps pointing at the text and the lines, so both must outlive it.
void Rewrap(TextView& view, const Bytes& text, bool escapes, Line* lines, uint32_t most) {
  const uint8_t width = static_cast<uint8_t>(view.Arrows ? view.Width - 1 : view.Width);
  view.Text = text;
  view.Lines = lines;
  view.LineCount = Smaller(WrapText(text, width, escapes, lines, most), most);
  view.First = 0;
}

bool LayOut(const Request& request, Store& store, Parts& parts, Message& why) {
  const Box kind = request.Kind;
  const bool file = kind == Box::TextFile;
  parts.HasList = kind == Box::Menu || kind == Box::Check || kind == Box::Radio;
  parts.HasField = kind == Box::Input || kind == Box::Password;
  parts.HasGauge = kind == Box::Gauge;
  SetButtons(request, parts.Buttons);
  if (parts.HasList) SetList(request, parts.List);

  // The screen's room: below the backtitle, the shadow kept on the screen
  // unless the box takes every column or row.
  const uint8_t firstRow = request.Backtitle.Length > 0 ? 2 : 1;
  // Both ends count: on 25 rows with a backtitle this is 25 - 2 + 1 = 24.
  const uint32_t screenRows = ScreenRows - firstRow + 1;

  // Width.
  uint32_t width = request.Width;
  const uint32_t listWidth = parts.HasList ? parts.List.Width() + ListArrowsWidth : 0;
  if (width == 0) {
    uint32_t inside = Larger(WidestLine(request.Text, !file), listWidth);
    inside = Larger(inside, parts.Buttons.WidthNeeded());
    // With the 4 added below, the box is 8 columns wider than its title; DrawTitle needs 6 of
    // them.
    inside = Larger(inside, request.Title.Length + 4);
    if (parts.HasField) {
      const uint32_t field =
          request.FieldWidth > 0 ? request.FieldWidth : Larger(request.Init.Length, FieldMinWidth);
      inside = Larger(inside, field + FieldExtra);
    }
    if (parts.HasGauge) inside = Larger(inside, FieldMinWidth);
    // The 4 is the frame and one margin column on each side. A width given in the request is not
    // held back for the shadow and may fill the screen.
    width = Smaller(inside + 4, ScreenColumns - ShadowColumns);
  }
  // Plain Ok and Cancel buttons need 16 columns, so their box is at least 20 wide even if a
  // smaller width was asked for.
  width = Larger(Smaller(width, ScreenColumns), Larger(MinWidth, parts.Buttons.WidthNeeded() + 4));
  width = Smaller(width, ScreenColumns);
  const uint8_t inner = static_cast<uint8_t>(width - 4);

  // The list's columns cut to the box: labels first, then tags.
  if (parts.HasList && listWidth > inner) {
    ListView& list = parts.List;
    // A menu with tags of 10 and labels of 40 is 10 + 2 + 40 + 2 = 54 wide; with 46 columns
    // inside, 8 are over and the labels shrink to 32. A column that has any width keeps at least
    // 1.
    uint32_t over = listWidth - inner;
    const uint32_t fromLabel =
        list.ShowLabels ? Smaller(over, list.LabelWidth > 1 ? list.LabelWidth - 1 : 0) : 0;
    list.LabelWidth = static_cast<uint8_t>(list.LabelWidth - fromLabel);
    over -= fromLabel;
    list.TagWidth = static_cast<uint8_t>(list.TagWidth -
                                         Smaller(over, list.TagWidth > 1 ? list.TagWidth - 1 : 0));
  }

  // Rows: the buttons at the bottom, the piece above them, the text on top.
  const uint32_t buttonRows = ButtonRows(parts.Buttons);
  uint32_t pieceRows = parts.HasField || parts.HasGauge ? 1 : 0;
  if (parts.HasList) {
    pieceRows = request.ListHeight > 0 ? request.ListHeight : request.ItemCount;
    pieceRows = Larger(Smaller(pieceRows, request.ItemCount), 1);
  }
  // With no array and no room this call just counts the lines.
  uint32_t lines = WrapText(request.Text, inner, !file, nullptr, 0);
  const uint32_t textGap = pieceRows > 0 && lines > 0 ? 1 : 0;
  uint32_t height = request.Height;
  if (height == 0) height = 2 + lines + textGap + pieceRows + buttonRows;
  height = Smaller(height, screenRows);
  // Grown to hold the piece and a line of text, or cut back from the list.
  const uint32_t least = 2 + (lines > 0 ? 1 : 0) + textGap + (pieceRows > 0 ? 1 : 0) + buttonRows;
  height = Smaller(Larger(height, least), screenRows);
  const uint32_t room = height - 2 - buttonRows;
  if (pieceRows + textGap + (lines > 0 ? 1 : 0) > room) {
    // At height 10 with plain buttons, room is 5; a list of 8 rows under a long text then gets 5 -
    // 1 - 1 = 3, and the text keeps one row and scrolls.
    pieceRows = room - textGap - (lines > 0 ? 1 : 0);
    if (pieceRows < 1) pieceRows = 1;
  }
  uint32_t textRows = room > pieceRows + textGap ? room - pieceRows - textGap : 0;
  if (pieceRows == 0) textRows = room;
  if (lines < textRows && pieceRows > 0) textRows = lines;  // the piece follows the text

  // Where the box goes.
  Area& frame = parts.Frame;
  const uint32_t left = request.TopLeft ? 1 : (ScreenColumns - width) / 2 + 1;
  const uint32_t top = request.TopLeft ? firstRow : firstRow + (screenRows - height) / 2;
  frame = {static_cast<uint8_t>(left), static_cast<uint8_t>(top),
           static_cast<uint8_t>(left + width - 1), static_cast<uint8_t>(top + height - 1)};

  // The text, wrapped again without its last column if it scrolls.
  TextView& text = parts.Text;
  text.Column = frame.Column();
  text.Row = frame.Row();
  text.Width = inner;
  text.Rows = static_cast<uint8_t>(textRows);
  text.Arrows = request.ScrollText || lines > textRows;
  // Losing a column can make more lines, so they are counted again. The width must be the one
  // Rewrap works out, as this count sizes the array it fills.
  if (text.Arrows)
    lines = WrapText(request.Text, static_cast<uint8_t>(inner - 1), !file, nullptr, 0);
  Line* wrapped = store.TakeArray<Line>(lines > 0 ? lines : 1);
  if (wrapped == nullptr) {
    why.Add("no room for a text of ").AddNumber(lines).Add(" lines");
    return false;
  }
  Rewrap(text, request.Text, !file, wrapped, lines);

  const uint8_t pieceRow = static_cast<uint8_t>(text.Row + textRows + textGap);
  if (parts.HasList) {
    ListView& list = parts.List;
    list.Rows = static_cast<uint8_t>(pieceRows);
    list.Row = pieceRow;
    // The inner Smaller keeps the unsigned subtraction from going below zero when the cut columns
    // are still too wide.
    list.Column = static_cast<uint8_t>(
        frame.Column() + (inner - Smaller(list.Width() + ListArrowsWidth, inner)) / 2);
    // Done once Rows is known: with 4 rows, a default item at index 9 sets First to 6.
    list.Show(list.Current);
  }
  if (parts.HasField) {
    FieldView& field = parts.Field;
    field.Column = frame.Column();
    field.Row = pieceRow;
    field.Width = static_cast<int16_t>(inner - FieldExtra);
    if (request.FieldWidth > 0 && request.FieldWidth < field.Width)
      field.Width = request.FieldWidth;
    field.Hidden = kind == Box::Password;
    // A starting text that is too long is refused, not cut. By now `parts` is partly filled.
    if (request.Init.Length > static_cast<uint32_t>(field.Width)) {
      why.Add("INIT of ")
          .AddNumber(request.Init.Length)
          .Add(" characters does not fit the field of ");
      why.AddNumber(static_cast<uint32_t>(field.Width)).Add(": make the box wider");
      return false;
    }
  }
  parts.GaugeRow = pieceRow;

  ButtonRow& buttons = parts.Buttons;
  buttons.Column = frame.Column();
  buttons.Width = inner;
  buttons.Row = static_cast<uint8_t>(frame.Bottom - (buttons.Full ? 3 : 2));
  return true;
}

}  // namespace twdialog
