// twdialog's machine layer on DOS: texts are code page 437 already, files
// and standard input are read through DOS handles, folders through DOS's
// find first and find next, and the screen is the PC's own, so nothing
// needs presenting.
#include <platform/dos/files.h>

#include "edit_text.h"
#include "host.h"

namespace twdialog::host {

namespace dos = textwin::dos;

namespace {

constexpr uint8_t Tab = 0x09;
constexpr uint8_t CarriageReturn = 0x0D;
constexpr uint8_t DosEndOfFile = 0x1A;  // what old editors put after the text
constexpr uint8_t TabStop = 8;

// The argument is unsigned, so the upper half of code page 437, 80h to FFh, passes as printable.
bool IsControl(uint8_t ch) { return ch < 0x20 || ch == 0x7F; }

// Gives only the end of a message; the callers or their callers put "cannot show" before it.
void NameControl(uint8_t ch, Message& why) {
  why.Add("the control character ").AddHex(ch, 2).Add("h");
}

}  // namespace

bool ToScreen(const char* raw, bool lineBreaks, Store& store, Bytes& out, Message& why,
              bool /*exact*/) {
  const uint32_t length = CharCount(raw);
  // Without a tab to change the text is shown as it stands: no copy, which
  // keeps long lists within the store.
  bool same = true;
  for (uint32_t i = 0; i < length && same; ++i) {
    const uint8_t ch = static_cast<uint8_t>(raw[i]);
    same = !IsControl(ch);
  }
  if (same) {
    out.Data = reinterpret_cast<const uint8_t*>(raw);
    out.Length = length;
    return true;
  }
  uint8_t* room = store.Take(length);
  if (room == nullptr && length > 0) {
    why.Add("a text too long for memory");
    return false;
  }
  for (uint32_t i = 0; i < length; ++i) {
    const uint8_t ch = static_cast<uint8_t>(raw[i]);
    if (IsControl(ch) && !(lineBreaks && ch == Tab)) {
      NameControl(ch, why);
      return false;
    }
    room[i] = ch == Tab ? ' ' : ch;
  }
  out.Data = room;
  out.Length = length;
  return true;
}

int32_t ReadFileFrom(const char* path, uint32_t offset, uint8_t* bytes, uint16_t size) {
  dos::File file;
  if (!file.Open(path) || !file.Seek(offset)) return -1;
  return file.Read(bytes, size);
}

namespace {

// `kept`: the editbox's file, its tabs and carriage returns left as they are.
bool Load(const char* path, bool kept, Store& store, Bytes& out, Message& why) {
  dos::File file;
  if (!file.Open(path)) {
    why.AddQuoted(path).Add(": cannot be read");
    return false;
  }
  // Read into the free end of the store, then expanded in place behind it.
  uint8_t chunk[512];
  uint32_t length = 0;
  uint8_t* text = store.Take(0);
  uint32_t column = 0, line = 1;
  for (;;) {
    const int got = file.Read(chunk, sizeof chunk);
    if (got < 0) {
      why.AddQuoted(path).Add(": cannot be read");
      return false;
    }
    if (got == 0) break;
    bool end = false;
    for (int i = 0; i < got && !end; ++i) {
      const uint8_t ch = chunk[i];
      uint32_t blanks = 0;
      uint8_t put = ch;
      if (ch == DosEndOfFile) {
        end = true;
        continue;
      }
      if (ch == CarriageReturn && !kept) continue;
      if (ch == LineBreak) {
        column = 0;
        ++line;
      } else if (ch == Tab && !kept) {
        blanks = TabStop - column % TabStop;
        put = ' ';
      } else if (IsControl(ch) && !(kept && (ch == Tab || ch == CarriageReturn))) {
        why.AddQuoted(path).Add(", line ").AddNumber(line).Add(": cannot show ");
        NameControl(ch, why);
        return false;
      } else {
        ++column;
      }
      if (blanks > 0) column += blanks;
      for (uint32_t k = 0; k < (blanks > 0 ? blanks : 1); ++k) {
        if (store.Take(1) == nullptr) {
          why.AddQuoted(path).Add(": too large for memory");
          return false;
        }
        text[length++] = put;
      }
    }
    if (end) break;
  }
  out.Data = text;
  out.Length = length;
  return true;
}

}  // namespace

bool LoadFile(const char* path, Store& store, Bytes& out, Message& why) {
  return Load(path, false, store, out, why);
}

bool LoadEditable(const char* path, Store& store, Bytes& out, Message& why) {
  return Load(path, true, store, out, why) && LinesFit(path, out, why);
}

bool ReadInputLine(char* line, uint16_t size) {
  // Nothing comes from NUL, as from an empty file.
  if (dos::IsNulDevice(dos::StandardInput)) return false;
  uint16_t length = 0;
  bool any = false;
  for (;;) {
    uint8_t ch = 0;
    if (dos::ReadHandle(dos::StandardInput, &ch, 1) != 1 || ch == DosEndOfFile) break;
    any = true;
    if (ch == LineBreak) break;
    if (ch != CarriageReturn && length + 1 < size) line[length++] = static_cast<char>(ch);
  }
  line[length] = 0;
  return any;
}

bool ReadFolder(const Bytes& folder, uint8_t* names, uint32_t room, FolderEntry* entries,
                uint16_t most, uint16_t& count, Message& why) {
  count = 0;
  // The folder and "*.*", a separator between where the folder needs one.
  constexpr char Everything[] = "*.*";
  char pattern[128];
  if (folder.Length + sizeof Everything + 1 > sizeof pattern) {
    why.Add("a folder's path too long for DOS");
    return false;
  }
  uint32_t length = 0;
  for (uint32_t i = 0; i < folder.Length; ++i)
    pattern[length++] = static_cast<char>(folder.Data[i]);
  const char last = length > 0 ? pattern[length - 1] : 0;
  if (length > 0 && last != '\\' && last != '/' && last != ':') pattern[length++] = '\\';
  for (const char c : Everything)
    pattern[length++] = c;
  dos::FolderSearch search;
  if (!search.First(pattern)) {
    why.AddQuoted(pattern).Add(": no such folder");
    return false;
  }
  uint32_t used = 0;
  do {
    const char* name = search.Name();
    const uint32_t size = CharCount(name);
    if (count == most || size > room - used) break;
    for (uint32_t i = 0; i < size; ++i)
      names[used + i] = static_cast<uint8_t>(name[i]);
    entries[count].Name = {names + used, size};
    entries[count].Folder = search.Folder();
    used += size;
    ++count;
  } while (search.Next());
  return true;
}

bool IsPathSeparator(uint8_t ch) { return ch == '\\' || ch == '/'; }

// Empty, but it must exist: host.h declares it for each machine, and a call to it has to link.
void Present() {}

}  // namespace twdialog::host
