// A small form on the toolkit: a window with three labelled fields, one in
// each capitalisation mode. Enter moves on to the next field and, on the last,
// completes the form; Esc cancels it. The answers are then shown in a second
// window. It runs on any machine the toolkit runs on.
#pragma once

#include <textwin/text.h>

namespace form {

struct Answers {
  textwin::Text Name;     // capitalised word by word
  textwin::Text Code;     // capitalised throughout
  textwin::Text Comment;  // as typed
};

// Opens the form's window over the screen and edits `answers` in place;
// false when the user cancelled with Esc. The caller closes the window.
bool EditAnswers(Answers& answers);

// Opens a window that shows the answers, or that the form was cancelled; the
// caller closes it.
void ShowAnswers(const Answers& answers, bool completed);

// Waits for any key, an extended one included.
void WaitForKey();

}  // namespace form
