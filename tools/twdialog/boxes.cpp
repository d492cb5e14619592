/*
 * Runs one box from its request to an exit status, and builds a checklist's answer. RunBox lays
 * the box out first, because the later steps read the Parts that LayOut fills; it then settles the
 * list's marks and the field, opens the window and hands the Session to the table row's Run, which
 * gives the status and the answer. The field's characters and the checked tags are taken from the
 * Store, so it must outlast them.
 */
#include "boxes.h"

#include <textwin/textwin.h>

#include "dialog_answer.h"
#include "host.h"
#include "runners.h"

namespace twdialog {

using namespace textwin;

namespace {

constexpr uint8_t Quote = '"';

// A list of dots has one choice: the last item marked on, as whiptail takes it.
void KeepLastChoice(const Request& request) {
  bool seen = false;
  // Walks from the end, so the first mark met is the one to keep: with items 1 and 3 on, 3 stays
  // and 1 is cleared.
  for (uint16_t i = request.ItemCount; i-- > 0;) {
    if (request.Items[i].On && seen) request.Items[i].On = false;
    if (request.Items[i].On) seen = true;
  }
}

}  // namespace

int ShowText(Session& s, Store&, Bytes&, Message&) {
  s.Pieces.Text.Draw();
  host::Present();
  return StatusOk;
}

Bytes CheckedTags(const Request& request, Store& store) {
  uint32_t length = 0;
  for (uint16_t i = 0; i < request.ItemCount; ++i) {
    // Three more bytes cover the two quotes and a blank: tags a and b take 8 bytes and fill 7,
    // since no blank precedes the first.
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
  const BoxRow& row = RowOf(request.Kind);
  Session s{request, row, {}, false, {}};
  if (!LayOut(request, store, s.Pieces, why)) return StatusEsc;
  Parts& p = s.Pieces;
  if (row.ListMarks == Marks::Dots && request.DialogForm) {
    KeepFirstChoice(request);
  } else if (row.ListMarks == Marks::Dots) {
    KeepLastChoice(request);
  }
  if (p.HasField) {
    const uint16_t room = request.FieldRoom > 0 ? request.FieldRoom : FieldCapacity;
    uint8_t* chars = store.Take(room);
    // Checked before OpenWindow, so a failure here leaves no window to close.
    if (chars == nullptr ||
        !s.Field.Start(chars, room, request.Init, static_cast<uint16_t>(p.Field.Width))) {
      why.Add("no room for the field's ").AddNumber(room).Add(" characters");
      return StatusEsc;
    }
  }
  s.BodyFocus = p.HasField || (p.HasList && !request.DialogForm);

  DrawBacktitle(request.Backtitle);
  const Area& f = p.Frame;
  OpenWindow(f.Left, f.Top, f.Right, f.Bottom, ColourScheme[WindowTextSlot],
             ColourScheme[WindowBackgroundSlot]);
  BeginDrawing();
  DrawTitle(f, request.Title, request.HasTitle);
  s.Timeout.Begin(request.TimeoutSeconds);
  const int status = row.Run(s, store, answer, why);
  EndDrawing(f);
  if (!row.StaysOpen) CloseWindow();
  return status;
}

}  // namespace twdialog
