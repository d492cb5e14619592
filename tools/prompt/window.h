// prompt's window: one field under a hint, in a framed, shadowed window with
// its title, centred on the screen; twdialog's input box without buttons.
// The caller has powered the machine on (front_end::Start)
// and not yet run InitScreen; Ask runs from InitScreen to RestoreScreen,
// giving the screen beneath back as it was. Texts are code page 437, and fit
// as prompt's command line makes sure: a title of at most MaxTitle, a field
// of 1 to MaxWidth, a starting text no longer than the field.
#pragma once

#include <cstdint>

#include <textwin/text.h>
#include <tools/twdialog/message.h>

namespace prompt {

constexpr uint8_t DefaultWidth = 30;
constexpr uint8_t MaxWidth = 70;  // the field and its frame still fit 80 columns
constexpr uint8_t MaxTitle = 72;  // the frame's top, less its corners and margins

// Shown above the field.
extern const char Hint[];

// prompt's exit statuses.
constexpr int Entered = 0;
constexpr int Cancelled = 1;
constexpr int Refused = 2;  // a wrong command line, no terminal, an answer unwritten

struct Question {
  textwin::Text Title;  // on the frame; none when empty
  textwin::Text Text;   // in the field to start with
  uint8_t Width = DefaultWidth;
  uint8_t Mode = 0;  // the line editor's capitalisation mode
};

// Edits the text until Enter (Entered, `answer` the text trimmed of blanks
// at both ends, as the line editor gives it) or Esc (Cancelled, `answer`
// left alone). Refused, with `why`, if the box cannot be laid out.
int Ask(const Question& question, textwin::Text& answer, twdialog::Message& why);

}  // namespace prompt
