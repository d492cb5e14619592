// The emulated PC itself: the hardware behaviour the toolkit's tests rely on.
#include <platform/emulated/emulated_pc.h>

#include <iterator>
#include <vector>

#include <textwin/pc/pc.h>

#include "support/machine_test.h"

namespace textwin {
namespace {

using testing::MachineTest;

using EmulatedPcTest = MachineTest;
using EmulatedPcDeathTest = MachineTest;

int refills_asked = 0;

TEST_F(EmulatedPcTest, VideoOffsetsWrapAt16Bits) {
  pc::PokeWord(0xB800, 0xFFFF, 0x4241);
  EXPECT_EQ(pc::PeekByte(0xB800, 0xFFFF), 0x41);
  EXPECT_EQ(pc::PeekByte(0xB800, 0x0000), 0x42);
  EXPECT_EQ(pc::PeekWord(0xB800, 0xFFFF), 0x4241);
  pc::CopyFar(0xB800, 0x100, 0xB800, 0xFFFF, 2);
  EXPECT_EQ(pc::PeekWord(0xB800, 0x100), 0x4241);
  // A fill that runs over the end of the segment carries on at its start.
  pc::FillWords(0xB800, 0xFFFC, 0x1F2A, 3);
  EXPECT_EQ(pc::PeekWord(0xB800, 0xFFFC), 0x1F2A);
  EXPECT_EQ(pc::PeekWord(0xB800, 0xFFFE), 0x1F2A);
  EXPECT_EQ(pc::PeekWord(0xB800, 0x0000), 0x1F2A);
  EXPECT_EQ(pc::PeekWord(0xB800, 0x0002), 0x0720);
}

TEST_F(EmulatedPcTest, WordsReachTheLastBytesOfAHeapBlock) {
  const pc::Segment block = pc::Allocate(10);
  pc::FillWords(block, 0, 0x5A5A, 5);
  pc::PokeWord(block, 8, 0x1234);
  EXPECT_EQ(pc::PeekWord(block, 6), 0x5A5A);
  EXPECT_EQ(pc::PeekWord(block, 8), 0x1234);
  pc::Free(block, 10);
}

// A power-on screen as bytes: blanks (20h) at even offsets, attribute 07h at odd.
uint8_t BlankByte(uint16_t offset) { return offset % 2 == 0 ? 0x20 : 0x07; }

TEST_F(EmulatedPcTest, RunsOfWordsMoveBetweenTheProgramAndVideoMemory) {
  struct Case {
    const char* what;
    uint16_t offset;
    uint16_t count;
  } cases[] = {
      {"a screen row", 160, 80},
      {"ending at the segment's last byte", 0xFFF0, 8},
      {"wrapping round the segment's end", 0xFFFC, 4},
      {"from an odd offset, across the end", 0xFFFF, 3},
      {"no words at all", 0x200, 0},
  };
  for (const Case& c : cases) {
    emulated::PowerOn();
    uint16_t words[80];
    for (uint16_t i = 0; i < 80; ++i)
      words[i] = static_cast<uint16_t>(0x4100 + i * 0x0101);
    const uint32_t changes = emulated::ScreenChanges();
    pc::PokeWords(pc::ColourVideoSegment, c.offset, words, c.count);
    // The front end learns of the change.
    if (c.count > 0) {
      EXPECT_NE(emulated::ScreenChanges(), changes) << c.what;
    }
    for (uint16_t i = 0; i < c.count * 2; ++i) {
      const uint8_t expected = i % 2 == 0 ? words[i / 2] & 0xFF : words[i / 2] >> 8;
      EXPECT_EQ(pc::PeekByte(pc::ColourVideoSegment, c.offset + i), expected) << c.what << " " << i;
    }
    // The bytes on either side stay as they were.
    const uint16_t before = c.offset - 1, after = c.offset + c.count * 2;
    EXPECT_EQ(pc::PeekByte(pc::ColourVideoSegment, before), BlankByte(before)) << c.what;
    EXPECT_EQ(pc::PeekByte(pc::ColourVideoSegment, after), BlankByte(after)) << c.what;

    uint16_t back[82];
    for (uint16_t& word : back)
      word = 0xEEEE;
    pc::PeekWords(pc::ColourVideoSegment, c.offset, back + 1, c.count);
    for (uint16_t i = 0; i < c.count; ++i)
      EXPECT_EQ(back[1 + i], words[i]) << c.what << " " << i;
    // Only the words asked for are read into the program's memory.
    EXPECT_EQ(back[0], 0xEEEE) << c.what;
    EXPECT_EQ(back[1 + c.count], 0xEEEE) << c.what;
  }
}

TEST_F(EmulatedPcTest, RunsOfWordsReachTheLastBytesOfAHeapBlock) {
  const pc::Segment block = pc::Allocate(10);
  const uint16_t words[5] = {0x1111, 0x2222, 0x3333, 0x4444, 0x5555};
  pc::PokeWords(block, 0, words, 5);
  uint16_t back[2];
  pc::PeekWords(block, 6, back, 2);
  EXPECT_EQ(back[0], 0x4444);
  EXPECT_EQ(back[1], 0x5555);
  // A heap block written is no change of the screen.
  const uint32_t changes = emulated::ScreenChanges();
  pc::PokeWords(block, 2, words, 4);
  EXPECT_EQ(emulated::ScreenChanges(), changes);
  EXPECT_EQ(pc::PeekWord(block, 8), 0x4444);
  pc::Free(block, 10);
}

// Every byte of the colour screen different from its neighbours, so that a
// row moved to the wrong place or by the wrong amount shows.
void PatternScreen() {
  for (uint32_t offset = 0; offset < 0x10000; ++offset)
    pc::PokeByte(pc::ColourVideoSegment, static_cast<uint16_t>(offset),
                 static_cast<uint8_t>(offset * 7 + (offset >> 8)));
}

std::vector<uint8_t> ColourScreen() {
  std::vector<uint8_t> bytes(0x10000);
  for (uint32_t offset = 0; offset < 0x10000; ++offset)
    bytes[offset] = pc::PeekByte(pc::ColourVideoSegment, static_cast<uint16_t>(offset));
  return bytes;
}

// Rows of cells moved at once come out as the same moves one after the other.
TEST_F(EmulatedPcTest, RowsMoveAsSingleMovesInTurn) {
  struct Case {
    const char* what;
    uint16_t to, toStride, from, fromStride, count, rows;
  } cases[] = {
      {"a rectangle down and right", 10 * 160 + 20, 160, 2 * 160 + 4, 160, 84, 13},
      {"rows up by one, as a scroll", 160 + 8, 160, 2 * 160 + 8, 160, 40, 20},
      {"each row onto the next one's source", 3 * 160, 160, 2 * 160, 160, 60, 5},
      {"rows packed back to back", 0x8000, 30, 160, 160, 30, 8},
      {"a short run of a few bytes", 20 * 160 + 1, 160, 5 * 160 + 3, 160, 3, 4},
      {"rows round the segment's end", 0xFF00, 160, 400, 160, 50, 4},
      {"no rows", 0, 160, 800, 160, 40, 0},
      {"rows of nothing", 0, 160, 800, 160, 0, 6},
  };
  for (const Case& c : cases) {
    emulated::PowerOn();
    PatternScreen();
    for (uint16_t i = 0; i < c.rows; ++i) {
      pc::CopyFar(pc::ColourVideoSegment, static_cast<uint16_t>(c.to + i * c.toStride),
                  pc::ColourVideoSegment, static_cast<uint16_t>(c.from + i * c.fromStride),
                  c.count);
    }
    const std::vector<uint8_t> expected = ColourScreen();
    emulated::PowerOn();
    PatternScreen();
    const uint32_t changes = emulated::ScreenChanges();
    pc::CopyFarRows(pc::ColourVideoSegment, c.to, c.toStride, pc::ColourVideoSegment, c.from,
                    c.fromStride, c.count, c.rows);
    if (c.rows > 0 && c.count > 0) {
      EXPECT_NE(emulated::ScreenChanges(), changes) << c.what;
    }
    EXPECT_EQ(ColourScreen(), expected) << c.what;
  }
}

// Rows of cells filled at once come out as the same fills one after the other.
TEST_F(EmulatedPcTest, RowFillsAreSingleFillsInTurn) {
  struct Case {
    const char* what;
    uint16_t offset, count, rows, stride;
  } cases[] = {
      {"a window's interior", 3 * 160 + 22, 38, 10, 160},
      {"rows of a few cells", 161, 3, 5, 160},
      {"rows that overlap", 800, 40, 4, 30},
      {"rows round the segment's end", 0xFF00, 20, 4, 160},
      {"a row ending at the segment's last byte", 0xFFF0, 8, 1, 160},
      {"no rows", 800, 40, 0, 160},
      {"rows of nothing", 800, 0, 3, 160},
  };
  constexpr uint16_t Value = 0x4F2A;
  for (const Case& c : cases) {
    emulated::PowerOn();
    PatternScreen();
    for (uint16_t i = 0; i < c.rows; ++i)
      pc::FillWords(pc::ColourVideoSegment, static_cast<uint16_t>(c.offset + i * c.stride), Value,
                    c.count);
    const std::vector<uint8_t> expected = ColourScreen();
    emulated::PowerOn();
    PatternScreen();
    const uint32_t changes = emulated::ScreenChanges();
    pc::FillWordRows(pc::ColourVideoSegment, c.offset, Value, c.count, c.rows, c.stride);
    if (c.rows > 0 && c.count > 0) {
      EXPECT_NE(emulated::ScreenChanges(), changes) << c.what;
    }
    EXPECT_EQ(ColourScreen(), expected) << c.what;
  }
}

TEST_F(EmulatedPcTest, RowsGoToAHeapBlockAndBack) {
  struct Case {
    const char* what;
    uint16_t rowBytes, rows, at;
  } cases[] = {
      {"a saved window's rows", 84, 13, 4 * 160 + 10},
      {"single bytes", 1, 3, 161},
      {"a few bytes", 6, 2, 322},
      {"a dozen bytes", 12, 4, 480},
      {"just over sixteen", 17, 3, 1601},
      {"whole screen rows", 160, 5, 320},
      {"the whole screen in one", 4000, 1, 0},
  };
  for (const Case& c : cases) {
    emulated::PowerOn();
    PatternScreen();
    const std::vector<uint8_t> before = ColourScreen();
    const uint16_t size = c.rowBytes * c.rows;
    const pc::Segment block = pc::Allocate(size);
    pc::CopyFarRows(block, 0, c.rowBytes, pc::ColourVideoSegment, c.at, 160, c.rowBytes, c.rows);
    // The block holds the rows back to back.
    for (uint16_t row = 0; row < c.rows; ++row) {
      for (uint16_t i = 0; i < c.rowBytes; ++i) {
        ASSERT_EQ(pc::PeekByte(block, row * c.rowBytes + i), before[c.at + row * 160 + i])
            << c.what << " " << row << " " << i;
      }
    }
    pc::FillWords(pc::ColourVideoSegment, 0, 0x0720, 0x8000);
    // Another block taken meanwhile: the first is found again by its segment.
    const pc::Segment other = pc::Allocate(16);
    pc::CopyFarRows(pc::ColourVideoSegment, c.at, 160, block, 0, c.rowBytes, c.rowBytes, c.rows);
    std::vector<uint8_t> expected(0x10000);
    for (uint32_t offset = 0; offset < 0x10000; ++offset)
      expected[offset] = BlankByte(static_cast<uint16_t>(offset));
    for (uint16_t row = 0; row < c.rows; ++row) {
      for (uint16_t i = 0; i < c.rowBytes; ++i)
        expected[c.at + row * 160 + i] = before[c.at + row * 160 + i];
    }
    EXPECT_EQ(ColourScreen(), expected) << c.what;
    pc::Free(other, 16);
    pc::Free(block, size);
  }
}

TEST_F(EmulatedPcTest, FillsAStrideApartTouchOnlyTheirItems) {
  struct Case {
    const char* what;
    uint16_t offset;
    uint16_t count;
    uint16_t stride;
    uint16_t size;  // 1: FillBytesApart, 2: FillWordsApart
  } cases[] = {
      {"attributes along a row", 161, 10, 2, 1},
      {"four attributes", 161, 4, 2, 1},
      {"five attributes", 161, 5, 2, 1},
      {"nine attributes", 161, 9, 2, 1},
      {"a shadow's row of attributes", 163, 40, 2, 1},
      {"seventeen attributes up to the segment's last byte", 0xFFDF, 17, 2, 1},
      {"attributes up to the segment's last byte", 0xFFF1, 8, 2, 1},
      {"attributes down a column", 321, 8, 160, 1},
      {"cells down a column", 320, 8, 160, 2},
      {"three cells down a column", 320, 3, 160, 2},
      {"a frame's side of ten cells", 482, 10, 160, 2},
      {"eleven attributes down a column", 643, 11, 160, 1},
      {"cells every other one", 0, 5, 4, 2},
      {"a column round the segment's end", 0xFF00, 4, 160, 2},
      {"a word at the segment's last byte", 0xFFFF, 1, 160, 2},
      {"none", 500, 0, 2, 1},
  };
  constexpr uint16_t Value = 0x4F2A;
  for (const Case& c : cases) {
    emulated::PowerOn();
    const uint32_t changes = emulated::ScreenChanges();
    if (c.size == 1) {
      pc::FillBytesApart(pc::ColourVideoSegment, c.offset, Value & 0xFF, c.count, c.stride);
    } else {
      pc::FillWordsApart(pc::ColourVideoSegment, c.offset, Value, c.count, c.stride);
    }
    if (c.count > 0) {
      EXPECT_NE(emulated::ScreenChanges(), changes) << c.what;
    }
    // Every byte of the segment: the items' bytes hold the value, the rest
    // are as at power-on.
    std::vector<int> expected(0x10000, -1);
    for (uint16_t i = 0; i < c.count; ++i) {
      const uint16_t at = c.offset + i * c.stride;
      expected[at] = Value & 0xFF;
      if (c.size == 2) expected[static_cast<uint16_t>(at + 1)] = Value >> 8;
    }
    for (uint32_t at = 0; at < 0x10000; ++at) {
      const uint8_t want = expected[at] >= 0 ? expected[at] : BlankByte(at);
      ASSERT_EQ(pc::PeekByte(pc::ColourVideoSegment, at), want) << c.what << " at " << at;
    }
  }
}

TEST_F(EmulatedPcTest, ServiceNineWritesFromTheCursorAndLeavesIt) {
  pc::SetCursorPosition(24, 78);
  pc::WriteCells('z', 0x4E, 3);  // runs past the last cell, into the page beyond
  EXPECT_EQ(emulated::CharAt(79, 25), 'z');
  EXPECT_EQ(emulated::CharAt(80, 25), 'z');
  EXPECT_EQ(pc::PeekWord(0xB800, 25 * 160), 0x4E7A);
  EXPECT_EQ(emulated::CharAt(1, 1), ' ');
  EXPECT_EQ(emulated::CursorScreenColumn(), 79);
  EXPECT_EQ(emulated::CursorScreenRow(), 25);
}

TEST_F(EmulatedPcTest, ServiceEightReadsUnderTheCursor) {
  emulated::PutCell(5, 3, 'q', 0x1F);
  pc::SetCursorPosition(2, 4);
  EXPECT_EQ(pc::ReadCell(), 0x1F71);
}

TEST_F(EmulatedPcTest, KeystrokesComeAsServiceZeroHandsThemOut) {
  struct Case {
    const char* what;
    uint16_t queued;
    uint16_t read;
  } cases[] = {
      {"a character", 0x1E61, 0x1E61},
      {"an extended key", 0x4B00, 0x4B00},
      {"a character typed as its code, E0h", 0x00E0, 0x00E0},
      {"grey Left of an enhanced keyboard", 0x4BE0, 0x4B00},
      {"keypad Enter", 0xE00D, 0x1C0D},
      {"keypad /", 0xE02F, 0x352F},
      {"Ctrl+PgUp, the last scan code the service knows", 0x8400, 0x8400},
  };
  for (const Case& c : cases) {
    emulated::PushKey(c.queued & 0xFF, c.queued >> 8);
    EXPECT_EQ(pc::ReadKeystroke(), c.read) << c.what;
  }
  // Keys the service does not know are skipped: F11, Ctrl+Up, Alt+[ (marked F0h).
  emulated::PushKey(0x00, 0x85);
  emulated::PushKey(0x00, 0x8D);
  emulated::PushKey(0xF0, 0x1A);
  emulated::PushKey('z', 0x2C);
  EXPECT_EQ(pc::ReadKeystroke(), 0x2C7A);
  EXPECT_EQ(emulated::PendingKeys(), 0u);
}

TEST_F(EmulatedPcTest, ServiceOneSaysAKeyWaitsAndLeavesIt) {
  EXPECT_FALSE(pc::KeystrokeWaiting());
  emulated::PushKey('a', 0x1E);
  EXPECT_TRUE(pc::KeystrokeWaiting());
  EXPECT_TRUE(pc::KeystrokeWaiting());
  EXPECT_EQ(emulated::PendingKeys(), 1u);
  EXPECT_EQ(pc::ReadKeystroke(), 0x1E61);
  EXPECT_FALSE(pc::KeystrokeWaiting());
  // Keys service 00h would skip are taken out, not reported: F11, then a
  // grey Left, which waits as 00h hands it out.
  emulated::PushKey(0x00, 0x85);
  EXPECT_FALSE(pc::KeystrokeWaiting());
  EXPECT_EQ(emulated::PendingKeys(), 0u);
  emulated::PushKey(0x00, 0x85);
  emulated::PushKey(0xE0, 0x4B);
  EXPECT_TRUE(pc::KeystrokeWaiting());
  EXPECT_EQ(emulated::PendingKeys(), 1u);
  EXPECT_EQ(pc::ReadKeystroke(), 0x4B00);
  // Looking never asks for more keys, and takes no clock reading.
  refills_asked = 0;
  emulated::OnKeysRunOut([] { ++refills_asked; });
  const uint32_t reads = emulated::ClockReads();
  EXPECT_FALSE(pc::KeystrokeWaiting());
  EXPECT_EQ(refills_asked, 0);
  EXPECT_EQ(emulated::ClockReads(), reads);
}

TEST_F(EmulatedPcTest, KeystrokesQueuedAtOnceFollowThoseBeforeAndLogTheCursor) {
  emulated::PushKey('a', 0x1E);
  const uint16_t burst[] = {0x8500, 0x4B00, 0x1C0D};  // F11, skipped; Left; Enter
  emulated::PushKeystrokes(burst, std::size(burst));
  EXPECT_EQ(emulated::PendingKeys(), 4u);
  pc::SetCursorPosition(2, 5);
  EXPECT_EQ(pc::ReadKeystroke(), 0x1E61);
  pc::SetCursorShape(0x20, 7);
  EXPECT_EQ(pc::ReadKeystroke(), 0x4B00);
  pc::SetCursorPosition(24, 79);
  EXPECT_EQ(pc::ReadKeystroke(), 0x1C0D);
  EXPECT_EQ(emulated::PendingKeys(), 0u);
  // One entry for each key the program took, the skipped one none.
  const auto& seen = emulated::CursorAtKeys();
  ASSERT_EQ(seen.size(), 3u);
  const emulated::CursorAtKey expected[] = {{6, 3, true}, {6, 3, false}, {80, 25, false}};
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(seen[i].Column, expected[i].Column) << i;
    EXPECT_EQ(seen[i].Row, expected[i].Row) << i;
    EXPECT_EQ(seen[i].Visible, expected[i].Visible) << i;
  }
  emulated::PowerOn();
  EXPECT_TRUE(emulated::CursorAtKeys().empty());
}

// A refill that queues the next key on the list each time it is asked, and
// notes where the cursor stood when it was.
struct Refills {
  std::vector<uint16_t> keys;
  size_t next = 0;
  std::vector<int> cursorColumns;
};
Refills refills;

void QueueNextKey() {
  refills.cursorColumns.push_back(emulated::CursorScreenColumn());
  if (refills.next < refills.keys.size()) {
    const uint16_t key = refills.keys[refills.next++];
    emulated::PushKey(key & 0xFF, key >> 8);
  }
}

TEST_F(EmulatedPcDeathTest, KeysThatRunOutAreAskedForThenFault) {
  refills = {{0x1E61, 0x4B00}, 0, {}};
  emulated::OnKeysRunOut(QueueNextKey);
  emulated::PushKey('z');
  pc::SetCursorPosition(0, 3);
  EXPECT_EQ(pc::ReadKeystroke(), 'z');  // queued: no refill asked for
  EXPECT_TRUE(refills.cursorColumns.empty());
  pc::SetCursorPosition(0, 7);
  EXPECT_EQ(pc::ReadKeystroke(), 0x1E61);
  pc::SetCursorPosition(0, 9);
  EXPECT_EQ(pc::ReadKeystroke(), 0x4B00);
  // Asked before each of the two, with the screen as the program left it.
  EXPECT_EQ(refills.cursorColumns, (std::vector<int>{8, 10}));
  // A refill that queues nothing leaves the wait a fault.
  EXPECT_DEATH(pc::ReadKeystroke(), "none is queued");
  // Power-on takes the refill away.
  emulated::PowerOn();
  refills = {{0x1C0D}, 0, {}};
  EXPECT_DEATH(pc::ReadKeystroke(), "none is queued");
}

TEST_F(EmulatedPcTest, HeapBlocksAreCountedAndFreed) {
  const pc::Segment a = pc::Allocate(2);
  const pc::Segment b = pc::Allocate(4000);
  EXPECT_NE(a, 0);
  EXPECT_NE(b, a);
  EXPECT_EQ(emulated::LiveBlocks(), 2u);
  EXPECT_EQ(emulated::LiveBytes(), 4002u);
  pc::CopyFar(b, 3998, 0xB800, 0, 2);
  pc::Free(a, 2);
  pc::Free(b, 4000);
  EXPECT_EQ(emulated::LiveBlocks(), 0u);
}

// First fit, as DOS hands out memory: a block that exactly fills the gap a
// freed one left takes it; one a paragraph larger goes past the blocks after.
TEST_F(EmulatedPcTest, ABlockThatExactlyFillsAFreedGapTakesIt) {
  const pc::Segment a = pc::Allocate(16);
  const pc::Segment b = pc::Allocate(48);
  const pc::Segment c = pc::Allocate(16);
  pc::Free(b, 48);
  const pc::Segment larger = pc::Allocate(49);
  EXPECT_GT(larger, c);
  const pc::Segment exact = pc::Allocate(33);  // three paragraphs, as 48 bytes are
  EXPECT_EQ(exact, b);
  const pc::Segment next = pc::Allocate(1);  // the gap full: after the last block
  EXPECT_GT(next, larger);
  EXPECT_EQ(emulated::LiveBlockSizes(), (std::vector<uint16_t>{16, 33, 16, 49, 1}));
  pc::Free(a, 16);
  pc::Free(exact, 33);
  pc::Free(c, 16);
  pc::Free(larger, 49);
  pc::Free(next, 1);
}

TEST_F(EmulatedPcTest, HeapBlocksOfAnySizeStayApartAndFillTheMemoryAsDosWould) {
  // Two blocks taken one after the other: the second begins past the
  // first's last byte, as their linear addresses (segment x 16) go.
  for (uint16_t size : {1, 15, 16, 17, 31, 4001, 65535}) {
    emulated::PowerOn();
    const pc::Segment a = pc::Allocate(size);
    const pc::Segment b = pc::Allocate(size);
    ASSERT_NE(a, 0) << size;
    ASSERT_NE(b, 0) << size;
    EXPECT_GE(b * 16u, a * 16u + size) << size << "-byte blocks at " << a << " and " << b;
    pc::Free(a, size);
    pc::Free(b, size);
  }
  // 576 KiB of conventional memory, each block a whole number of paragraphs.
  struct Case {
    uint16_t size;
    size_t fit;
  } cases[] = {{4001, 146}, {4000, 147}, {65535, 9}, {2049, 285}};
  for (const Case& c : cases) {
    emulated::PowerOn();
    std::vector<pc::Segment> blocks;
    for (pc::Segment block; (block = pc::Allocate(c.size)) != 0;)
      blocks.push_back(block);
    EXPECT_EQ(blocks.size(), c.fit) << c.size << "-byte blocks";
    for (pc::Segment block : blocks)
      pc::Free(block, c.size);
  }
}

TEST_F(EmulatedPcTest, ClockMovesInDosSteps) {
  emulated::SetTimeOfDay(360000);             // 01:00:00.00
  EXPECT_GE(emulated::TimeOfDay(), 360000u);  // the first DOS step at or after it
  EXPECT_LT(emulated::TimeOfDay(), 360006u);
  uint32_t last = emulated::TimeOfDay();
  int changes = 0;
  while (changes < 40) {
    const pc::Clock c = pc::ReadClock();
    const uint32_t now = c.Hour * 360000u + c.Minute * 6000u + c.Second * 100u + c.Hundredths;
    if (now != last) {
      EXPECT_TRUE(now - last == 5 || now - last == 6) << now - last;
      last = now;
      ++changes;
    }
  }
}

TEST_F(EmulatedPcTest, ClockWrapsAtMidnight) {
  emulated::SetTimeOfDay(8639990);
  for (int i = 0; i < 200; ++i)
    pc::ReadClock();
  EXPECT_LT(emulated::TimeOfDay(), 100u);
}

// The date moves on when the clock passes midnight: into the next month,
// the next year and a leap day, each with its day of the week.
TEST_F(EmulatedPcTest, DateMovesOnAtMidnight) {
  struct Case {
    uint16_t year;
    uint8_t month, day;
    pc::Date after;
  };
  const Case cases[] = {
      {2027, 1, 2, {2027, 1, 3, 0}},    // a Saturday, then a Sunday
      {2027, 4, 30, {2027, 5, 1, 6}},   // end of a 30-day month
      {2024, 2, 28, {2024, 2, 29, 4}},  // a leap year's February
      {2100, 2, 28, {2100, 3, 1, 1}},   // a century without a leap day
      {2026, 12, 31, {2027, 1, 1, 5}},  // the year's last day
  };
  for (const Case& c : cases) {
    emulated::SetDate(c.year, c.month, c.day);
    emulated::SetTimeOfDay(8639990);
    const pc::Date before = pc::ReadDate();
    EXPECT_EQ(before.Day, c.day) << c.year << "-" << +c.month << "-" << +c.day;
    for (int i = 0; i < 200; ++i)
      pc::ReadClock();
    const pc::Date d = pc::ReadDate();
    EXPECT_EQ(d.Year, c.after.Year) << c.year << "-" << +c.month << "-" << +c.day;
    EXPECT_EQ(d.Month, c.after.Month) << c.year << "-" << +c.month << "-" << +c.day;
    EXPECT_EQ(d.Day, c.after.Day) << c.year << "-" << +c.month << "-" << +c.day;
    EXPECT_EQ(d.Weekday, c.after.Weekday) << c.year << "-" << +c.month << "-" << +c.day;
  }
}

TEST_F(EmulatedPcDeathTest, MachineFaultsAbortLoudly) {
  EXPECT_DEATH(pc::ReadKeystroke(), "none is queued");
  EXPECT_DEATH(pc::Free(pc::Allocate(10), 12), "with size 12");
  EXPECT_DEATH(pc::CopyFar(pc::Allocate(10), 8, 0xB800, 0, 4), "past the end");
  // Rows that reach past a block's end fault, as the last row's move would.
  EXPECT_DEATH(pc::CopyFarRows(pc::Allocate(30), 0, 10, 0xB800, 0, 160, 10, 4), "past the end");
  EXPECT_DEATH(pc::CopyFarRows(0xB800, 0, 160, 0x2345, 0, 10, 10, 2), "holds no memory");
  EXPECT_DEATH(pc::FillWordRows(pc::Allocate(30), 0, 0, 5, 3, 12),
               "access at [0-9A-F]+:001E, past the end");
  // A word or a fill that runs one byte past the end of a block.
  EXPECT_DEATH(pc::PokeWord(pc::Allocate(10), 9, 0), "access at [0-9A-F]+:000A, past the end");
  EXPECT_DEATH(pc::PeekWord(pc::Allocate(10), 9), "access at [0-9A-F]+:000A, past the end");
  EXPECT_DEATH(pc::FillWords(pc::Allocate(10), 2, 0, 5), "access at [0-9A-F]+:000A, past the end");
  const uint16_t words[4] = {};
  uint16_t back[4];
  EXPECT_DEATH(pc::PokeWords(pc::Allocate(10), 4, words, 4),
               "access at [0-9A-F]+:000A, past the end");
  EXPECT_DEATH(pc::PeekWords(pc::Allocate(10), 3, back, 4),
               "access at [0-9A-F]+:000A, past the end");
  EXPECT_DEATH(pc::PokeWords(0x2345, 0, words, 1), "holds no memory");
  // A stride that runs the last item past the end of a block.
  EXPECT_DEATH(pc::FillBytesApart(pc::Allocate(10), 1, 0, 4, 3),
               "access at [0-9A-F]+:000A, past the end");
  EXPECT_DEATH(pc::FillWordsApart(pc::Allocate(10), 0, 0, 2, 9),
               "access at [0-9A-F]+:000A, past the end");
  EXPECT_DEATH(pc::PeekByte(0x2345, 0), "holds no memory");
}

TEST_F(EmulatedPcDeathTest, ExitEndsTheProcessWithTheCode) {
  EXPECT_EXIT(pc::Exit(9), ::testing::ExitedWithCode(9), "");
}

}  // namespace
}  // namespace textwin
