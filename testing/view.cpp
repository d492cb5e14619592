// What a user sees of the machine, read for the test: the screen in the
// form the examples print (emulated_pc.h), the cursor, the speaker, the heap.
#include <string>
#include <vector>

#include <platform/emulated/emulated_pc.h>
#include <textwin/testing.h>

namespace textwin::testing {

int Pc::Rows() const { return pc::TextRows(); }
uint8_t Pc::CharAt(int column, int row) const { return emulated::CharAt(column, row); }
uint8_t Pc::AttrAt(int column, int row) const { return emulated::AttrAt(column, row); }

std::string Pc::Text(int row, int from, int to) const { return emulated::RowAsUtf8(row, from, to); }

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
