// twdialog's machine layer on the terminal: UTF-8 to the screen's bytes
// and back (code page 437, and glyphs loaded for the rest: glyph_choice.h),
// files read to a bound, folders listed, standard input through a wait that notices the
// terminal's hang-up, and the screen through the terminal front end.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <platform/emulated/glyph_table.h>
#include <platform/hosted/utf8.h>
#include <platform/terminal/terminal.h>
#include <textwin/pc/front_end.h>

#include "edit_text.h"
#include "glyph_choice.h"
#include "host.h"
#include "utf8.h"

namespace twdialog::host {

namespace {

namespace utf8 = textwin::utf8;

constexpr uint8_t TabStop = 8;
// What --textbox reads at most: about twenty thousand lines, and room in
// the store for every tab of them expanded.
constexpr size_t MaxFileBytes = 1u << 20;
constexpr size_t ReadChunk = 64 * 1024;
constexpr char TooLarge[] = "larger than the 1 MiB a textbox shows";
constexpr char TooLargeToEdit[] = "larger than the 1 MiB an editbox edits";
constexpr uint8_t TabByte = 0x09, ReturnByte = 0x0D;

// What a tab becomes: one blank, blanks to the next stop, or itself (the
// editbox's, which keeps a carriage return too).
enum class Tabs : uint8_t { Blank, Stops, Kept };

// "cannot be read: No such file or directory".
std::string ReadFailure(int error) {
  return std::string("cannot be read: ") + std::strerror(error);
}

// Converts `length` bytes; `column` counts from the last line break, for
// tab stops when `expandTabs`.
bool Convert(const char* raw, size_t length, bool lineBreaks, Tabs tabs, bool exact,
             std::string& out, Message& why, uint32_t& line) {
  size_t at = 0;
  uint32_t column = 0;
  line = 1;
  while (at < length) {
    const size_t start = at;
    const utf8::Decoded decoded = utf8::Decode(raw + at, length - at);
    at += decoded.Length;
    const char32_t code = decoded.Code;
    if (decoded.Result != utf8::Status::Complete) {
      why.Add("a byte that is not UTF-8 (");
      why.AddHex(static_cast<uint8_t>(raw[start]), 2).Add("h)");
      return false;
    }
    if (lineBreaks && code == '\n') {
      out.push_back(static_cast<char>(LineBreak));
      column = 0;
      ++line;
      continue;
    }
    if (tabs == Tabs::Kept && (code == '\t' || code == '\r')) {
      out.push_back(static_cast<char>(code == '\t' ? TabByte : ReturnByte));
      ++column;
      continue;
    }
    // A carriage return before a line break is part of the line end.
    if (lineBreaks && code == '\r' && at < length && raw[at] == '\n') continue;
    if (lineBreaks && code == '\t') {
      const uint32_t blanks = tabs == Tabs::Stops ? TabStop - column % TabStop : 1;
      out.append(blanks, ' ');
      column += blanks;
      continue;
    }
    if (code < 0x20 || code == 0x7F) {
      why.Add("the control character U+").AddHex(code, 4);
      return false;
    }
    // Zero-width characters take no cell in a text shown.
    if (!exact && !textwin::emulated::TakesOneCell(code)) {
      if (code >= 0x200B && code <= 0x2064) continue;
    }
    int ch = glyphs::ByteFor(code);
    // The bytes a kept tab, line break or carriage return takes show ○ ◙ ♪
    // too; those would come back as the controls.
    if (tabs == Tabs::Kept && (ch == TabByte || ch == LineBreak || ch == ReturnByte)) ch = -1;
    if (ch < 0 && !exact && textwin::emulated::TakesOneCell(code)) ch = glyphs::StandIn(code);
    if (ch <= 0 && !exact && textwin::emulated::TakesOneCell(code)) ch = '?';
    if (ch <= 0) {
      why.Add(std::string(raw + start, at - start).c_str()).Add(" (U+").AddHex(code, 4);
      why.Add(textwin::emulated::TakesOneCell(code)
                  ? ", and every byte the screen can load is taken)"
                  : ", which is not one column wide)");
      return false;
    }
    out.push_back(static_cast<char>(ch));
    ++column;
  }
  return true;
}

bool Keep(const std::string& converted, Store& store, Bytes& out, Message& why) {
  uint8_t* room = store.Take(static_cast<uint32_t>(converted.size()));
  // An empty text needs no bytes, so a null block is an error only when there is something to
  // copy.
  if (room == nullptr && !converted.empty()) {
    why.Add("a text too long for memory");
    return false;
  }
  for (size_t i = 0; i < converted.size(); ++i)
    room[i] = static_cast<uint8_t>(converted[i]);
  out.Data = room;
  out.Length = static_cast<uint32_t>(converted.size());
  return true;
}

// Reads the file at `path` into `raw`, never more than MaxFileBytes and
// one byte: an endless file (/dev/zero) stops there. Empty, or why not.
std::string ReadBounded(const char* path, std::string& raw, const char* tooLarge) {
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return ReadFailure(errno);
  struct stat status {};
  if (fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
    close(fd);
    return ReadFailure(EISDIR);
  }
  char chunk[ReadChunk];
  std::string failure;
  while (failure.empty()) {
    const ssize_t count = read(fd, chunk, sizeof chunk);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) failure = ReadFailure(errno);
    if (count <= 0) break;
    const size_t room = MaxFileBytes - raw.size();
    raw.append(chunk, std::min(room, static_cast<size_t>(count)));
    if (static_cast<size_t>(count) > room) failure = tooLarge;
  }
  close(fd);
  return failure;
}

// Standard input through a buffer of its own rather than stdio's, so that
// the wait for more, which watches the terminal too, knows when it is empty.
struct Input {
  char bytes[4096];
  size_t at = 0;
  size_t end = 0;
  bool ended = false;
};
Input input;

// The next byte of standard input; -1 at its end or on an error.
int NextInputByte() {
  while (input.at == input.end) {
    if (input.ended) return -1;
    textwin::terminal::WaitToRead(STDIN_FILENO);
    const ssize_t count = read(STDIN_FILENO, input.bytes, sizeof input.bytes);
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (count <= 0) {
      input.ended = true;
      return -1;
    }
    input.at = 0;
    input.end = static_cast<size_t>(count);
  }
  return static_cast<unsigned char>(input.bytes[input.at++]);
}

}  // namespace

bool ToScreen(const char* raw, bool lineBreaks, Store& store, Bytes& out, Message& why,
              bool exact) {
  std::string converted;
  uint32_t line = 0;
  if (!Convert(raw, std::char_traits<char>::length(raw), lineBreaks, Tabs::Blank, exact, converted,
               why, line)) {
    return false;
  }
  return Keep(converted, store, out, why);
}

namespace {

bool Load(const char* path, Tabs tabs, Store& store, Bytes& out, Message& why) {
  std::string raw;
  const bool edited = tabs == Tabs::Kept;
  const std::string failure = ReadBounded(path, raw, edited ? TooLargeToEdit : TooLarge);
  if (!failure.empty()) {
    why.AddQuoted(path).Add(": ").Add(failure.c_str());
    return false;
  }
  std::string converted;
  Message cannot;
  uint32_t line = 0;
  if (!Convert(raw.data(), raw.size(), true, tabs, edited, converted, cannot, line)) {
    why.AddQuoted(path).Add(", line ").AddNumber(line).Add(": cannot show ").Add(cannot.Chars());
    return false;
  }
  if (Keep(converted, store, out, why)) return true;
  why.Add(" in ").AddQuoted(path);
  return false;
}

}  // namespace

bool LoadFile(const char* path, Store& store, Bytes& out, Message& why) {
  return Load(path, Tabs::Stops, store, out, why);
}

bool LoadEditable(const char* path, Store& store, Bytes& out, Message& why) {
  return Load(path, Tabs::Kept, store, out, why) && LinesFit(path, out, why);
}

int32_t ReadFileFrom(const char* path, uint32_t offset, uint8_t* bytes, uint16_t size) {
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  const ssize_t got = pread(fd, bytes, size, static_cast<off_t>(offset));
  close(fd);
  return got < 0 ? -1 : static_cast<int32_t>(got);
}

bool ReadInputLine(char* line, uint16_t size) {
  textwin::front_end::Present();
  uint16_t length = 0;
  bool any = false;
  for (int c = 0; (c = NextInputByte()) >= 0;) {
    any = true;
    if (c == '\n') break;
    // The rest of a line too long for the buffer is dropped.
    if (length + 1 < size) line[length++] = static_cast<char>(c);
  }
  line[length] = 0;
  return any;
}

bool ReadFolder(const Bytes& folder, uint8_t* names, uint32_t room, FolderEntry* entries,
                uint16_t most, uint16_t& count, Message& why) {
  count = 0;
  std::string path = folder.Length > 0 ? ToUtf8(folder, false) : std::string(".");
  DIR* listing = opendir(path.c_str());
  if (listing == nullptr) {
    why.AddQuoted(path.c_str()).Add(": ").Add(std::strerror(errno));
    return false;
  }
  if (path.back() != '/') path += '/';
  uint32_t used = 0;
  while (const dirent* entry = readdir(listing)) {
    if (count == most) break;
    std::string converted;
    Message cannot;
    uint32_t line = 0;
    const size_t length = std::strlen(entry->d_name);
    if (!Convert(entry->d_name, length, false, Tabs::Blank, true, converted, cannot, line))
      continue;
    if (converted.size() > room - used) continue;
    // A link counts as what it leads to, as the user would open it.
    struct stat status {};
    const bool folderEntry =
        stat((path + entry->d_name).c_str(), &status) == 0 && S_ISDIR(status.st_mode);
    std::memcpy(names + used, converted.data(), converted.size());
    entries[count].Name = {names + used, static_cast<uint32_t>(converted.size())};
    entries[count].Folder = folderEntry;
    used += static_cast<uint32_t>(converted.size());
    ++count;
  }
  closedir(listing);
  return true;
}

bool IsPathSeparator(uint8_t ch) { return ch == '/'; }

void Present() { textwin::front_end::Present(); }

}  // namespace twdialog::host
