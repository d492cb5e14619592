/*
 * Runs a form from one table, Fields, which fixes the order, labels and widths. EditAnswers draws
 * every field and then edits them in turn, the last key deciding the result. ShowAnswers walks the
 * same table, so a new entry appears in both windows.
 */
#include "form.h"

#include <textwin/textwin.h>

namespace form {

using namespace textwin;

namespace {

struct Field {
  const char* label;
  // A pointer to member, so the constant table serves whichever Answers object is passed in.
  Text Answers::*answer;
  uint8_t mode;
  int16_t width;
};

constexpr Field Fields[] = {
    {"Name", &Answers::Name, CapitaliseWords, 30},
    {"Code", &Answers::Code, CapitaliseAll, 6},
    {"Comment", &Answers::Comment, 0, 30},
};
constexpr uint8_t LabelWidth = 9;

// The form window and its text area's geometry.
constexpr uint8_t Left = 14, Top = 6, Right = 66, Bottom = 15;
constexpr uint8_t FirstFieldRow = 3;

// The field as the editor will show it, so that every field is in view
// before the first one is edited.
void DrawField(uint8_t row, const Field& field, const Text& answer) {
  WriteAt(LabelWidth + 1, row, "[");
  // Text counts from 1; "AB" in a width of 6 is followed by four blanks.
  for (int16_t i = 1; i <= field.width; ++i)
    WriteChar(i <= answer.Length() ? answer[i] : Blank);
  WriteChar(']');
}

uint8_t WindowText() { return ColourScheme[WindowTextSlot]; }
uint8_t WindowBackground() { return ColourScheme[WindowBackgroundSlot]; }

}  // namespace

bool EditAnswers(Answers& answers) {
  OpenWindow(Left, Top, Right, Bottom, WindowText(), WindowBackground());
  WriteAt(1, 1, "Enter moves on, Esc cancels.");
  uint8_t row = FirstFieldRow;
  for (const Field& field : Fields) {
    WriteAt(1, row, field.label);
    DrawField(row, field, answers.*field.answer);
    row += 2;
  }
  uint8_t key = EnterKey;
  row = FirstFieldRow;
  for (const Field& field : Fields) {
    EditLine(LabelWidth + 1, row, answers.*field.answer, field.width, field.mode, key);
    // Leaves the loop with key still EscKey, which makes the result false; earlier fields keep
    // their edits.
    if (key == EscKey) break;
    row += 2;
  }
  return key == EnterKey;
}

void ShowAnswers(const Answers& answers, bool completed) {
  OpenWindow(Left + 20, Top + 8, Right + 12, Bottom + 8, ColourScheme[6], ColourScheme[7]);
  if (!completed) {
    WriteAt(1, 1, "The form was cancelled.");
  } else {
    WriteAt(1, 1, "You entered:");
    uint8_t row = FirstFieldRow;
    for (const Field& field : Fields) {
      WriteAt(1, row, field.label);
      WriteAt(LabelWidth + 1, row, answers.*field.answer);
      row += 2;
    }
  }
  // The text area's last row: 15 - 6 - 1 = 8, just below the third answer on row 7.
  WriteAt(1, Bottom - Top - 1, "Press any key.");
}

void WaitForKey() {
  // An extended key takes two reads; its second half would otherwise reach the next reader.
  if (ReadKey() == ExtendedKey) ReadKey();
}

}  // namespace form
