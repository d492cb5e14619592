// The conformance host on the emulated PC, run by the conformance runner:
//   conform_emulated <video mode> <rows> <run>   one run, dumps in the current folder
//   conform_emulated --runs                      the runs, one a line: name, normal|fatal
// A fatal run ends through std::exit, where the dump of what it left on the
// screen is taken, as the DOS side takes it in the program run after it.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include <platform/emulated/emulated_pc.h>

#include "harness.h"
#include "scenarios.h"

namespace textwin::conformance {

namespace {
std::FILE* output = nullptr;
const Group* fatalRun = nullptr;

void WriteAftermath() { WriteFatalAftermath(*fatalRun); }
}  // namespace

bool OpenOutput(const char* name) {
  output = std::fopen(name, "wb");
  return output != nullptr;
}

void Output(const char* bytes, uint16_t count) { std::fwrite(bytes, 1, count, output); }

void CloseOutput() {
  std::fclose(output);
  output = nullptr;
}

bool StuffKey(uint8_t ch, uint8_t scan) {
  emulated::PushKey(ch, scan);
  return true;
}

uint16_t LiveHeapBlocks() { return static_cast<uint16_t>(emulated::LiveBlocks()); }

bool SpeakerSounding() {
  const auto& tones = emulated::Tones();
  return !tones.empty() && tones.back().Sounding;
}

}  // namespace textwin::conformance

int main(int argc, char** argv) {
  using namespace textwin::conformance;
  if (argc == 2 && std::string_view(argv[1]) == "--runs") {
    for (uint8_t i = 0; i < GroupCount; ++i) {
      std::printf("%s %s\n", Groups[i].Name, Groups[i].Report != nullptr ? "fatal" : "normal");
    }
    return 0;
  }
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <video mode> <rows> <run> | --runs\n", argv[0]);
    return 2;
  }
  const Group* group = FindGroup(argv[3]);
  if (group == nullptr) {
    std::fprintf(stderr, "no run named %s\n", argv[3]);
    return 2;
  }
  textwin::emulated::PowerOn(static_cast<uint8_t>(std::atoi(argv[1])),
                             static_cast<uint8_t>(std::atoi(argv[2])));
  if (group->Report != nullptr) {
    fatalRun = group;
    std::atexit(WriteAftermath);
  }
  return RunGroup(*group);
}
