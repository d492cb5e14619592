// The answers of dialog's form: what a box gives for each button, in
// dialog's words. OK and Extra give the box's answer (the field's text, the
// item's tag, the ticked tags as `a "b c"`, quoted only where a shell would
// need it); Help gives a field's text, or "HELP " and the current item's tag
// (its help text with --item-help), followed by the ticked tags with
// --help-status; Cancel and Esc give nothing.
#pragma once

#include "dialog_form.h"
#include "runners.h"

namespace twdialog {

Bytes DialogAnswer(Session& session, int status, Store& store);

// Sets the request's fields for dialog's form from the settings and the
// widget's item help texts; false with `error` when a label or help text
// cannot be shown.
bool ApplyDialog(const DialogSettings& settings, const DialogWidget& widget, Store& store,
                 Request& request, Message& error);

// A list of dots in dialog's form starts on its first item marked on.
void KeepFirstChoice(const Request& request);

}  // namespace twdialog
