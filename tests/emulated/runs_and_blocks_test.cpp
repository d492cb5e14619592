// The emulated PC's runs and blocks at their edges: runs of every length the
// machine moves and fills in classes, and blocks freed out of their order.
#include <platform/emulated/emulated_pc.h>

#include <textwin/pc/pc.h>

#include "support/machine_test.h"

namespace textwin {
namespace {

using RunsAndBlocksTest = testing::MachineTest;

// A power-on screen as bytes: blanks (20h) at even offsets, attribute 07h at odd.
uint8_t PowerOnByte(uint16_t offset) { return offset % 2 == 0 ? 0x20 : 0x07; }

// Runs of every length up to past two screen rows, at even and odd offsets,
// from a heap block to the screen and as fills of words: each writes its
// bytes exactly, and the bytes on either side stay as they were. The
// expected screen is worked out here, byte by byte.
TEST_F(RunsAndBlocksTest, RunsOfEveryLengthWriteTheirBytesAndNoMore) {
  constexpr uint16_t Longest = 2 * 160 + 40;
  constexpr uint16_t Value = 0x4F2A;
  const pc::Segment block = pc::Allocate(Longest + 1);
  for (uint16_t i = 0; i <= Longest; ++i)
    pc::PokeByte(block, i, static_cast<uint8_t>(i * 13 + 5));
  for (const uint16_t at : {uint16_t{4 * 160 + 2}, uint16_t{9 * 160 + 7}}) {
    for (uint16_t count = 0; count <= Longest; ++count) {
      pc::FillWords(pc::ColourVideoSegment, 0, 0x0720, 20 * 80);
      pc::CopyFar(pc::ColourVideoSegment, at, block, 1, count);
      for (uint16_t i = at - 40; i < at + Longest + 40; ++i) {
        const uint8_t want = i >= at && i < at + count ? static_cast<uint8_t>((i - at + 1) * 13 + 5)
                                                       : PowerOnByte(i);
        ASSERT_EQ(pc::PeekByte(pc::ColourVideoSegment, i), want)
            << count << " bytes moved to " << at << ", byte " << i;
      }
      pc::FillWords(pc::ColourVideoSegment, at, Value, count / 2);
      for (uint16_t i = at - 40; i < at + Longest + 40; ++i) {
        const uint16_t end = at + count / 2 * 2;
        const bool filled = i >= at && i < end;
        const bool moved = i >= end && i < at + count;
        const uint8_t want = filled  ? (i - at) % 2 == 0 ? Value & 0xFF : Value >> 8
                             : moved ? static_cast<uint8_t>((i - at + 1) * 13 + 5)
                                     : PowerOnByte(i);
        ASSERT_EQ(pc::PeekByte(pc::ColourVideoSegment, i), want)
            << count / 2 << " words filled at " << at << ", byte " << i;
      }
    }
  }
  pc::Free(block, Longest + 1);
}

// Blocks freed in any order: every block left keeps its bytes, and one
// taken into a freed block's place is found by its own segment.
TEST_F(RunsAndBlocksTest, HeapBlocksKeepTheirBytesWhicheverIsFreed) {
  struct Case {
    const char* what;
    int freed;  // 0-based, of three blocks taken in turn
  } cases[] = {{"the first", 0}, {"the middle one", 1}, {"the last", 2}};
  for (const Case& c : cases) {
    emulated::PowerOn();
    pc::Segment blocks[3];
    for (int i = 0; i < 3; ++i) {
      blocks[i] = pc::Allocate(64);
      pc::FillWords(blocks[i], 0, static_cast<uint16_t>(0x1111 * (i + 1)), 32);
    }
    pc::Free(blocks[c.freed], 64);
    const pc::Segment again = pc::Allocate(64);
    pc::FillWords(again, 0, 0x7777, 32);
    for (int i = 0; i < 3; ++i) {
      if (i == c.freed) continue;
      EXPECT_EQ(pc::PeekWord(blocks[i], 0), 0x1111 * (i + 1)) << c.what << " freed, block " << i;
      EXPECT_EQ(pc::PeekWord(blocks[i], 62), 0x1111 * (i + 1)) << c.what << " freed, block " << i;
    }
    EXPECT_EQ(pc::PeekWord(again, 62), 0x7777) << c.what;
    // Given back last first, each still holds what was written in it.
    for (int i = 2; i >= 0; --i) {
      const pc::Segment block = i == c.freed ? again : blocks[i];
      EXPECT_EQ(pc::PeekWord(block, 30), i == c.freed ? 0x7777 : 0x1111 * (i + 1)) << c.what;
      pc::Free(block, 64);
    }
    EXPECT_EQ(emulated::LiveBlocks(), 0u) << c.what;
  }
}

}  // namespace
}  // namespace textwin
