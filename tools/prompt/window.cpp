/*
 * Puts prompt's question into a twdialog input-box request without buttons, lets ShowBox run it,
 * and turns the outcome into prompt's exit statuses. The answer is written only when the box ends
 * with StatusOk.
 */
#include "window.h"

#include <textwin/input/line_editor.h>
#include <tools/twdialog/layout.h>
#include <tools/twdialog/show.h>

namespace prompt {

namespace {

// Room for the hint's wrapped line and a copy of the answer.
constexpr uint32_t StoreSize = 1024;

twdialog::Bytes BytesOf(const textwin::Text& text) { return {text.Bytes(), text.Length()}; }

}  // namespace

const char Hint[] = "Enter accepts, Esc cancels.";

int Ask(const Question& question, textwin::Text& answer, twdialog::Message& why) {
  twdialog::Request request;
  request.Kind = twdialog::Box::Input;
  request.Text = twdialog::Literal(Hint);
  request.Title = BytesOf(question.Title);
  request.Init = BytesOf(question.Text);
  request.FieldWidth = question.Width;
  request.FieldRoom = question.Width;  // prompt's field holds what it shows
  request.Capitalise = question.Mode;
  request.NoButtons = true;

  uint8_t room[StoreSize];
  twdialog::Store store;
  store.Reset(room, sizeof room);
  twdialog::Bytes typed;
  const int status = twdialog::ShowBox(request, store, typed, why, false);
  // Tested before the status: a runner reports failure as StatusEsc with why set, which would
  // otherwise pass for Cancelled.
  if (!why.Empty()) return Refused;
  if (status != twdialog::StatusOk) return Cancelled;
  answer.Clear();
  // Copied out here because room, the store's memory, ends with this call.
  for (uint32_t i = 0; i < typed.Length; ++i)
    answer.Append(typed.Data[i]);
  textwin::TrimSpaces(answer);
  return Entered;
}

}  // namespace prompt
