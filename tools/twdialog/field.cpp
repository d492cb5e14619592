#include "field.h"

#include <textwin/textwin.h>

namespace twdialog {

using namespace textwin;

namespace {

uint8_t Capitalised(uint8_t ch) {
  return ch >= 'a' && ch <= 'z' ? static_cast<uint8_t>(ch - ('a' - 'A')) : ch;
}

bool IsWordChar(uint8_t ch) { return ch > Blank; }

}  // namespace

bool ScrollingField::Start(uint8_t* room, uint16_t capacity, const Bytes& init, uint16_t width) {
  Chars = room;
  Capacity = room == nullptr ? 0 : capacity;
  Width = width < 1 ? 1 : width;
  Length = First = Pos = 0;
  Full = false;
  if (init.Length > Capacity) return false;
  for (uint32_t i = 0; i < init.Length; ++i)
    Chars[i] = init.Data[i];
  Length = Pos = static_cast<uint16_t>(init.Length);
  Follow();
  return true;
}

void ScrollingField::Insert(uint8_t ch) {
  if (Length >= Capacity) {
    StartTone(BeepHertz);
    ClockDelay(BeepMs);
    StopTone();
    Full = true;
    return;
  }
  for (uint16_t i = Length; i > Pos; --i)
    Chars[i] = Chars[i - 1];
  Chars[Pos++] = ch;
  ++Length;
  Full = false;
}

void ScrollingField::Remove(uint16_t at) {
  for (uint16_t i = at; i + 1 < Length; ++i)
    Chars[i] = Chars[i + 1];
  --Length;
  Full = false;
}

void ScrollingField::Key(uint8_t ch, uint8_t scan, uint8_t mode) {
  if (ch == ExtendedKey) {
    switch (scan) {
      case HomeScan:
        Pos = 0;
        break;
      case EndScan:
        Pos = Length;
        break;
      case LeftScan:
        if (Pos > 0) --Pos;
        break;
      case RightScan:
        if (Pos < Length) ++Pos;
        break;
      case DeleteScan:
        if (Pos < Length) Remove(Pos);
        break;
      case CtrlLeftScan:
        // Back to the first character of the word the cursor is in or
        // after, as the line editor goes.
        if (Pos > 0) --Pos;
        while (Pos > 0 && Chars[Pos] == Blank)
          --Pos;
        while (Pos > 0 && IsWordChar(Chars[Pos]))
          --Pos;
        while (Pos < Length && Chars[Pos] == Blank)
          ++Pos;
        break;
      case CtrlRightScan:
        while (Pos < Length && IsWordChar(Chars[Pos]))
          ++Pos;
        while (Pos < Length && Chars[Pos] == Blank)
          ++Pos;
        break;
      default:
        break;
    }
  } else if (ch >= SpaceKey) {
    const bool wordStart = Pos == 0 || Chars[Pos - 1] == Blank;
    if ((mode == CapitaliseWords && wordStart) || mode == CapitaliseAll) ch = Capitalised(ch);
    Insert(ch);
  } else if (ch == BackspaceKey) {
    if (Pos > 0) Remove(--Pos);
  } else if (ch == CtrlYKey) {
    Length = Pos = 0;
    Full = false;
  }
  Follow();
}

void ScrollingField::Follow() {
  // A line that fits shows whole, the cursor after it on the closing
  // bracket if need be, as in the line editor's field.
  if (Length <= Width) {
    First = 0;
    return;
  }
  // The field stays full while text hides on its left; the cursor's cell
  // after the end counts as one of the line's.
  if (First > 0 && Length - First < Width - 1) First = Length >= Width ? Length - Width + 1 : 0;
  if (Pos < First) First = Pos;
  if (Pos >= First + Width) First = static_cast<uint16_t>(Pos - Width + 1);
}

}  // namespace twdialog
