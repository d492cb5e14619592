// FORMSHOT.COM: the form example run as FORM.COM runs it, on DOS, with a
// dump of the screen written to SCREEN.DMP while the answers are shown (the
// layout of screen_shot.h), so that the screen the program really had can be
// drawn. Keys come typed ahead, as for FORM.COM. Exit code 0 when the form
// was completed, 1 when it was cancelled, 2 when the dump failed.
#include <platform/dos/files.h>
#include <textwin/pc/pc.h>
#include <textwin/textwin.h>

#include "../examples/form.h"

namespace {

constexpr uint16_t CellsInARow = textwin::ScreenColumns;

bool DumpScreen(const char* name) {
  textwin::dos::File file;
  if (!file.Create(name)) return false;

  const uint8_t mode = textwin::pc::ReadVideoMode();
  const uint8_t rows = textwin::pc::TextRows();
  const textwin::pc::CursorState cursor = textwin::pc::ReadCursor();
  const uint8_t header[] = {mode,          rows, cursor.Row, cursor.Column, cursor.StartLine,
                            cursor.EndLine};
  bool written = file.Write(header, sizeof header);
  const textwin::pc::Segment screen = mode == textwin::pc::MonoVideoMode
                                          ? textwin::pc::MonoVideoSegment
                                          : textwin::pc::ColourVideoSegment;
  for (uint8_t row = 1; row <= rows && written; ++row) {
    uint16_t cells[CellsInARow];
    textwin::pc::PeekWords(screen, textwin::CellOffset(1, row), cells, CellsInARow);
    written = file.Write(cells, sizeof cells);
  }
  return written;  // the file is closed as it goes out of scope
}

}  // namespace

int main() {
  textwin::InitScreen();
  form::Answers answers;
  const bool completed = form::EditAnswers(answers);
  form::ShowAnswers(answers, completed);
  const bool dumped = DumpScreen("SCREEN.DMP");
  form::WaitForKey();
  textwin::RestoreScreen();
  if (!dumped) return 2;
  return completed ? 0 : 1;
}
