// Replays what programs sent to an 80 x 25 terminal into the model terminal
// and compares the screens they showed, frame by frame, with the first
// program's. A capture is cut into frames at each FrameMark (bench/frame_mark.h),
// which the programs write after every present. Prints, per program, the
// frames and the most cells that differ in any of them (glyph or colours,
// a blank's background only),
// and what the model found odd in its bytes; what each program's bytes
// after its first frame went on (glyphs, moves, colours, the rest); then
// the floor of the first program's frames after the first
// (bench/byte_floor.h), with and without repeat, and its parts, per repeat
// of the scenario.
//   replay [--scenarios N] [--frames] name=capture-file name=capture-file...
// --frames also prints, frame by frame, the first program's bytes beside the
// floor's (repeating ASCII).
// Exits 0 when every program showed the first one's screens cell for cell,
// 1 when some cells or the number of frames differ, 2 on a bad capture.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <platform/hosted/utf8.h>
#include <tests/terminal/model_terminal.h>

#include "byte_floor.h"
#include "frame_mark.h"

namespace {

using textwin::testing::ModelCell;
using textwin::testing::ModelTerminal;

constexpr int Rows = 25, Columns = 80;

// What a program's bytes went on.
struct Spent {
  size_t Glyphs = 0, Moves = 0, MoveCount = 0, Colours = 0, ColourCount = 0, Rest = 0;
};

struct Replayed {
  std::string name;
  std::vector<std::vector<ModelCell>> frames;
  std::vector<bench::Start> starts;  // where each frame left the cursor and pen
  std::vector<std::string> faults;
  Spent spent;                 // after the first frame
  std::vector<Spent> byFrame;  // each frame after the first
};

// Sorts `bytes` by what they do: motions (CSI H A B C D G d, CR, LF, BS),
// renditions (CSI m), glyphs (printable bytes), and the rest (erases,
// repeats, the character sets, modes).
void Tally(const std::string& bytes, Spent& spent) {
  for (size_t at = 0; at < bytes.size();) {
    const unsigned char byte = static_cast<unsigned char>(bytes[at]);
    if (byte == '\r' || byte == '\n' || byte == '\b') {
      ++spent.Moves;
      ++spent.MoveCount;
      ++at;
      continue;
    }
    if (byte == 0x1b && at + 1 < bytes.size() && bytes[at + 1] == '[') {
      size_t end = at + 2;
      while (end < bytes.size() && (bytes[end] < 0x40 || bytes[end] > 0x7e))
        ++end;
      const size_t length = std::min(end + 1, bytes.size()) - at;
      const char final = end < bytes.size() ? bytes[end] : 0;
      if (std::string("HABCDGd").find(final) != std::string::npos && bytes[at + 2] != '?') {
        spent.Moves += length;
        ++spent.MoveCount;
      } else if (final == 'm') {
        spent.Colours += length;
        ++spent.ColourCount;
      } else {
        spent.Rest += length;
      }
      at += length;
      continue;
    }
    if (byte < 0x20 || byte == 0x7f) {
      // ESC and its one or two bytes (a character set), SO, SI.
      const size_t length =
          byte == 0x1b ? (at + 1 < bytes.size() && bytes[at + 1] == '(' ? 3 : 2) : 1;
      spent.Rest += length;
      at += length;
      continue;
    }
    ++spent.Glyphs;
    ++at;
  }
}

bool Read(const std::string& argument, Replayed& out) {
  const size_t equals = argument.find('=');
  if (equals == std::string::npos) return false;
  out.name = argument.substr(0, equals);
  std::ifstream file(argument.substr(equals + 1), std::ios::binary);
  if (!file) return false;
  std::stringstream bytes;
  bytes << file.rdbuf();
  const std::string capture = bytes.str();
  ModelTerminal model(Rows, Columns);
  const std::string mark = bench::FrameMark;
  for (size_t at = 0;;) {
    const size_t next = capture.find(mark, at);
    const std::string frame =
        capture.substr(at, next == std::string::npos ? std::string::npos : next - at);
    model.Feed(frame);
    if (next == std::string::npos) break;
    if (!out.frames.empty()) {
      Spent spent;
      Tally(frame, spent);
      Tally(frame, out.spent);
      out.byFrame.push_back(spent);
    }
    std::vector<ModelCell> screen;
    for (int row = 0; row < Rows; ++row) {
      for (int column = 0; column < Columns; ++column)
        screen.push_back(model.At(row, column));
    }
    out.frames.push_back(screen);
    out.starts.push_back({model.CursorRow(), model.CursorColumn(), model.Pen()});
    at = next + mark.size();
  }
  out.faults = model.Faults;
  return true;
}

std::string Describe(const ModelCell& cell) {
  std::string text;
  textwin::utf8::Append(text, cell.Glyph);
  char pen[64];
  std::snprintf(pen, sizeof pen, " fg %d bg %d%s%s%s%s", cell.Pen.Fg, cell.Pen.Bg,
                cell.Pen.Bold ? " bold" : "", cell.Pen.Blink ? " blink" : "",
                cell.Pen.Underline ? " underline" : "", cell.Pen.Reverse ? " reverse" : "");
  return "'" + text + "'" + pen;
}

// The first few cells where a frame differs from the first program's.
std::string Differences(const std::string& name, size_t frame, const std::vector<ModelCell>& cells,
                        const std::vector<ModelCell>& expected) {
  std::string out;
  int shown = 0;
  for (size_t c = 0; c < cells.size() && shown < 4; ++c) {
    if (bench::LookSame(cells[c], expected[c])) continue;
    char line[256];
    std::snprintf(line, sizeof line, "  %s: frame %zu, row %zu column %zu: %s, not %s\n",
                  name.c_str(), frame + 1, c / Columns + 1, c % Columns + 1,
                  Describe(cells[c]).c_str(), Describe(expected[c]).c_str());
    out += line;
    ++shown;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  int first = 1;
  long scenarios = 1;
  if (argc > 2 && std::string(argv[1]) == "--scenarios") {
    scenarios = std::max(1L, std::atol(argv[2]));
    first = 3;
  }
  const bool byFrame = argc > first && std::string(argv[first]) == "--frames";
  if (byFrame) ++first;
  std::vector<Replayed> programs(argc > first ? argc - first : 0);
  for (int i = first; i < argc; ++i) {
    if (!Read(argv[i], programs[i - first])) {
      std::fprintf(stderr, "replay: cannot read %s (name=file)\n", argv[i]);
      return 2;
    }
  }
  if (programs.empty() || programs[0].frames.empty()) {
    std::fprintf(stderr, "usage: replay name=capture name=capture... (frames marked)\n");
    return 2;
  }
  const Replayed& base = programs[0];
  bool allSame = true;
  for (const Replayed& program : programs) {
    size_t worst = 0, differing = 0;
    std::string details;
    const size_t frames = std::min(program.frames.size(), base.frames.size());
    for (size_t f = 0; f < frames; ++f) {
      size_t cells = 0;
      for (size_t c = 0; c < base.frames[f].size(); ++c)
        cells += bench::LookSame(program.frames[f][c], base.frames[f][c]) ? 0 : 1;
      worst = std::max(worst, cells);
      if (cells > 0 && differing++ == 0)
        details = Differences(program.name, f, program.frames[f], base.frames[f]);
    }
    const bool same = program.frames.size() == base.frames.size() && worst == 0;
    allSame = allSame && same;
    std::printf("%s: %zu frames, %s", program.name.c_str(), program.frames.size(),
                same ? "the same screens" : "differs");
    if (!same) std::printf(" (%zu frames differ, at most %zu cells)", differing, worst);
    std::printf("\n%s", details.c_str());
    for (const std::string& fault : program.faults)
      std::printf("  %s: terminal model: %s\n", program.name.c_str(), fault.c_str());
  }
  using bench::Repeat;
  bench::Floor floors[3];
  for (size_t f = 1; f < base.frames.size(); ++f) {
    for (const Repeat repeat : {Repeat::None, Repeat::Ascii, Repeat::AnyGlyph}) {
      const bench::Floor floor =
          bench::ByteFloor(base.frames[f - 1], base.frames[f], Columns, repeat, base.starts[f - 1]);
      floors[static_cast<int>(repeat)] += floor;
      if (byFrame && repeat == Repeat::Ascii) {
        const Spent& spent = base.byFrame[f - 1];
        std::printf(
            "frame %zu: %s glyphs %zu moves %zu in %zu colours %zu rest %zu; floor glyphs "
            "%zu moves %zu in %zu colours %zu\n",
            f + 1, base.name.c_str(), spent.Glyphs, spent.Moves, spent.MoveCount, spent.Colours,
            spent.Rest, floor.Glyphs, floor.Moves, floor.Runs, floor.Colours);
      }
    }
  }
  const auto per = [scenarios](size_t figure) { return figure / scenarios; };
  std::printf(
      "after the first frame, per scenario (moves: cup, relative, CR, LF, BS; rest: "
      "erases, repeats, character sets, modes):\n");
  for (const Replayed& program : programs) {
    const Spent& s = program.spent;
    std::printf("  %s: glyphs %zu, moves %zu in %zu, colours %zu in %zu, rest %zu\n",
                program.name.c_str(), per(s.Glyphs), per(s.Moves), per(s.MoveCount), per(s.Colours),
                per(s.ColourCount), per(s.Rest));
  }
  const bench::Floor& ascii = floors[static_cast<int>(Repeat::Ascii)];
  std::printf("  floor repeating ASCII: glyphs %zu, moves %zu in %zu, colours %zu in %zu\n",
              per(ascii.Glyphs), per(ascii.Moves), per(ascii.Runs), per(ascii.Colours),
              per(ascii.Renditions));
  std::printf("changed cells: %zu\n", per(ascii.Cells));
  std::printf("floor: %zu bytes without repeat, %zu repeating ASCII, %zu repeating any glyph\n",
              per(floors[0].Total()), per(floors[1].Total()), per(floors[2].Total()));
  return allSame ? 0 : 1;
}
