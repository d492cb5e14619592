/*
 * Serves the host calls of twdialog's boxes from memory. The loaders treat the path itself as the
 * file's contents, while ReadFileFrom reads a separate string that SetFile sets. ReadInputLine
 * records the screen before it hands out the next line. This state is global to the program:
 * SetInput clears the lines and records, but the file stays until it is set again.
 */
#include "fake_host.h"

#include <algorithm>
#include <cstring>

#include <platform/emulated/emulated_pc.h>
#include <tools/twdialog/host.h>

namespace twdialog {

namespace {
std::vector<std::string> input;
size_t nextLine = 0;
std::vector<std::string> screens;
std::vector<std::string> attrs;
std::string file;
// Tells an empty file, which reads as 0 bytes, from no file at all, which reads as -1.
bool hasFile = false;
}  // namespace

namespace fake {

void SetInput(std::vector<std::string> lines) {
  input = std::move(lines);
  nextLine = 0;
  screens.clear();
  attrs.clear();
}

const std::vector<std::string>& ScreensAtReads() { return screens; }
const std::vector<std::string>& AttrsAtReads() { return attrs; }

void SetFile(std::string contents) {
  file = std::move(contents);
  hasFile = true;
}
// Does not set hasFile, so SetFile must come first for the text to be readable.
void AppendToFile(const std::string& more) { file += more; }

}  // namespace fake

namespace host {

bool ToScreen(const char* raw, bool lineBreaks, Store& store, Bytes& out, Message& why, bool) {
  const uint32_t length = static_cast<uint32_t>(std::strlen(raw));
  uint8_t* room = store.Take(length);
  for (uint32_t i = 0; i < length; ++i) {
    const uint8_t ch = static_cast<uint8_t>(raw[i]);
    // A line end passes when lineBreaks is set and is stored as LineBreak; other bytes below 0x20
    // fail the whole text and leave `out` unset.
    if (ch < 0x20 && !(lineBreaks && ch == '\n')) {
      why.Add("a control character");
      return false;
    }
    room[i] = ch == '\n' ? LineBreak : ch;
  }
  out = {room, length};
  return true;
}

bool LoadFile(const char* path, Store& store, Bytes& out, Message& why) {
  return ToScreen(path, true, store, out, why);  // the "file" is its name's text
}

// The "file" is its name's text, tabs and carriage returns kept.
bool LoadEditable(const char* path, Store& store, Bytes& out, Message&) {
  const uint32_t length = static_cast<uint32_t>(std::strlen(path));
  uint8_t* room = store.Take(length);
  for (uint32_t i = 0; i < length; ++i)
    room[i] = path[i] == '\n' ? LineBreak : static_cast<uint8_t>(path[i]);
  out = {room, length};
  return true;
}

bool ReadInputLine(char* line, uint16_t size) {
  std::string screen;
  for (int row = 1; row <= 25; ++row)
    screen += textwin::emulated::RowText(row) + "\n";
  // Recorded before the check for more input, so the read that finds none counts too: two lines
  // read to the end leave three screens.
  screens.push_back(screen);
  std::string attributes;
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column)
      attributes += static_cast<char>(textwin::emulated::AttrAt(column, row));
  }
  attrs.push_back(attributes);
  if (nextLine == input.size()) return false;
  std::strncpy(line, input[nextLine++].c_str(), size - 1);
  // strncpy writes no terminator when the line fills the room; a longer line is cut to size - 1
  // characters.
  line[size - 1] = 0;
  return true;
}

bool ReadFolder(const Bytes&, uint8_t*, uint32_t, FolderEntry*, uint16_t, uint16_t& count,
                Message& why) {
  count = 0;
  why.Add("no folders here");
  return false;
}

int32_t ReadFileFrom(const char*, uint32_t offset, uint8_t* bytes, uint16_t size) {
  if (!hasFile) return -1;
  // Also keeps the subtraction below from wrapping. With 10 bytes, a read of 16 at offset 8 gives
  // 2, and at offset 10 gives 0.
  if (offset >= file.size()) return 0;
  const size_t count = std::min<size_t>(size, file.size() - offset);
  std::memcpy(bytes, file.data() + offset, count);
  return static_cast<int32_t>(count);
}

bool IsPathSeparator(uint8_t ch) { return ch == '/'; }

void Present() {}

}  // namespace host
}  // namespace twdialog
