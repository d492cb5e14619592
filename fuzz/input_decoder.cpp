// Input-decoder fuzzer of the terminal front end: arbitrary bytes, as a
// terminal might send them, split into reads at arbitrary places, with the
// silences that settle a lone Esc between some of them. The decoder must
// never crash, never hand out a key the PC keyboard cannot give (a
// character 01h-FFh, or 0 with the scan code of a key the toolkit knows;
// a paste's marks aside), never more keys than bytes, and, as long as no silence falls between,
// give the same keys however the bytes were split into reads.
//
// The first input byte picks the terminal's own key table (none, or one of
// a few terminfo descriptions); then a length byte and that many bytes make
// each read, a length of 0 a silence.
//
//   mkdir -p build-fuzz/corpus/input_decoder
//   ./build-fuzz/fuzz/fuzz_input_decoder build-fuzz/corpus/input_decoder fuzz/corpus/input_decoder
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <platform/terminal/capabilities.h>
#include <platform/terminal/input_decoder.h>
#include <textwin/input/keys.h>

namespace {

using namespace textwin;
using namespace textwin::terminal;

void Expect(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "input decoder fuzzer: %s\n", what);
    std::abort();
  }
}

// The keys without a character that the PC keyboard gives and the toolkit
// knows (textwin/input/keys.h).
bool KnownScan(uint8_t scan) {
  if (scan >= F1Scan && scan <= F10Scan) return true;
  switch (scan) {
    case HomeScan:
    case UpScan:
    case PageUpScan:
    case LeftScan:
    case RightScan:
    case EndScan:
    case DownScan:
    case PageDownScan:
    case InsertScan:
    case DeleteScan:
    case CtrlLeftScan:
    case CtrlRightScan:
    case ShiftTabScan:
      return true;
    default:
      return false;
  }
}

bool PcKey(Keystroke key) {
  if (key == PasteBegins || key == PasteEnds) return true;
  const uint8_t ch = key & 0xFF, scan = key >> 8;
  return ch != 0 ? scan == 0 : KnownScan(scan);
}

// The key tables of a few terminals whose descriptions are installed.
const std::vector<std::vector<KeySequence>>& Tables() {
  static const std::vector<std::vector<KeySequence>> tables = [] {
    std::vector<std::vector<KeySequence>> found = {{}};
    for (const char* type : {"xterm-256color", "linux", "rxvt-unicode", "screen", "vt220"}) {
      Capabilities caps;
      std::string error;
      if (LoadCapabilities(type, -1, caps, error)) found.push_back(caps.Keys);
    }
    return found;
  }();
  return tables;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const auto& tables = Tables();
  const std::vector<KeySequence>& table = tables[data[0] % tables.size()];

  InputDecoder split(table);
  std::vector<Keystroke> keys;
  // Since the last silence: the bytes, and where their keys begin. The same
  // bytes in one read, to a decoder as fresh as a silence leaves this one,
  // must give the same keys.
  std::string stretch;
  size_t keysBefore = 0;
  size_t fed = 0;
  const auto silence = [&] {
    InputDecoder whole(table);
    std::vector<Keystroke> wholeKeys;
    whole.Feed(stretch.data(), stretch.size(), wholeKeys);
    whole.Flush(wholeKeys);
    split.Flush(keys);
    Expect(!split.Pending(), "bytes still held after a silence");
    const std::vector<Keystroke> splitKeys(keys.begin() + keysBefore, keys.end());
    Expect(splitKeys == wholeKeys, "the keys depend on how the bytes were read");
    stretch.clear();
    keysBefore = keys.size();
  };

  size_t at = 1;
  while (at < size) {
    const size_t length = data[at++];
    if (length == 0) {
      silence();
      continue;
    }
    const size_t count = length < size - at ? length : size - at;
    split.Feed(reinterpret_cast<const char*>(data + at), count, keys);
    stretch.append(reinterpret_cast<const char*>(data + at), count);
    fed += count;
    at += count;
  }
  silence();

  for (const Keystroke key : keys)
    Expect(PcKey(key), "a key the PC keyboard cannot give");
  Expect(keys.size() <= fed, "more keys than bytes");
  return 0;
}
