// Golden screens: a snapshot file is the cursor's line and the screen as the
// examples print it, so that it reads in a diff and in a review. Comparing
// reads the file back into characters and attribute bytes, so that the
// report names what changed cell by cell, whatever symbols either map used.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <platform/emulated/emulated_pc.h>
#include <platform/hosted/utf8.h>
#include <textwin/testing.h>

#include "session.h"

namespace textwin::testing {

namespace {

std::string snapshotDirectory;

// A snapshot as read back: each row's characters (code points, blank
// padded to 80) and attributes.
struct Shot {
  std::string cursor;
  std::vector<std::string> characters;       // the rows as written, after "NN |"
  std::vector<std::vector<int>> attributes;  // -1 where a symbol has no key
};

std::string AfterBar(const std::string& line) {
  const size_t bar = line.find('|');
  return bar == std::string::npos ? line : line.substr(bar + 1);
}

// The row's characters, blank padded to 80; a malformed byte counts as one.
std::vector<char32_t> CodePoints(const std::string& text) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < text.size();) {
    const utf8::Decoded decoded = utf8::Decode(text.data() + i, text.size() - i);
    out.push_back(decoded.Result == utf8::Status::Complete ? decoded.Code : U'\uFFFD');
    i += decoded.Length;
  }
  out.resize(80, U' ');
  return out;
}

// The text form read back; false when it is not one.
bool Parse(const std::string& text, Shot& shot) {
  std::istringstream in(text);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  const size_t blank = std::find(lines.begin(), lines.end(), "") - lines.begin();
  // The cursor, the rows of characters, a blank line, the rows of
  // attributes and the key.
  if (blank == lines.size() || blank < 2 || lines.size() != 2 * blank + 1) return false;
  const size_t rows = blank - 1;
  shot.cursor = lines[0];
  std::map<char, int> key;
  std::istringstream entries(lines.back());
  for (std::string entry; std::getline(entries, entry, ';');) {
    const size_t at = entry.find_first_not_of(' ');
    if (at == std::string::npos || at + 4 > entry.size()) return false;
    key[entry[at]] = std::stoi(entry.substr(at + 2, 2), nullptr, 16);
  }
  for (size_t row = 0; row < rows; ++row) {
    shot.characters.push_back(AfterBar(lines[1 + row]));
    std::vector<int> attrs;
    for (char symbol : AfterBar(lines[blank + 1 + row]))
      attrs.push_back(key.count(symbol) ? key[symbol] : -1);
    attrs.resize(80, -1);
    shot.attributes.push_back(attrs);
  }
  return true;
}

std::string Attribute(int attr) {
  if (attr < 0) return "?? (a symbol without a key)";
  static const char digits[] = "0123456789ABCDEF";
  return std::string{digits[attr >> 4], digits[attr & 15]} + " (" +
         emulated::DescribeAttribute(static_cast<uint8_t>(attr)) + ")";
}

// The rows and cells where the two differ, for people to read.
std::string Difference(const Shot& expected, const Shot& actual) {
  std::string out;
  if (expected.characters.size() != actual.characters.size()) {
    return "the snapshot has " + std::to_string(expected.characters.size()) + " rows, the screen " +
           std::to_string(actual.characters.size()) + "\n";
  }
  if (expected.cursor != actual.cursor) {
    out += "  expected " + expected.cursor + "\n  actual   " + actual.cursor + "\n";
  }
  for (size_t row = 0; row < actual.characters.size(); ++row) {
    const auto want = CodePoints(expected.characters[row]);
    const auto have = CodePoints(actual.characters[row]);
    if (want != have) {
      std::string marks;
      for (size_t i = 0; i < want.size(); ++i)
        marks += want[i] == have[i] ? ' ' : '^';
      marks.erase(marks.find_last_not_of(' ') + 1);
      out += "  row " + std::to_string(row + 1) + ", characters:\n    expected |" +
             expected.characters[row] + "\n    actual   |" + actual.characters[row] +
             "\n              " + marks + "\n";
    }
    // Runs of cells whose attributes differ in the same way.
    const auto& a = expected.attributes[row];
    const auto& b = actual.attributes[row];
    for (size_t column = 0; column < a.size();) {
      if (a[column] == b[column]) {
        ++column;
        continue;
      }
      size_t end = column;
      while (end + 1 < a.size() && a[end + 1] == a[column] && b[end + 1] == b[column])
        ++end;
      out += "  row " + std::to_string(row + 1) + ", column" +
             (end > column ? "s " + std::to_string(column + 1) + "-" + std::to_string(end + 1)
                           : " " + std::to_string(column + 1)) +
             ": expected " + Attribute(a[column]) + ", actual " + Attribute(b[column]) + "\n";
      column = end + 1;
    }
  }
  return out;
}

std::string CursorLine(const CursorPlace& cursor) {
  return "cursor " + std::to_string(cursor.Column) + "," + std::to_string(cursor.Row) +
         (cursor.Visible ? " visible" : " hidden");
}

std::string PathOf(const std::string& name) {
  std::filesystem::path path(name);
  if (path.is_absolute()) return name;
  std::string directory = snapshotDirectory;
  if (directory.empty()) {
    const char* fromEnvironment = std::getenv("TEXTWIN_SNAPSHOT_DIR");
    if (fromEnvironment != nullptr) directory = fromEnvironment;
  }
  return directory.empty() ? name : (std::filesystem::path(directory) / path).string();
}

bool Updating() {
  const char* update = std::getenv("TEXTWIN_UPDATE_SNAPSHOTS");
  return update != nullptr && std::string(update) == "1";
}

}  // namespace

void SetSnapshotDirectory(std::string directory) { snapshotDirectory = std::move(directory); }

std::string Pc::SnapshotDiff(const std::string& name) const {
  const std::string path = PathOf(name);
  const std::string screen = CursorLine(Cursor()) + "\n" + Screen();
  if (Updating()) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent);
    std::ofstream out(path, std::ios::binary);
    out << screen;
    if (!out) return "snapshot " + path + " could not be written\n";
    return "";
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return "no snapshot " + path + " (TEXTWIN_UPDATE_SNAPSHOTS=1 writes it); the screen:\n" +
           screen;
  }
  std::stringstream text;
  text << in.rdbuf();
  Shot expected, actual;
  Parse(screen, actual);
  if (!Parse(text.str(), expected)) {
    return "snapshot " + path + " is not a screen (TEXTWIN_UPDATE_SNAPSHOTS=1 rewrites it)\n";
  }
  const std::string difference = Difference(expected, actual);
  if (difference.empty()) return "";
  return "the screen differs from snapshot " + path +
         " (TEXTWIN_UPDATE_SNAPSHOTS=1 rewrites it):\n" + difference + "the screen:\n" + screen;
}

void Pc::ExpectSnapshot(const std::string& name, Site site) const {
  kit::CallSite call(site);
  const std::string difference = SnapshotDiff(name);
  if (!difference.empty()) throw Failure(difference);
}

}  // namespace textwin::testing
