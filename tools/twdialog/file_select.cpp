// The file and folder selectors: a list of the folders and (for --fselect)
// a list of the files in the folder the path names, over the path's field.
// The lists follow the field: they show the folder up to its last
// separator and go to the first entry at or after the rest, as it is typed.
// Its keys are dialog's: the focus ring starts on the field and runs on to
// the buttons and the lists; Up and Down leave the field for the pieces
// around it. In a list, Up, Down, PgUp, PgDn, Home and End move, Space puts
// the entry in the field (and the focus there), and a character typed goes
// to the field. In the field, Space completes the name as far as the
// entries that start with it agree, with a separator after a folder that
// alone matches (the one the path uses). Enter answers the field's text as it stands.
#include <textwin/textwin.h>

#include "field.h"
#include "host.h"
#include "panes.h"
#include "runners.h"

namespace twdialog {

using namespace textwin;

namespace {

// A folder's entries listed at most, and their names' room: what fits
// TWDIALOG.COM's store beside a long command line.
constexpr uint16_t MostEntries = 512;
constexpr uint32_t NameRoom = 12 * 1024;
constexpr uint16_t PathRoom = 1024;
constexpr uint8_t Separator = '/';
constexpr char FoldersLabel[] = "Directories";
constexpr char FilesLabel[] = "Files";
constexpr uint8_t LabelRows = 1, FieldRows = 3;

struct Pane {
  uint16_t First = 0, Count = 0;  // the entries it lists, of Lists::Entries
  uint16_t Current = 0, Top = 0;  // within them
  uint8_t Column = 0, Width = 0;  // inside its frame
};

struct Lists {
  host::FolderEntry* Entries = nullptr;
  uint8_t* Names = nullptr;
  uint16_t Count = 0;
  uint8_t* Shown = nullptr;  // the folder part they were read for
  uint16_t ShownLength = 0;
  bool Read = false;
  Pane Panes[2];  // folders, files
  uint8_t PaneCount = 1;
  uint8_t Row = 0, Rows = 0;  // the lists' inside
  uint8_t FieldColumn = 0, FieldRow = 0, FieldWidth = 0;
  FocusRing Ring;
  uint8_t FieldStop = 1;
};

// The field's folder part: up to and with its last separator.
uint16_t FolderLength(const ScrollingField& field) {
  for (uint16_t i = field.Length; i > 0; --i) {
    if (host::IsPathSeparator(field.Chars[i - 1])) return i;
  }
  return 0;
}

int Compare(const Bytes& a, const Bytes& b) {
  const uint32_t n = a.Length < b.Length ? a.Length : b.Length;
  for (uint32_t i = 0; i < n; ++i) {
    if (a.Data[i] != b.Data[i]) return a.Data[i] < b.Data[i] ? -1 : 1;
  }
  return a.Length == b.Length ? 0 : a.Length < b.Length ? -1 : 1;
}

bool StartsWith(const Bytes& name, const uint8_t* prefix, uint16_t length) {
  if (name.Length < length) return false;
  for (uint16_t i = 0; i < length; ++i) {
    if (name.Data[i] != prefix[i]) return false;
  }
  return true;
}

// Folders first, each kind in byte order.
bool Before(const host::FolderEntry& a, const host::FolderEntry& b) {
  if (a.Folder != b.Folder) return a.Folder;
  return Compare(a.Name, b.Name) < 0;
}

void Sort(host::FolderEntry* entries, uint16_t count) {
  for (uint16_t i = 1; i < count; ++i) {
    const host::FolderEntry entry = entries[i];
    uint16_t at = i;
    for (; at > 0 && Before(entry, entries[at - 1]); --at)
      entries[at] = entries[at - 1];
    entries[at] = entry;
  }
}

// The lists read again when the field names another folder; the entries
// that are files left out of a folder selector. Each list then goes to
// the first entry at or after the name typed.
void Follow(Session& s, Lists& l) {
  const ScrollingField& field = s.Field;
  const uint16_t folder = FolderLength(field);
  bool same = l.Read && folder == l.ShownLength;
  for (uint16_t i = 0; same && i < folder; ++i)
    same = field.Chars[i] == l.Shown[i];
  if (!same) {
    for (uint16_t i = 0; i < folder; ++i)
      l.Shown[i] = field.Chars[i];
    l.ShownLength = folder;
    l.Read = true;
    Message ignored;  // a folder that cannot be read lists nothing
    if (!host::ReadFolder({l.Shown, folder}, l.Names, NameRoom, l.Entries, MostEntries, l.Count,
                          ignored)) {
      l.Count = 0;
    }
    uint16_t kept = 0;
    for (uint16_t i = 0; i < l.Count; ++i) {
      if (l.PaneCount == 2 || l.Entries[i].Folder) l.Entries[kept++] = l.Entries[i];
    }
    l.Count = kept;
    Sort(l.Entries, l.Count);
    uint16_t folders = 0;
    while (folders < l.Count && l.Entries[folders].Folder)
      ++folders;
    l.Panes[0].First = 0;
    l.Panes[0].Count = folders;
    l.Panes[1].First = folders;
    l.Panes[1].Count = static_cast<uint16_t>(l.Count - folders);
  }
  const Bytes name = {field.Chars + folder, static_cast<uint32_t>(field.Length - folder)};
  for (uint8_t p = 0; p < l.PaneCount; ++p) {
    Pane& pane = l.Panes[p];
    uint16_t at = 0;
    while (at + 1 < pane.Count && Compare(l.Entries[pane.First + at].Name, name) < 0)
      ++at;
    pane.Current = at;
    if (pane.Current < pane.Top || pane.Current >= pane.Top + l.Rows) pane.Top = pane.Current;
  }
}

void DrawPaneList(const Lists& l, const Pane& pane, bool focused) {
  for (uint8_t r = 0; r < l.Rows; ++r) {
    const uint8_t row = static_cast<uint8_t>(l.Row + r);
    const uint16_t index = static_cast<uint16_t>(pane.Top + r);
    PutBlanks(pane.Column, row, pane.Width, Look::Window);
    if (index >= pane.Count) continue;
    const Bytes& name = l.Entries[pane.First + index].Name;
    const uint32_t shown = name.Length < pane.Width ? name.Length : pane.Width;
    const Look look = index != pane.Current ? Look::Window
                      : focused             ? Look::Highlight
                                            : Look::Quiet;
    Put(pane.Column, row, name.Data, shown, look);
  }
}

void Draw(Session& s, const Lists& l) {
  BeginDrawing();
  s.Pieces.Text.Draw();
  l.Ring.Show(s.Pieces.Buttons);
  s.Pieces.Buttons.Draw();
  for (uint8_t p = 0; p < l.PaneCount; ++p) {
    const Pane& pane = l.Panes[p];
    const char* label = p == 0 ? FoldersLabel : FilesLabel;
    Put(pane.Column, static_cast<uint8_t>(l.Row - 2), reinterpret_cast<const uint8_t*>(label),
        CharCount(label), Look::Window);
    DrawPane(pane.Column, l.Row, pane.Width, l.Rows);
    DrawPaneList(l, pane, l.Ring.At == p);
  }
  const ScrollingField& field = s.Field;
  DrawPane(l.FieldColumn, l.FieldRow, l.FieldWidth, 1);
  const uint32_t end =
      field.Length < field.First + field.Width ? field.Length : field.First + field.Width;
  PutBlanks(l.FieldColumn, l.FieldRow, l.FieldWidth, Look::Window);
  Put(l.FieldColumn, l.FieldRow, field.Chars + field.First, end - field.First, Look::Window);
  if (l.Ring.At != l.FieldStop) {
    HideCursor();
    return;
  }
  MoveCursor(static_cast<uint8_t>(l.FieldColumn + field.CursorColumn()), l.FieldRow);
  ShowCursor();
}

// Space in the field: the name as long as its matches agree.
void Complete(Session& s, Lists& l) {
  ScrollingField& field = s.Field;
  const uint16_t folder = FolderLength(field);
  const uint8_t* typed = field.Chars + folder;
  const uint16_t length = static_cast<uint16_t>(field.Length - folder);
  const host::FolderEntry* first = nullptr;
  uint32_t agreed = 0, matches = 0;
  for (uint16_t i = 0; i < l.Count; ++i) {
    const host::FolderEntry& entry = l.Entries[i];
    if (!StartsWith(entry.Name, typed, length)) continue;
    if (matches++ == 0) {
      first = &entry;
      agreed = entry.Name.Length;
      continue;
    }
    uint32_t same = length;
    while (same < agreed && same < entry.Name.Length &&
           entry.Name.Data[same] == first->Name.Data[same])
      ++same;
    agreed = same;
  }
  if (matches == 0) return;
  field.Key(ExtendedKey, EndScan, 0);
  for (uint32_t i = length; i < agreed; ++i)
    field.Key(first->Name.Data[i], 0, 0);
  // After a folder, the separator the path already uses (DOS's backslash).
  const uint8_t separator = folder > 0 ? field.Chars[folder - 1] : Separator;
  if (matches == 1 && first->Folder) field.Key(separator, 0, 0);
}

// Space in a list: its entry after the folder part, and the focus on the field.
void Choose(Session& s, Lists& l, const Pane& pane) {
  if (pane.Count == 0) return;
  const Bytes& name = l.Entries[pane.First + pane.Current].Name;
  ScrollingField& field = s.Field;
  field.Key(ExtendedKey, EndScan, 0);
  while (field.Length > FolderLength(field))
    field.Key(BackspaceKey, 0, 0);
  for (uint32_t i = 0; i < name.Length; ++i)
    field.Key(name.Data[i], 0, 0);
  l.Ring.At = l.FieldStop;
}

void MoveIn(Pane& pane, uint8_t scan, uint8_t rows) {
  if (pane.Count == 0) return;
  const uint16_t last = static_cast<uint16_t>(pane.Count - 1);
  uint16_t at = pane.Current;
  if (scan == UpScan && at > 0) --at;
  if (scan == DownScan && at < last) ++at;
  if (scan == PageUpScan) at = at > rows ? static_cast<uint16_t>(at - rows) : 0;
  if (scan == PageDownScan) at = at + rows < last ? static_cast<uint16_t>(at + rows) : last;
  if (scan == HomeScan) at = 0;
  if (scan == EndScan) at = last;
  pane.Current = at;
  if (at < pane.Top) pane.Top = at;
  if (at >= pane.Top + rows) pane.Top = static_cast<uint16_t>(at - rows + 1);
}

bool SetUp(Session& s, Store& store, Lists& l, Message& why) {
  const Area& frame = s.Pieces.Frame;
  l.PaneCount = s.Ask.Kind == Box::FileSelect ? 2 : 1;
  l.Entries = store.TakeArray<host::FolderEntry>(MostEntries);
  l.Names = store.Take(NameRoom);
  l.Shown = store.Take(PathRoom);
  uint8_t* chars = store.Take(PathRoom);
  const uint8_t column = static_cast<uint8_t>(frame.Column() + 1);
  const uint8_t width = static_cast<uint8_t>(frame.Width() - 2);
  l.FieldColumn = column;
  l.FieldWidth = width;
  if (l.Entries == nullptr || l.Names == nullptr || l.Shown == nullptr || chars == nullptr ||
      !s.Field.Start(chars, PathRoom, s.Ask.Init, width)) {
    why.Add("twdialog: no room for a folder's entries");
    return false;
  }
  const uint8_t top = s.Pieces.GaugeRow;
  const uint8_t rows = s.Pieces.PieceRows;
  l.Row = static_cast<uint8_t>(top + LabelRows + 1);
  constexpr uint8_t AroundLists = LabelRows + 2 + FieldRows;
  l.Rows = static_cast<uint8_t>(rows > AroundLists ? rows - AroundLists : 1);
  l.FieldRow = static_cast<uint8_t>(top + rows - 2);
  // Side by side, each in its frame, the two taking the field's width.
  const uint8_t outer = static_cast<uint8_t>((width + 2) / l.PaneCount);
  for (uint8_t p = 0; p < l.PaneCount; ++p) {
    l.Panes[p].Column = static_cast<uint8_t>(column + p * outer);
    l.Panes[p].Width = static_cast<uint8_t>(p + 1 < l.PaneCount ? outer - 2 : width - p * outer);
  }
  l.Ring.Pieces = static_cast<uint8_t>(l.PaneCount + 1);
  l.FieldStop = l.PaneCount;
  l.Ring.At = l.FieldStop;
  return true;
}

}  // namespace

int RunFileSelect(Session& s, Store& store, Bytes& answer, Message& why) {
  Lists l;
  if (!SetUp(s, store, l, why)) return StatusEsc;
  ButtonRow& buttons = s.Pieces.Buttons;
  Follow(s, l);
  for (;;) {
    Draw(s, l);
    uint8_t ch = 0, scan = 0;
    if (!KeyWithin(s.Timeout, ch, scan)) return StatusEsc;
    const bool inField = l.Ring.At == l.FieldStop;
    const bool printable = ch > SpaceKey && ch != ExtendedKey;
    int status = -1;
    bool edited = false;  // the field may have changed: the lists follow
    if (l.Ring.Key(ch, scan, buttons, status)) {
    } else if (l.Ring.OnButton()) {
      if (scan == LeftScan || scan == RightScan) l.Ring.Step(scan == RightScan, buttons);
    } else if (inField && (scan == UpScan || scan == DownScan)) {
      l.Ring.Step(scan == DownScan, buttons);
    } else if (inField && ch == SpaceKey) {
      Complete(s, l);
      edited = true;
    } else if (inField) {
      s.Field.Key(ch, scan, 0);
      edited = true;
    } else if (ch == SpaceKey) {
      Choose(s, l, l.Panes[l.Ring.At]);
      edited = true;
    } else if (printable) {
      l.Ring.At = l.FieldStop;
      s.Field.Key(ExtendedKey, EndScan, 0);
      s.Field.Key(ch, 0, 0);
      edited = true;
    } else if (scan != 0) {
      MoveIn(l.Panes[l.Ring.At], scan, l.Rows);
    }
    if (status < 0) {
      if (edited) Follow(s, l);
      continue;
    }
    HideCursor();
    if (Answers(status)) {
      uint8_t* out = store.Take(s.Field.Length);
      if (out != nullptr) {
        for (uint16_t i = 0; i < s.Field.Length; ++i)
          out[i] = s.Field.Chars[i];
        answer = {out, s.Field.Length};
      }
    }
    return status;
  }
}

}  // namespace twdialog
