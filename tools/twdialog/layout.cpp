#include "layout.h"

#include <textwin/textwin.h>

#include "box_table.h"

namespace twdialog {

using textwin::ScreenColumns;
using textwin::ScreenRows;

namespace {

constexpr uint8_t MinWidth = 12;  // a frame, margins and a short button
constexpr uint8_t ShadowColumns = 2;
constexpr uint8_t FieldExtra = 2;      // the field's brackets
constexpr uint8_t FieldMinWidth = 20;  // what a box sized to fit gives a field
constexpr uint8_t StreamRowsToFit = 3;
constexpr uint8_t ListMarkWidth = 4;  // "[*] "
constexpr uint8_t ListArrowsWidth = 2;
// An editbox given no size takes most of the screen, as dialog's does.
constexpr uint8_t EditSpareRows = 4;
constexpr uint8_t EditWidthFifths = 4;

uint32_t Larger(uint32_t a, uint32_t b) { return a > b ? a : b; }
uint32_t Smaller(uint32_t a, uint32_t b) { return a < b ? a : b; }

void SetButtons(const BoxRow& row, const Request& request, ButtonRow& buttons) {
  const bool yesNo = row.ButtonSet == Buttons::YesNo;
  const Bytes& yes = yesNo ? request.YesLabel : request.OkLabel;
  const Bytes& no = yesNo ? request.NoLabel : request.CancelLabel;
  buttons.Full = request.FullButtons;
  buttons.Count = 0;
  if (request.NoButtons || row.ButtonSet == Buttons::None) return;
  const bool dialog = request.DialogForm;
  const bool rename = row.ButtonSet == Buttons::OkRenameCancel;
  const bool exit = (row.TextFromFile && row.Answers == Answer::Nothing) || row.Extra == Tail::File;
  const char* ok = !yesNo ? (!dialog ? "Ok" : exit ? "EXIT" : "OK") : "Yes";
  auto add = [&](const Bytes& label, const char* otherwise, int status) {
    buttons.Labels[buttons.Count] = label.Length > 0 ? label : Literal(otherwise);
    buttons.Statuses[buttons.Count++] = status;
  };
  add(yes, ok, StatusOk);
  if (request.ExtraButton || rename) {
    add(request.ExtraLabel, rename ? "Rename" : "Extra", StatusExtra);
  }
  if (yesNo || ((row.ButtonSet == Buttons::OkCancel || rename) && !request.NoCancel)) {
    add(no, yesNo ? "No" : "Cancel", StatusCancel);
  }
  if (request.HelpButton) add(request.HelpLabel, "Help", StatusHelp);
  const uint8_t noButton = static_cast<uint8_t>(buttons.Count - (request.HelpButton ? 2 : 1));
  buttons.Focused = yesNo && request.DefaultNo ? noButton : 0;
}

// Rows the buttons take with the blank rows around them.
uint32_t ButtonRows(const ButtonRow& buttons) {
  if (buttons.Count == 0) return 0;
  // Framed buttons take a blank row above and three rows of their own; plain ones have a blank row
  // on both sides. The button row LayOut sets at its end, Bottom - 3 or Bottom - 2, must agree
  // with these counts.
  return buttons.Full ? 1 + 3 : 1 + 1 + 1;
}

void SetList(const BoxRow& row, const Request& request, ListView& list) {
  list.Ask = &request;
  list.MarkWidth = row.ListMarks == Marks::None ? 0 : ListMarkWidth;
  list.MarkOpen = row.ListMarks == Marks::Dots ? '(' : '[';
  list.MarkClose = row.ListMarks == Marks::Dots ? ')' : ']';
  // A tree shows its labels alone, each indented by its depth.
  list.Tree = row.ItemWords == TreeItemWords;
  const bool twoLists = row.Piece == Body::Lists;
  list.ShowTags = !request.NoTags && !list.Tree && !twoLists;
  list.ShowLabels = !request.NoItem || list.Tree || twoLists;
  for (uint16_t i = 0; i < request.ItemCount; ++i) {
    const Item& item = request.Items[i];
    const uint32_t label = item.Label.Length + (list.Tree ? item.Depth * TreeIndent : 0u);
    list.TagWidth = static_cast<uint8_t>(Smaller(Larger(list.TagWidth, item.Tag.Length), 255));
    list.LabelWidth = static_cast<uint8_t>(Smaller(Larger(list.LabelWidth, label), 255));
    // As whiptail: a list that answers with its current item starts on the
    // default item; the others on their first.
    if (row.Answers == Answer::Current && request.HasDefaultItem &&
        SameBytes(item.Tag, request.DefaultItem)) {
      list.Current = i;
    }
  }
}

// The pieces runners draw themselves: a calendar's fields and month, the
// clock's three fields, the file lists (their label row, four rows at
// least, their frame) over the path's framed field.
constexpr uint8_t CalendarWidth = 34, CalendarRows = 13;
constexpr uint8_t ClockWidth = 14, ClockRows = 3;
constexpr uint8_t FilesWidth = 40, FilesRows = 10, FilesRowsToFit = 16;

void SetBlock(Body piece, const Request& request, Parts& parts) {
  if (piece == Body::Calendar) {
    parts.BlockWidth = CalendarWidth, parts.BlockRows = CalendarRows;
  } else if (piece == Body::Clock) {
    parts.BlockWidth = ClockWidth, parts.BlockRows = ClockRows;
  } else if (piece == Body::Files) {
    parts.BlockWidth = FilesWidth;
    parts.BlockRows = request.Height == 0 ? FilesRowsToFit : FilesRows;
  }
}

void SetPieces(const BoxRow& row, const Request& request, Parts& parts) {
  SetBlock(row.Piece, request, parts);
  parts.HasList = row.Piece == Body::List || row.Piece == Body::Lists;
  parts.TwoLists = row.Piece == Body::Lists;
  parts.HasField = row.Piece == Body::Field;
  parts.HasEdit = row.Piece == Body::Edit;
  // A range's bar takes a gauge's row.
  parts.HasGauge = row.Piece == Body::Gauge || row.Piece == Body::Range;
  parts.HasSteps = row.Piece == Body::Mixed;
  parts.HasStream = row.Piece == Body::Stream;
  parts.HasForm = row.Piece == Body::Form;
  SetButtons(row, request, parts.Buttons);
  if (parts.HasList || parts.HasSteps) SetList(row, request, parts.List);  // the widest tag
}

// Two lists take a list's width twice, each with its marks' column.
uint32_t ListWidth(const Parts& parts) {
  if (parts.TwoLists) return 2 * (parts.List.Width() + 1) + ListArrowsWidth;
  return parts.HasList ? parts.List.Width() + ListArrowsWidth : 0;
}

// The box's columns: as asked, or what its pieces need; never wider than the
// screen, nor too narrow for its buttons.
uint32_t BoxWidth(const Request& request, const Parts& parts, bool escapes) {
  uint32_t width = request.Width;
  if (width == 0 && parts.HasEdit) width = ScreenColumns * EditWidthFifths / 5;
  if (width == 0) {
    uint32_t inside = Larger(WidestLine(request.Text, escapes), ListWidth(parts));
    inside = Larger(inside, parts.Buttons.WidthNeeded());
    inside = Larger(inside, request.Title.Length + 4);
    if (parts.HasField) {
      const uint32_t field =
          request.FieldWidth > 0 ? request.FieldWidth : Larger(request.Init.Length, FieldMinWidth);
      inside = Larger(inside, field + FieldExtra);
    }
    if (parts.HasGauge || parts.HasStream) inside = Larger(inside, FieldMinWidth);
    if (parts.HasSteps) inside = Larger(inside, parts.List.TagWidth + StepStateWidth);
    if (parts.HasForm) inside = Larger(inside, FormColumns(request));
    width = Smaller(inside + 4, ScreenColumns - ShadowColumns);
  }
  width = Larger(Smaller(width, ScreenColumns), Larger(MinWidth, parts.Buttons.WidthNeeded() + 4));
  width = Larger(width, parts.BlockWidth + 4u);
  return Smaller(width, ScreenColumns);
}

// The list's columns cut to the box: labels first, then tags.
void FitListColumns(ListView& list, uint32_t listWidth, uint8_t inner) {
  if (listWidth <= inner) return;
  uint32_t over = listWidth - inner;
  const uint32_t fromLabel =
      list.ShowLabels ? Smaller(over, list.LabelWidth > 1 ? list.LabelWidth - 1 : 0) : 0;
  list.LabelWidth = static_cast<uint8_t>(list.LabelWidth - fromLabel);
  over -= fromLabel;
  list.TagWidth = static_cast<uint8_t>(list.TagWidth -
                                       Smaller(over, list.TagWidth > 1 ? list.TagWidth - 1 : 0));
}

// The box's rows, from the bottom: the buttons, the piece above them, the
// text on top (under a blank row where the box leaves one).
struct RowPlan {
  uint32_t Height = 0;
  uint32_t Lines = 0;  // the text's, wrapped to the box
  uint32_t Lead = 0, TextRows = 0, TextGap = 0, PieceRows = 0;
};

// A box cut to the screen keeps its text and shrinks its list, down to a
// row; only then does the text scroll.
RowPlan PlanRows(const BoxRow& box, const Request& request, const Parts& parts, uint8_t inner,
                 uint32_t screenRows) {
  RowPlan plan;
  const uint32_t buttonRows = ButtonRows(parts.Buttons);
  plan.Lead = box.BlankFirstRow ? 1 : 0;
  plan.PieceRows = parts.HasField || parts.HasGauge ? 1 : parts.BlockRows;
  // A mixed gauge's steps, a blank row and its bar.
  if (parts.HasSteps) plan.PieceRows = request.ItemCount > 0 ? request.ItemCount + 2u : 1u;
  // A stream's lines: what the box's height leaves, or a few in a box sized to fit.
  if (parts.HasStream) plan.PieceRows = request.Height > 0 ? screenRows : StreamRowsToFit;
  if (parts.HasList) {
    plan.PieceRows = request.ListHeight > 0 ? request.ListHeight : request.ItemCount;
    plan.PieceRows = Larger(Smaller(plan.PieceRows, request.ItemCount), 1);
  }
  if (parts.HasForm) {
    plan.PieceRows = Larger(request.ListHeight > 0 ? request.ListHeight : FormRows(request), 1);
  }
  if (parts.HasEdit) {
    // The file's lines fill the room between a blank row under the frame
    // and the buttons' rows; they are the editor's, not wrapped.
    const uint32_t frame = 2 + plan.Lead + buttonRows;
    const uint32_t height = request.Height > 0 ? request.Height : screenRows - EditSpareRows;
    plan.Height = Smaller(Larger(height, frame + 1), screenRows);
    plan.TextRows = plan.Height - frame;
    return plan;
  }
  plan.Lines = WrapText(request.Text, inner, !box.TextFromFile, nullptr, 0);
  const uint32_t textLine = plan.Lines > 0 ? 1 : 0;
  const uint32_t pieceLine = parts.BlockRows > 0 ? parts.BlockRows : plan.PieceRows > 0 ? 1 : 0;
  plan.TextGap = plan.PieceRows > 0 && plan.Lines > 0 ? 1 : 0;
  const uint32_t frame = 2 + plan.Lead + buttonRows;
  uint32_t height = request.Height;
  if (height == 0) height = frame + plan.Lines + plan.TextGap + plan.PieceRows;
  // Grown to hold the piece and a line of text, and cut to the screen.
  const uint32_t least = frame + textLine + plan.TextGap + pieceLine;
  plan.Height = Smaller(Larger(height, least), screenRows);
  const uint32_t room = plan.Height > frame ? plan.Height - frame : 0;
  if (plan.PieceRows == 0) {
    plan.TextRows = room;
    return plan;
  }
  const uint32_t besidePiece =
      room > plan.TextGap + pieceLine ? room - plan.TextGap - pieceLine : 0;
  plan.TextRows = Smaller(plan.Lines, besidePiece);  // the piece follows the text
  const uint32_t left =
      room > plan.TextRows + plan.TextGap ? room - plan.TextRows - plan.TextGap : 0;
  plan.PieceRows = Larger(Smaller(plan.PieceRows, left), 1);
  // File lists take what room the box has.
  if (box.Piece == Body::Files) plan.PieceRows = Larger(plan.PieceRows, left);
  return plan;
}

// Centred below the backtitle's row, or at the top left.
Area PlaceFrame(const Request& request, uint32_t width, uint32_t height, uint8_t firstRow,
                uint32_t screenRows) {
  const uint32_t left = request.TopLeft ? 1 : (ScreenColumns - width) / 2 + 1;
  const uint32_t top = request.TopLeft ? firstRow : firstRow + (screenRows - height) / 2;
  return {static_cast<uint8_t>(left), static_cast<uint8_t>(top),
          static_cast<uint8_t>(left + width - 1), static_cast<uint8_t>(top + height - 1)};
}

// The text, wrapped again without its last column if it scrolls.
bool PlaceText(const Request& request, const RowPlan& plan, bool escapes, Store& store,
               Parts& parts, Message& why) {
  TextView& text = parts.Text;
  const Area& frame = parts.Frame;
  text.Column = frame.Column();
  text.Row = static_cast<uint8_t>(frame.Row() + plan.Lead);
  text.Width = frame.Width();
  text.Rows = static_cast<uint8_t>(plan.TextRows);
  text.Arrows = request.ScrollText || plan.Lines > plan.TextRows;
  uint32_t lines = plan.Lines;
  if (parts.HasEdit) return true;
  if (text.Arrows)
    lines = WrapText(request.Text, static_cast<uint8_t>(text.Width - 1), escapes, nullptr, 0);
  Line* wrapped = store.TakeArray<Line>(lines > 0 ? lines : 1);
  if (wrapped == nullptr) {
    why.Add("no room for a text of ").AddNumber(lines).Add(" lines");
    return false;
  }
  Rewrap(text, request.Text, escapes, wrapped, lines);
  return true;
}

void PlaceList(uint32_t rows, uint8_t row, const Area& frame, ListView& list) {
  const uint8_t inner = frame.Width();
  list.Rows = static_cast<uint8_t>(rows);
  list.Row = row;
  list.Column = static_cast<uint8_t>(frame.Column() +
                                     (inner - Smaller(list.Width() + ListArrowsWidth, inner)) / 2);
  list.Show(list.Current);
}

bool PlaceField(const BoxRow& box, const Request& request, uint8_t row, const Area& frame,
                FieldView& field, Message& why) {
  field.Column = frame.Column();
  field.Row = row;
  field.Width = static_cast<int16_t>(frame.Width() - FieldExtra);
  if (request.FieldWidth > 0 && request.FieldWidth < field.Width) field.Width = request.FieldWidth;
  field.Hidden = box.Hidden;
  if (field.Width < 1) field.Width = 1;
  const uint32_t room = request.FieldRoom > 0 ? request.FieldRoom : FieldCapacity;
  if (request.Init.Length <= room) return true;
  why.Add("INIT of ").AddNumber(request.Init.Length).Add(" characters is longer than the ");
  why.AddNumber(room).Add(" a field holds");
  return false;
}

void PlaceButtons(const Area& frame, ButtonRow& buttons) {
  buttons.Column = frame.Column();
  buttons.Width = frame.Width();
  buttons.Row = static_cast<uint8_t>(frame.Bottom - (buttons.Full ? 3 : 2));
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
  const BoxRow& row = RowOf(request.Kind);
  const bool escapes = !row.TextFromFile;
  SetPieces(row, request, parts);

  // The screen's room: below the backtitle, the shadow kept on the screen
  // unless the box takes every column or row.
  const uint8_t firstRow = request.Backtitle.Length > 0 ? 2 : 1;
  const uint32_t screenRows = ScreenRows - firstRow + 1;

  const uint32_t width = BoxWidth(request, parts, escapes);
  const uint8_t inner = static_cast<uint8_t>(width - 4);
  if (parts.HasList) FitListColumns(parts.List, ListWidth(parts), inner);
  const RowPlan plan = PlanRows(row, request, parts, inner, screenRows);
  parts.Frame = PlaceFrame(request, width, plan.Height, firstRow, screenRows);
  if (!PlaceText(request, plan, escapes, store, parts, why)) return false;

  const uint8_t pieceRow = static_cast<uint8_t>(parts.Text.Row + plan.TextRows + plan.TextGap);
  if (parts.HasList) PlaceList(plan.PieceRows, pieceRow, parts.Frame, parts.List);
  if (parts.HasField && !PlaceField(row, request, pieceRow, parts.Frame, parts.Field, why)) {
    return false;
  }
  parts.GaugeRow = pieceRow;
  parts.PieceRows = static_cast<uint8_t>(plan.PieceRows);
  PlaceButtons(parts.Frame, parts.Buttons);
  return true;
}

}  // namespace twdialog
