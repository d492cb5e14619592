// What a user sees of the machine, read for the test: the screen in the
// form the examples print (emulated_pc.h), the cursor, the speaker, the heap.
#include <string>
#include <vector>

#include <platform/emulated/emulated_pc.h>
#include <textwin/testing.h>

#include "session.h"

namespace textwin::testing {

namespace {

std::string OnScreen() {
  return "the screen's " + std::to_string(pc::ScreenColumns) + " columns by " +
         std::to_string(pc::TextRows()) + " rows";
}

// A place read from the screen: outside it the machine would give back
// bytes from beyond the screen's memory, which no user sees.
void NeedPlace(const char* call, int column, int row) {
  if (column < 1 || column > pc::ScreenColumns || row < 1 || row > pc::TextRows()) {
    throw Failure(std::string(call) + "(" + std::to_string(column) + ", " + std::to_string(row) +
                  "): outside " + OnScreen());
  }
}

}  // namespace

int Pc::Rows() const { return pc::TextRows(); }

uint8_t Pc::CharAt(int column, int row, Site site) const {
  kit::CallSite call(site);
  NeedPlace("CharAt", column, row);
  return emulated::CharAt(column, row);
}

uint8_t Pc::AttrAt(int column, int row, Site site) const {
  kit::CallSite call(site);
  NeedPlace("AttrAt", column, row);
  return emulated::AttrAt(column, row);
}

std::string Pc::Text(int row, int from, int to, Site site) const {
  kit::CallSite call(site);
  if (row < 1 || row > pc::TextRows() || from < 1 || to > pc::ScreenColumns || from > to) {
    throw Failure("Text(" + std::to_string(row) + ", " + std::to_string(from) + ", " +
                  std::to_string(to) + "): not a row and columns from left to right of " +
                  OnScreen());
  }
  return emulated::RowAsUtf8(row, from, to);
}

bool Pc::Shows(std::string_view utf8) const {
  for (int row = 1; row <= Rows(); ++row) {
    if (emulated::RowAsUtf8(row).find(utf8) != std::string::npos) return true;
  }
  return false;
}

CursorPlace Pc::Cursor() const {
  return {emulated::CursorScreenColumn(), emulated::CursorScreenRow(), emulated::CursorVisible()};
}

std::string Pc::Screen() const {
  return emulated::ScreenCharacters() + "\n" + emulated::ScreenAttributes();
}

std::vector<Tone> Pc::Tones() const {
  std::vector<Tone> tones;
  for (const emulated::Tone& tone : emulated::Tones())
    tones.push_back({tone.Hertz, tone.Start, tone.Stop, tone.Sounding});
  return tones;
}

size_t Pc::LiveBlocks() const { return emulated::LiveBlocks(); }
std::vector<uint16_t> Pc::LiveBlockSizes() const { return emulated::LiveBlockSizes(); }

}  // namespace textwin::testing
