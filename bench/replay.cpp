// Replays what programs sent to an 80 x 25 terminal into the model terminal
// and compares the screens they showed, frame by frame, with the first
// program's. A capture is cut into frames at each FrameMark (bench/frame_mark.h),
// which the programs write after every present. Prints, per program, the
// frames and the most cells that differ in any of them (glyph or colours,
// a blank's background only),
// and what the model found odd in its bytes; then the floor of the first
// program's frames after the first (bench/byte_floor.h), with and without
// repeat, per repeat of the scenario.
//   replay [--scenarios N] name=capture-file name=capture-file...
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

struct Replayed {
  std::string name;
  std::vector<std::vector<ModelCell>> frames;
  std::vector<std::string> faults;
};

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
    model.Feed(capture.substr(at, next == std::string::npos ? std::string::npos : next - at));
    if (next == std::string::npos) break;
    std::vector<ModelCell> screen;
    for (int row = 0; row < Rows; ++row) {
      for (int column = 0; column < Columns; ++column)
        screen.push_back(model.At(row, column));
    }
    out.frames.push_back(screen);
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
  size_t floors[3] = {};
  for (size_t f = 1; f < base.frames.size(); ++f) {
    for (const Repeat repeat : {Repeat::None, Repeat::Ascii, Repeat::AnyGlyph}) {
      floors[static_cast<int>(repeat)] +=
          bench::ByteFloor(base.frames[f - 1], base.frames[f], Columns, repeat);
    }
  }
  std::printf("floor: %zu bytes without repeat, %zu repeating ASCII, %zu repeating any glyph\n",
              floors[0] / scenarios, floors[1] / scenarios, floors[2] / scenarios);
  return allSame ? 0 : 1;
}
