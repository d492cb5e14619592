// Screen-encoder fuzzer of the terminal front end: PC screens changed by
// arbitrary rectangles, cells and cursor moves, each composed for the
// terminal from the one before (as the front end does, so that the encoder
// sees only where it changed), encoded and fed to the model terminal, which
// must then show every cell of the screen in its glyph and colours, and the
// cursor, with no stray byte. Single lines go through the terminal's
// line-drawing set where it has one that works in UTF-8.
//
// The first byte picks the terminal, whether it repeats any glyph and
// whether the line-drawing set is used; the second the terminal's size and
// the adapter; then each five bytes are one change:
//   op&3 = 0  a rectangle of one cell: top, left, size, look
//   op&3 = 1  one cell: row, column, character, attribute
//   op&3 = 2  a present (op&4: the terminal's state lost before it; op&8:
//             the repeat probe after it, which must leave the screen as it was)
//   op&3 = 3  the cursor: row, column, shown
//
//   mkdir -p build-fuzz/corpus/screen_encoder
//   ./build-fuzz/fuzz/fuzz_screen_encoder build-fuzz/corpus/screen_encoder \
//       fuzz/corpus/screen_encoder
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <platform/terminal/capabilities.h>
#include <platform/terminal/charset.h>
#include <platform/terminal/pc_view.h>
#include <platform/terminal/screen_encoder.h>

#include "../tests/terminal/frame_check.h"
#include "../tests/terminal/model_terminal.h"

namespace {

using namespace textwin::terminal;

// Terminals of each kind the encoder meets: 256, 16 and 8 colours, late
// wrapping or not, repeat, back-colour erase, line drawing in UTF-8 or not.
const char* const Types[] = {"xterm-256color",        "xterm", "tmux-256color", "linux",
                             "rxvt-unicode-256color", "vt220", "ansi",          "screen"};
constexpr int TypeCount = sizeof Types / sizeof Types[0];

struct Size {
  int rows, columns;
};
// The terminal's size: the screen's, larger, smaller (the notice row), narrower.
const Size Sizes[] = {{25, 80}, {30, 100}, {24, 80}, {25, 60}};

// Characters that make the encoder choose: blanks, lines single and double
// (the single ones through the line-drawing set, whose letters are lower-case
// ASCII), the letters that set gives other meanings, shades, umlauts.
const uint8_t Characters[] = {' ',  ' ',  'q',  'x',  'A',  0xC4, 0xB3, 0xDA,
                              0xCD, 0xBA, 0xC9, 0xB0, 0xB1, 0x84, 0x01, 0x00};
// Looks: the tour's, bright and blinking ones, the shadow, monochrome's.
const uint8_t Attributes[] = {0x07, 0x1F, 0x17, 0x70, 0x08, 0x4E, 0x9F, 0x30,
                              0x01, 0x09, 0x0F, 0x87, 0x00, 0x77, 0x2A, 0xF0};

struct Rig {
  Capabilities caps;
  Charset charset;
  bool lineSet = false;
  Size size;
  PcScreen screen, last;
  Frame sent, expected;
  ScreenEncoder* encoder = nullptr;
  textwin::testing::ModelTerminal* model = nullptr;
};

[[noreturn]] void Fail(const std::string& mismatches, const std::string& out) {
  std::fprintf(stderr, "screen encoder fuzzer: the terminal shows something else:\n%s",
               mismatches.c_str());
  std::fprintf(stderr, "after these bytes:\n");
  for (const char byte : out) {
    const unsigned char b = static_cast<unsigned char>(byte);
    if (b >= 0x20 && b < 0x7F && b != '\\') {
      std::fputc(b, stderr);
    } else {
      std::fprintf(stderr, "\\x%02x", b);
    }
  }
  std::fputc('\n', stderr);
  std::abort();
}

// `probe`: the repeat probe after the frame, which must leave it as it was.
void Present(Rig& rig, bool lost, bool probe) {
  // Lost as after a suspend: the shell left a colour in force, and the
  // terminal's line-drawing set where the frames use it.
  if (lost) {
    rig.encoder->Invalidate();
    rig.model->Feed("\x1b[31;44m");
    if (rig.lineSet) rig.model->Feed(rig.caps.EnableAcs + rig.caps.EnterAcs);
  }
  if (rig.lineSet) UseGlyphs(&rig.charset.Glyphs, &rig.charset.Flags);
  ComposeFrame(rig.screen, rig.size.rows, rig.size.columns, rig.sent,
               rig.last.Cells.empty() ? nullptr : &rig.last);
  UseGlyphs(nullptr, nullptr);
  // What the user must see: every glyph as it is, composed afresh.
  ComposeFrame(rig.screen, rig.size.rows, rig.size.columns, rig.expected);
  rig.last = rig.screen;
  std::string out;
  rig.encoder->Encode(rig.sent, out);
  rig.model->Feed(out);
  std::string mismatches = FrameMismatches(rig.expected, *rig.model, rig.caps);
  if (!mismatches.empty()) Fail(mismatches, out);
  out.clear();
  if (!probe || !rig.encoder->Probe(out)) return;
  rig.model->Feed(out);
  rig.model->Replies.clear();
  mismatches = FrameMismatches(rig.expected, *rig.model, rig.caps);
  if (!mismatches.empty()) Fail(mismatches, out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  Rig rig;
  std::string error;
  const char* type = Types[data[0] % TypeCount];
  if (!LoadCapabilities(type, -1, rig.caps, error)) return 0;
  // The user's switch decides, as for a program; where the terminal has no
  // line-drawing set that works in UTF-8, there are no tables either way.
  if ((data[0] / TypeCount) % 2 == 1) {
    unsetenv("NCURSES_NO_UTF8_ACS");
  } else {
    setenv("NCURSES_NO_UTF8_ACS", "1", 1);
  }
  if (!LoadCharset("UTF-8", rig.caps, rig.charset)) return 0;
  rig.lineSet = rig.charset.Utf8Lines;
  const bool repeatsWide = (data[0] / TypeCount / 2) % 2 == 1;
  rig.size = Sizes[data[1] % 4];
  rig.screen.Mono = (data[1] / 4) % 2 == 1;
  rig.screen.Cells.assign(static_cast<size_t>(rig.screen.Rows) * PcColumns, 0x0720);
  ScreenEncoder encoder(rig.caps);
  encoder.AllowWideRepeat(repeatsWide);
  // A larger terminal shows the frame in its middle, through capabilities
  // moved there (terminal.cpp); here the model is the frame's size.
  const Placement place = PlaceScreen(rig.screen.Rows, rig.size.rows, rig.size.columns);
  textwin::testing::ModelTerminal model(place.Rows, place.Columns);
  model.RepeatsWide = repeatsWide;
  rig.encoder = &encoder;
  rig.model = &model;

  const int rows = rig.screen.Rows;
  for (size_t at = 2; at + 5 <= size; at += 5) {
    const uint8_t op = data[at], a = data[at + 1], b = data[at + 2], c = data[at + 3],
                  d = data[at + 4];
    const int row = a % rows, column = b % PcColumns;
    switch (op & 3) {
      case 0: {
        const int bottom = std::min(rows - 1, row + (c & 7));
        const int right = std::min(PcColumns - 1, column + (c >> 3) * 3);
        const uint16_t cell = static_cast<uint16_t>(Attributes[d >> 4] << 8 | Characters[d & 15]);
        for (int r = row; r <= bottom; ++r)
          for (int col = column; col <= right; ++col)
            rig.screen.Cells[static_cast<size_t>(r) * PcColumns + col] = cell;
        break;
      }
      case 1:
        rig.screen.Cells[static_cast<size_t>(row) * PcColumns + column] =
            static_cast<uint16_t>(d << 8 | c);
        break;
      case 2:
        Present(rig, (op & 4) != 0, (op & 8) != 0);
        break;
      case 3:
        rig.screen.CursorRow = row;
        rig.screen.CursorColumn = column;
        rig.screen.CursorVisible = (c & 1) != 0;
        break;
    }
  }
  Present(rig, false, false);
  return 0;
}
