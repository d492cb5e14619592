#include <gtest/gtest.h>

#include <random>
#include <string>

#include <platform/emulated/emulated_pc.h>
#include <platform/terminal/capabilities.h>
#include <platform/terminal/pc_view.h>
#include <platform/terminal/screen_encoder.h>
#include <textwin/textwin.h>

#include "frame_check.h"
#include "model_terminal.h"

namespace textwin::terminal {
namespace {

using testing::ModelCell;
using testing::ModelPen;
using testing::ModelTerminal;

Capabilities Load(const char* type) {
  Capabilities caps;
  std::string error;
  EXPECT_TRUE(LoadCapabilities(type, -1, caps, error)) << error;
  return caps;
}

class Rig {
 public:
  Rig(const char* type, int rows, int columns, bool repeatsWide = true)
      : caps_(Load(type)), encoder_(caps_), model_(rows, columns) {
    encoder_.AllowWideRepeat(repeatsWide);
    model_.RepeatsWide = repeatsWide;
  }

  std::string Present(const Frame& frame) {
    std::string out;
    encoder_.Encode(frame, out);
    model_.ClearTouched();
    model_.Feed(out);
    return out;
  }

  // Where the model terminal shows something else than `frame`; empty when
  // it shows the frame.
  std::string Mismatches(const Frame& frame) const { return FrameMismatches(frame, model_, caps_); }

  ScreenEncoder& Encoder() { return encoder_; }
  ModelTerminal& Model() { return model_; }
  const Capabilities& Caps() const { return caps_; }

 private:
  Capabilities caps_;
  ScreenEncoder encoder_;
  ModelTerminal model_;
};

// Random rectangles of glyphs and styles over a frame: runs of one cell,
// mixed cells, box pieces, blanks of every background, monochrome renditions.
class Scribbler {
 public:
  explicit Scribbler(unsigned seed) : random_(seed) {}

  void Scribble(Frame& frame) {
    const int rectangles = Pick(1, 4);
    for (int i = 0; i < rectangles; ++i) {
      const int top = Pick(0, frame.Rows - 1);
      const int left = Pick(0, frame.Columns - 1);
      const int bottom = std::min(frame.Rows - 1, top + Pick(0, 8));
      const int right = std::min(frame.Columns - 1, left + Pick(0, 50));
      const bool uniform = Pick(0, 1) == 0;
      Cell brush = RandomCell();
      for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
          if (!uniform) brush = RandomCell();
          frame.At(row, column) = brush;
        }
      }
    }
    frame.CursorVisible = Pick(0, 2) != 0;
    frame.CursorRow = Pick(0, frame.Rows - 1);
    frame.CursorColumn = Pick(0, frame.Columns - 1);
  }

 private:
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  Cell RandomCell() {
    static const char32_t Glyphs[] = {U' ',      U' ',      U'x',      U'Q',      U'\u2550',
                                      U'\u2551', U'\u2500', U'\u2591', U'\u263A', U'\u00E4'};
    Cell cell;
    cell.Glyph = Glyphs[Pick(0, sizeof Glyphs / sizeof Glyphs[0] - 1)];
    if (Pick(0, 3) == 0) {
      cell.Look.Flags = static_cast<uint8_t>(Pick(0, 15));  // monochrome
    } else {
      cell.Look.Fg = static_cast<uint8_t>(Pick(0, 15));
      cell.Look.Bg = static_cast<uint8_t>(Pick(0, 7));
      if (Pick(0, 7) == 0) cell.Look.Flags = BlinkFlag;
    }
    return cell;
  }

  std::mt19937 random_;
};

struct TerminalType {
  const char* type;
  bool repeatsWide;
};

// Terminals of every kind the encoder meets: 256, 16 and 8 colours, none,
// with and without back-colour erase, repeat, late wrapping.
const TerminalType Types[] = {
    {"xterm-256color", true},        {"xterm-256color", false}, {"xterm", true},
    {"tmux-256color", false},        {"screen", false},         {"linux", false},
    {"rxvt-unicode-256color", true}, {"vt220", false},          {"ansi", false},
};

TEST(ScreenEncoder, TerminalShowsEveryFrameExactly) {
  for (const TerminalType& t : Types) {
    SCOPED_TRACE(std::string(t.type) + (t.repeatsWide ? "" : ", ASCII repeat only"));
    Rig rig(t.type, 25, 80, t.repeatsWide);
    Scribbler scribbler(7);
    Frame frame;
    frame.Resize(25, 80);
    for (int step = 0; step < 150; ++step) {
      scribbler.Scribble(frame);
      rig.Present(frame);
      const std::string mismatches = rig.Mismatches(frame);
      ASSERT_EQ(mismatches, "") << "step " << step;
    }
  }
}

TEST(ScreenEncoder, SendsNothingWhenNothingChanged) {
  Rig rig("xterm-256color", 25, 80);
  Frame frame;
  frame.Resize(25, 80);
  Scribbler(3).Scribble(frame);
  rig.Present(frame);
  EXPECT_EQ(rig.Present(frame), "");
}

TEST(ScreenEncoder, OneChangedCellCostsOneGlyphAndAShortMove) {
  Rig rig("xterm-256color", 25, 80);
  Frame frame;
  frame.Resize(25, 80, PcCell('.', 0x17, false));
  rig.Present(frame);
  frame.At(12, 40) = PcCell('#', 0x17, false);
  EXPECT_EQ(rig.Present(frame), "\x1b[13;41H#");
  // Two cells on, in new colours: the cell between written again, cheaper
  // than a move, then one rendition for both colours.
  frame.At(12, 42) = PcCell('@', 0x4E, false);
  EXPECT_EQ(rig.Present(frame), ".\x1b[93;41m@");
  EXPECT_EQ(rig.Mismatches(frame), "");
}

TEST(ScreenEncoder, PensGoInTheOrderCheapestToReach) {
  // Grey on blue is in force and the cursor shows at row 13, column 41;
  // then cells change in three pens: each pass of one pen written whole,
  // the next the one whose first cell and pen cost least to reach.
  struct Change {
    int row, column;
    uint8_t attribute;
  };
  struct Case {
    const char* what;
    Change changes[3];
    const char* expected;
  };
  const Case cases[] = {
      {"the pen in force first, its cell far off: setting it again later would cost more",
       {{12, 40, 0x47}, {2, 5, 0x17}, {2, 6, 0x17}},
       "\x1b[3;6H##\x1b[13;41H\x1b[41m#\b"},
      {"after it, the pen whose cell is next to the cursor, before one met first in reading order",
       {{12, 40, 0x17}, {2, 5, 0x47}, {12, 41, 0x27}},
       "#\x1b[42m#\x1b[3;6H\x1b[41m#\x1b[13;41H"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig("xterm-256color", 25, 80);
    Frame frame;
    frame.Resize(25, 80, PcCell('.', 0x17, false));
    frame.CursorVisible = true;
    frame.CursorRow = 12;
    frame.CursorColumn = 40;
    rig.Present(frame);
    for (const Change& change : c.changes)
      frame.At(change.row, change.column) = PcCell('#', change.attribute, false);
    EXPECT_EQ(rig.Present(frame), c.expected);
    EXPECT_EQ(rig.Mismatches(frame), "");
  }
}

// A row changed in each way its cells are taken in, one run after another:
// what was shown, then what is to show, as glyphs and one attribute a cell
// ('a': 0x1F, 'b': 0x17, blanks of which look alike; 'c': 0x4E; 'd': 0x70).
TEST(ScreenEncoder, ChangedRunsOfEveryKindShowExactly) {
  struct Case {
    const char* what;
    const char* was;
    const char* wasLooks;
    const char* is;
    const char* isLooks;
  };
  const Case cases[] = {
      {"glyphs, their blanks, then glyphs of their look again", "..........", "dddddddddd",
       "ab  cd  ef", "aaaaaaaaaa"},
      {"a run changing its look midway", "..........", "dddddddddd", "abcdefghij", "aaacccaaad"},
      {"blanks over blanks of another background", "          ", "aaaaaaaaaa", "          ",
       "ccccaaaacc"},
      {"blanks over blanks that look the same, amid changed glyphs", "          ", "aaaaaaaaaa",
       "x        y", "abbbbbbbba"},
      {"changes across short and long gaps of cells as they were", "abcdefghij", "dddddddddd",
       "Xbc.efgh.X", "ddddddddcd"},
      {"blanks after glyphs of another look, glyphs after blanks", "abcdefghij", "aaaaaaaaaa",
       "ab  cd  ef", "ccaaaaccaa"},
  };
  const auto Looks = [](uint8_t code) -> uint8_t {
    switch (code) {
      case 'a':
        return 0x1F;
      case 'b':
        return 0x17;
      case 'c':
        return 0x4E;
      default:
        return 0x70;
    }
  };
  for (const char* type : {"xterm-256color", "ansi", "vt220"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(type) + ": " + c.what);
      Rig rig(type, 3, 10);
      Frame frame;
      frame.Resize(3, 10);
      // The row at the bottom, whose last cell some terminals never write.
      for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 10; ++column)
          frame.At(row, column) = PcCell(c.was[column], Looks(c.wasLooks[column]), false);
      }
      rig.Present(frame);
      for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 10; ++column)
          frame.At(row, column) = PcCell(c.is[column], Looks(c.isLooks[column]), false);
      }
      rig.Present(frame);
      EXPECT_EQ(rig.Mismatches(frame), "");
    }
  }
}

TEST(ScreenEncoder, RunsOfBlanksGoTheCheapestWay) {
  struct Case {
    const char* what;
    int first, last;  // the blanks, on the top row
    int glyphAt;      // a glyph changed after them, or -1
    const char* sent;
  };
  const Case cases[] = {
      {"a short run, written", 10, 12, -1, "\x1b[1;11H   "},
      {"a glyph right after: repeated, no move after it", 10, 29, 30, "\x1b[1;11H \x1b[19b#"},
      {"a glyph far after: erased, and a move there", 10, 29, 70, "\x1b[1;11H\x1b[20X\x1b[71G#"},
      {"to the row's end: cleared to it", 60, 79, -1, "\x1b[1;61H\x1b[K"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig("xterm-256color", 25, 80);
    Frame frame;
    frame.Resize(25, 80, PcCell('.', 0x17, false));
    rig.Present(frame);
    for (int column = c.first; column <= c.last; ++column)
      frame.At(0, column) = PcCell(' ', 0x17, false);
    if (c.glyphAt >= 0) frame.At(0, c.glyphAt) = PcCell('#', 0x17, false);
    EXPECT_EQ(rig.Present(frame), c.sent);
    EXPECT_EQ(rig.Mismatches(frame), "");
  }
}

TEST(ScreenEncoder, AnEraseEndsItsPieceTheRestGoesDownAsAStrip) {
  // A window's sides over a wide terminal: a side, blanks and a side on
  // each row, all changed.
  struct Case {
    const char* what;
    const char* type;
    const char* sent;
  };
  const Case cases[] = {
      {"erased: each side down as a strip, no move across every row", "linux",
       "\x1b[3;2H\x1b[30;46m#\x1b[148X\n\b#\x1b[148X\n\b#\x1b[148X\n\b#\x1b[148X\x1b[3;151H#\n\b#"
       "\n\b#"
       "\n\b#"},
      {"repeated: the cursor ends past the blanks, the row at once", "xterm-256color",
       "\x1b[3;2H\x1b[30;46m# \x1b[147b#\n\x1b[2G# \x1b[147b#\n\x1b[2G# \x1b[147b#\n\x1b[2G# "
       "\x1b[147b#"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig(c.type, 25, 200);
    Frame frame;
    frame.Resize(25, 200, PcCell('.', 0x17, false));
    rig.Present(frame);
    for (int row = 2; row <= 5; ++row) {
      frame.At(row, 1) = frame.At(row, 150) = PcCell('#', 0x30, false);
      for (int column = 2; column < 150; ++column)
        frame.At(row, column) = PcCell(' ', 0x30, false);
    }
    EXPECT_EQ(rig.Present(frame), c.sent);
    EXPECT_EQ(rig.Mismatches(frame), "");
  }
}

TEST(ScreenEncoder, ARepeatStartsWhereTheCursorStandsOverCellsLikeIt) {
  struct Case {
    const char* what;
    char32_t between;  // the two cells after the first glyph, unchanged
    const char* sent;
  };
  const Case cases[] = {
      {"blanks between: in the repeat", U' ', "\x1b[1;11H# \x1b[29b#"},
      {"other glyphs between: written again, then the repeat", U'.', "\x1b[1;11H#.. \x1b[27b#"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig("xterm-256color", 25, 80);
    Frame frame;
    frame.Resize(25, 80, PcCell('.', 0x17, false));
    frame.At(0, 11) = frame.At(0, 12) = PcCell(c.between, 0x17, false);
    rig.Present(frame);
    frame.At(0, 10) = PcCell('#', 0x17, false);
    for (int column = 13; column <= 40; ++column)
      frame.At(0, column) = PcCell(' ', 0x17, false);
    frame.At(0, 41) = PcCell('#', 0x17, false);
    EXPECT_EQ(rig.Present(frame), c.sent);
    EXPECT_EQ(rig.Mismatches(frame), "");
  }
}

TEST(ScreenEncoder, RedrawsEverythingAfterInvalidateAndOnResize) {
  Rig rig("xterm-256color", 25, 80);
  Frame frame;
  frame.Resize(25, 80);
  Scribbler scribbler(11);
  scribbler.Scribble(frame);
  rig.Present(frame);
  // Something else scribbles on the terminal behind the encoder's back.
  rig.Model().Feed("\x1b[5;5H\x1b[31mgarbage\x1b[1;1H\x1b[44m\x1b[K");
  rig.Encoder().Invalidate();
  rig.Present(frame);
  EXPECT_EQ(rig.Mismatches(frame), "");

  Rig small("xterm-256color", 10, 30);
  frame.Resize(10, 30);
  scribbler.Scribble(frame);
  small.Present(frame);
  EXPECT_EQ(small.Mismatches(frame), "");
}

TEST(ScreenEncoder, EachPcColourInTheTerminalsOwnSequences) {
  // One cell changed on a terminal cleared in its default colours, the
  // cursor where the cell is: its rendition and glyph are all that is sent.
  struct Case {
    const char* type;
    uint8_t attr;
    const char* bytes;
  } cases[] = {
      {"xterm-256color", 0x07, "\x1b[37;40mA"},    // light grey: white
      {"xterm-256color", 0x01, "\x1b[34;40mA"},    // blue
      {"xterm-256color", 0x02, "\x1b[32;40mA"},    // green
      {"xterm-256color", 0x03, "\x1b[36;40mA"},    // cyan
      {"xterm-256color", 0x04, "\x1b[31;40mA"},    // red
      {"xterm-256color", 0x05, "\x1b[35;40mA"},    // magenta
      {"xterm-256color", 0x06, "\x1b[33;40mA"},    // brown: yellow
      {"xterm-256color", 0x08, "\x1b[90;40mA"},    // dark grey: bright black
      {"xterm-256color", 0x09, "\x1b[94;40mA"},    // light blue
      {"xterm-256color", 0x0E, "\x1b[93;40mA"},    // yellow: bright yellow
      {"xterm-256color", 0x0F, "\x1b[97;40mA"},    // white: bright white
      {"xterm-256color", 0x10, "\x1b[30;44mA"},    // on blue
      {"xterm-256color", 0x20, "\x1b[30;42mA"},    // on green
      {"xterm-256color", 0x30, "\x1b[30;46mA"},    // on cyan
      {"xterm-256color", 0x40, "\x1b[30;41mA"},    // on red
      {"xterm-256color", 0x50, "\x1b[30;45mA"},    // on magenta
      {"xterm-256color", 0x60, "\x1b[30;43mA"},    // on brown: yellow
      {"xterm-256color", 0x70, "\x1b[30;47mA"},    // on light grey: white
      {"xterm-256color", 0x9E, "\x1b[5;93;44mA"},  // blinking yellow on blue
      // Eight colours: a bright one is the base colour in bold.
      {"xterm", 0x06, "\x1b[33;40mA"},
      {"xterm", 0x08, "\x1b[1;30;40mA"},
      {"xterm", 0x1E, "\x1b[1;33;44mA"},
      {"xterm", 0x4F, "\x1b[1;37;41mA"},
      {"linux", 0x9E, "\x1b[1;5;33;44mA"},
      // No colours: brightness and blinking are all there is to show.
      {"vt220", 0x17, "A"},
      {"vt220", 0x1E, "\x1b[1mA"},
      {"vt220", 0x9E, "\x1b[1;5mA"},
      // Dark grey, as under a shadow, is dimmer than the window: plain, not bold.
      {"vt220", 0x08, "A"},
      {"vt100", 0x08, "A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + ", attribute " + std::to_string(c.attr));
    Rig rig(c.type, 1, 10);
    Frame frame;
    frame.Resize(1, 10);
    rig.Present(frame);
    frame.At(0, 0) = PcCell('A', c.attr, false);
    EXPECT_EQ(rig.Present(frame), c.bytes);
  }
}

// A frame that ends with the last column written and the cursor hidden:
// some terminals forget the wrap still pending when the cursor is hidden,
// others keep it (the model forgets it), so the next frame's first cell is
// reached by a move either way, not by writing on.
TEST(ScreenEncoder, AWrapPendingWhenTheCursorHidesIsNotWrittenOn) {
  Rig rig("xterm-256color", 3, 10);
  Frame frame;
  frame.Resize(3, 10);
  frame.CursorVisible = true;
  rig.Present(frame);
  for (int column = 0; column < 10; ++column)
    frame.At(0, column) = PcCell('a' + column, 0x1F, false);
  frame.CursorVisible = false;
  rig.Present(frame);
  frame.At(1, 0) = PcCell('B', 0x1F, false);
  frame.At(1, 1) = PcCell('C', 0x1F, false);
  rig.Present(frame);
  EXPECT_EQ(rig.Mismatches(frame), "");
}

TEST(ScreenEncoder, BrightColoursAreBoldOnEightColourTerminals) {
  Rig rig("xterm", 25, 80);
  Frame frame;
  frame.Resize(25, 80);
  frame.At(0, 0) = PcCell('A', 0x19, false);  // light blue on blue
  frame.At(0, 1) = PcCell('B', 0x14, false);  // red on blue
  rig.Present(frame);
  EXPECT_EQ(rig.Model().At(0, 0).Pen, (ModelPen{4, 4, true, false, false, false}));
  EXPECT_EQ(rig.Model().At(0, 1).Pen, (ModelPen{1, 4, false, false, false, false}));
}

// Frames composed one from another say where they changed; the encoder may
// look only there when it showed the frame composed before, and never else.
TEST(ScreenEncoder, ComposedFramesShowExactlyWhatEverWasShownBefore) {
  struct Case {
    const char* what;
    bool skipsOne;     // a frame composed and never shown
    bool invalidates;  // the terminal scribbled on behind the encoder's back
  };
  const Case cases[] = {
      {"every frame shown", false, false},
      {"a frame composed but not shown", true, false},
      {"the terminal left in an unknown state", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig("xterm-256color", 25, 80);
    PcScreen screen;
    screen.Cells.assign(25 * PcColumns, 0x1F00 | '.');
    Frame frame;
    ComposeFrame(screen, 25, 80, frame);
    rig.Present(frame);
    for (int step = 0; step < 3; ++step) {
      const PcScreen last = screen;
      // Each step changes a stretch of its own row, apart from the others.
      for (int column = 10; column < 30; ++column)
        screen.Cells[(4 + 6 * step) * PcColumns + column] =
            static_cast<uint16_t>(0x4E00 | ('a' + step));
      ComposeFrame(screen, 25, 80, frame, &last);
      if (step == 1 && c.skipsOne) continue;
      if (step == 1 && c.invalidates) {
        rig.Model().Feed("\x1b[20;5H\x1b[31mgarbage");
        rig.Encoder().Invalidate();
      }
      rig.Present(frame);
      ASSERT_EQ(rig.Mismatches(frame), "") << "step " << step;
    }
  }
}

// The PC screen after host calls, as the front end reads it.
PcScreen EmulatedScreen(int rows = 25) {
  PcScreen screen;
  screen.Rows = rows;
  screen.Mono = pc::ReadVideoMode() == pc::MonoVideoMode;
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= PcColumns; ++column)
      screen.Cells.push_back(static_cast<uint16_t>(emulated::AttrAt(column, row) << 8 |
                                                   emulated::CharAt(column, row)));
  }
  screen.CursorVisible = emulated::CursorVisible();
  screen.CursorRow = emulated::CursorScreenRow() - 1;
  screen.CursorColumn = emulated::CursorScreenColumn() - 1;
  return screen;
}

Frame FrameOfEmulatedScreen(int rows = 25) {
  Frame frame;
  ComposeFrame(EmulatedScreen(rows), rows, PcColumns, frame);
  return frame;
}

// Frames of the PC screen composed as the front end composes them: into the
// same frame, from the screen composed before.
class Composer {
 public:
  const Frame& Next() {
    const PcScreen screen = EmulatedScreen();
    ComposeFrame(screen, 25, PcColumns, frame_, last_.Cells.empty() ? nullptr : &last_);
    last_ = screen;
    return frame_;
  }

 private:
  PcScreen last_;
  Frame frame_;
};

TEST(ScreenEncoder, WindowOpenAndCloseTouchOnlyTheRowsTheyChange) {
  emulated::PowerOn();
  Rig rig("xterm-256color", 25, 80);
  InitScreen();
  for (uint8_t row = 1; row < ScreenRows; ++row)
    WriteAt(1, row, "Text beneath the window, row after row, with a word or two more.");
  const Frame before = FrameOfEmulatedScreen();
  rig.Present(before);

  OpenWindow(10, 5, 40, 12, ColourScheme[4], ColourScheme[5]);
  WriteText("Hello");
  const Frame open = FrameOfEmulatedScreen();
  rig.Present(open);
  EXPECT_EQ(rig.Mismatches(open), "");
  for (int row = 0; row < 25; ++row) {
    for (int column = 0; column < 80; ++column) {
      // The window with its shadow: rows 5-13, columns 10-42.
      const bool inside = row >= 4 && row <= 12 && column >= 9 && column <= 41;
      if (!inside) {
        EXPECT_FALSE(rig.Model().Touched(row, column)) << row << "," << column;
      }
    }
  }

  CloseWindow();
  const Frame closed = FrameOfEmulatedScreen();
  rig.Present(closed);
  EXPECT_EQ(rig.Mismatches(before), "");
}

TEST(ScreenEncoder, NineWindowsOpenAndCloseExactlyOnEveryTerminal) {
  // Each frame composed afresh, and composed from the last as the front end does.
  for (const bool fromLast : {false, true}) {
    for (const TerminalType& t : Types) {
      SCOPED_TRACE(std::string(t.type) + (t.repeatsWide ? "" : ", ASCII repeat only") +
                   (fromLast ? ", composed from the last screen" : ""));
      emulated::PowerOn();
      Rig rig(t.type, 25, 80, t.repeatsWide);
      Composer composer;
      auto present = [&]() -> Frame {
        const Frame frame = fromLast ? composer.Next() : FrameOfEmulatedScreen();
        rig.Present(frame);
        return frame;
      };
      InitScreen();
      for (uint8_t row = 1; row < ScreenRows; ++row)
        WriteAt(1, row, "The quick brown fox jumps over the lazy dog. \x01\xb0\xdb\x84");
      present();
      for (int k = 0; k < 9; ++k) {
        OpenWindow(2 + 3 * k, 2 + k, 41 + 3 * k, 13 + k, ColourScheme[4], ColourScheme[5]);
        WriteText("A line in the window");
        const Frame frame = present();
        ASSERT_EQ(rig.Mismatches(frame), "") << "window " << k + 1 << " open";
      }
      for (int k = 9; k > 0; --k) {
        CloseWindow();
        const Frame frame = present();
        ASSERT_EQ(rig.Mismatches(frame), "") << "window " << k << " closed";
      }
    }
  }
}

TEST(ScreenEncoder, MonochromeScreenOnAColourTerminal) {
  emulated::PowerOn(pc::MonoVideoMode, 25);
  Rig rig("xterm-256color", 25, 80);
  InitScreen();
  OpenWindow(10, 5, 40, 12, ColourScheme[4], ColourScheme[5]);
  WriteText("Hello");
  const Frame frame = FrameOfEmulatedScreen();
  rig.Present(frame);
  EXPECT_EQ(rig.Mismatches(frame), "");
  // Black on light grey in mode 7 is reverse video of the adapter's light
  // grey on black, not of the terminal's own colours.
  EXPECT_EQ(rig.Model().At(5, 11).Glyph, U'H');
  EXPECT_EQ(rig.Model().At(5, 11).Pen, (ModelPen{7, 0, false, false, false, true}));
  EXPECT_EQ(rig.Model().At(1, 1).Pen.Bg, 0);  // the screen's blanks: black
  CloseWindow();
}

}  // namespace
}  // namespace textwin::terminal
