#include "edit_text.h"

#include <textwin/textwin.h>

namespace twdialog {

using namespace textwin;

namespace {

int16_t Length(const Text& text) { return text.Length(); }

}  // namespace

bool EditText::Start(uint8_t* room, uint32_t capacity, const Bytes& text, Message& why) {
  uint32_t length = text.Length;
  if (length > 0 && text.Data[length - 1] == LineBreak) --length;  // the last line's end
  if (!LinesFit("the text", text, why)) return false;
  Count = 1;
  for (uint32_t i = 0; i < length; ++i) {
    if (text.Data[i] == LineBreak) ++Count;
  }
  if (room == nullptr || length >= capacity) {
    why.Add("no room to edit a text of ").AddNumber(length).Add(" bytes");
    return false;
  }
  Room = room;
  Capacity = capacity;
  Above = 0;
  Index = 0;
  Pos = 1;
  Line.Clear();
  uint32_t first = 0;
  while (first < length && text.Data[first] != LineBreak)
    Line.Append(text.Data[first++]);
  Below = length - first;
  for (uint32_t i = 0; i < Below; ++i)
    Room[Capacity - Below + i] = text.Data[first + i];
  return true;
}

Bytes EditText::LineAt(uint32_t index) const {
  if (index == Index || index >= Count) return {};
  uint32_t start = 0, end = 0;
  if (index < Index) {
    // Back from the gap: line Index - 1 ends just before the last LineBreak.
    end = Above - 1;
    for (uint32_t at = Index - 1; at > index; --at) {
      end = end - 1;
      while (Room[end] != LineBreak)
        --end;
    }
    start = end;
    while (start > 0 && Room[start - 1] != LineBreak)
      --start;
  } else {
    start = Capacity - Below + 1;
    for (uint32_t at = Index + 1; at < index; ++at) {
      while (Room[start] != LineBreak)
        ++start;
      ++start;
    }
    end = start;
    while (end < Capacity && Room[end] != LineBreak)
      ++end;
  }
  return {Room + start, end - start};
}

Bytes EditText::Close() {
  uint32_t n = Above;
  for (uint16_t i = 1; i <= Line.Length(); ++i)
    Room[n++] = Line[static_cast<uint8_t>(i)];
  for (uint32_t i = Capacity - Below; i < Capacity; ++i)
    Room[n++] = Room[i];
  Room[n++] = LineBreak;
  return {Room, n};
}

void EditText::Refuse() {
  StartTone(BeepHertz);
  ClockDelay(BeepMs);
  StopTone();
  Full = true;
}

void EditText::Insert(uint8_t ch) {
  if (Free() == 0 || Line.Length() == EditLineMost) return Refuse();
  Line.Insert(static_cast<uint8_t>(Pos), ch);
  ++Pos;
}

// Enter: the part before the cursor becomes a line above.
bool EditText::Split() {
  if (Free() == 0) {
    Refuse();
    return true;
  }
  for (int16_t i = 1; i < Pos; ++i)
    Room[Above++] = Line[static_cast<uint8_t>(i)];
  Room[Above++] = LineBreak;
  Line.Delete(1, static_cast<uint8_t>(Pos - 1));
  Pos = 1;
  ++Index;
  ++Count;
  return true;
}

bool EditText::JoinPrevious() {
  const Bytes previous = LineAt(Index - 1);
  if (previous.Length + Line.Length() > EditLineMost) {
    Refuse();
    return true;
  }
  for (uint32_t i = 0; i < previous.Length; ++i)
    Line.Insert(static_cast<uint8_t>(i + 1), previous.Data[i]);
  Above -= previous.Length + 1;
  Pos = static_cast<int16_t>(previous.Length + 1);
  --Index;
  --Count;
  return true;
}

bool EditText::JoinNext() {
  const Bytes next = LineAt(Index + 1);
  if (next.Length + Line.Length() > EditLineMost) {
    Refuse();
    return true;
  }
  for (uint32_t i = 0; i < next.Length; ++i)
    Line.Append(next.Data[i]);
  Below -= next.Length + 1;
  --Count;
  return true;
}

// The line below takes the cursor; this one goes above the gap. The line
// is read before it is written over, as the gap may be empty.
void EditText::Down() {
  const Bytes next = LineAt(Index + 1);
  Text taken;
  for (uint32_t i = 0; i < next.Length; ++i)
    taken.Append(next.Data[i]);
  Below -= next.Length + 1;
  for (uint16_t i = 1; i <= Line.Length(); ++i)
    Room[Above++] = Line[static_cast<uint8_t>(i)];
  Room[Above++] = LineBreak;
  Line = taken;
  ++Index;
}

void EditText::Up() {
  const Bytes previous = LineAt(Index - 1);
  Text taken;
  for (uint32_t i = 0; i < previous.Length; ++i)
    taken.Append(previous.Data[i]);
  Above -= previous.Length + 1;
  Below += Line.Length() + 1u;
  uint32_t at = Capacity - Below;
  Room[at++] = LineBreak;
  for (uint16_t i = 1; i <= Line.Length(); ++i)
    Room[at++] = Line[static_cast<uint8_t>(i)];
  Line = taken;
  --Index;
}

// To another line, the insertion point kept where it was wanted.
void EditText::GoTo(uint32_t index) {
  if (index >= Count) index = Count - 1;
  if (index == Index) return;
  if (Wanted == 0) Wanted = Pos;
  while (Index < index)
    Down();
  while (Index > index)
    Up();
  Pos = Wanted <= Length(Line) ? Wanted : static_cast<int16_t>(Length(Line) + 1);
}

bool EditText::Key(uint8_t ch, uint8_t scan, uint8_t page, bool literal) {
  const int16_t wanted = Wanted;
  Wanted = 0;
  Full = false;
  if (literal) {
    Insert(ch);
    return true;
  }
  if (ch == ExtendedKey) {
    Wanted = wanted;
    switch (scan) {
      case UpScan:
        GoTo(Index > 0 ? Index - 1 : 0);
        return true;
      case DownScan:
        GoTo(Index + 1);
        return true;
      // As dialog's: the text is cut into pages of `page` lines from the
      // top, and PgUp and PgDn go to the first line of the page before or
      // after the cursor's (PgUp to its own page's when not on its first).
      case PageUpScan:
        GoTo(Index > 0 ? (Index - 1) / page * page : 0);
        return true;
      case PageDownScan:
        GoTo((Index / page + 1) * page);
        return true;
      default:
        break;
    }
    Wanted = 0;
    if (scan == DeleteScan && Pos > Length(Line)) return Index + 1 < Count && JoinNext();
    int16_t length = Length(Line);
    EditExtendedKey(scan, EditLineMost, Pos, length, Line);
    return scan == HomeScan || scan == EndScan || scan == LeftScan || scan == RightScan ||
           scan == DeleteScan || scan == CtrlLeftScan || scan == CtrlRightScan;
  }
  if (ch == EnterKey) return Split();
  if (ch == BackspaceKey && Pos == 1) return Index > 0 && JoinPrevious();
  if (ch < SpaceKey && ch != BackspaceKey && ch != CtrlYKey) return false;
  // The line editor refuses, and beeps at, a character the room cannot take.
  const uint32_t room = Line.Length() + Free();
  const int16_t most = static_cast<int16_t>(room < EditLineMost ? room : EditLineMost);
  int16_t length = Length(Line);
  const int16_t before = length;
  EditCharKey(ch, most, Pos, length, Line);
  Full = ch >= SpaceKey && length == before;
  return true;
}

}  // namespace twdialog
