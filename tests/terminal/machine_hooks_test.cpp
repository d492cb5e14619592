// What the terminal front end reads from the emulated machine: a count that
// moves whenever the screen may have changed, and the screen buffer itself.
#include <gtest/gtest.h>

#include <platform/emulated/emulated_pc.h>
#include <textwin/pc/pc.h>

namespace textwin::emulated {
namespace {

// The steps run one after another on the same machine without a new PowerOn, so each is judged by
// the count just before it and not by a fixed number.
TEST(MachineHooks, ScreenChangesCountVideoWritesAndCursorChangesOnly) {
  PowerOn();
  struct Step {
    const char* what;
    void (*act)();
    bool changes;
  };
  const Step steps[] = {
      {"a byte poked into video RAM", [] { pc::PokeByte(pc::ColourVideoSegment, 10, 'x'); }, true},
      {"a cell written by the BIOS", [] { pc::WriteCells('y', 0x1F, 3); }, true},
      {"a block copied onto the screen",
       [] { pc::CopyFar(pc::ColourVideoSegment, 0, pc::ColourVideoSegment, 160, 20); }, true},
      {"the cursor moved", [] { pc::SetCursorPosition(3, 4); }, true},
      {"the cursor hidden", [] { pc::SetCursorShape(0x20, 7); }, true},
      {"video RAM read", [] { (void)pc::PeekWord(pc::ColourVideoSegment, 0); }, false},
      {"a heap block written",
       [] {
         const pc::Segment block = pc::Allocate(16);
         pc::PokeWord(block, 0, 0x1234);
         pc::Free(block, 16);
       },
       false},
      {"the clock read", [] { (void)pc::ReadClock(); }, false},
  };
  for (const Step& step : steps) {
    const uint32_t before = ScreenChanges();
    step.act();
    // Only a difference is asked for; how far the count moves is left open.
    EXPECT_EQ(ScreenChanges() != before, step.changes) << step.what;
  }
}

// Both modes are checked because colour and monochrome text have their buffers at different
// segments.
TEST(MachineHooks, ScreenBytesAreTheCurrentModesBuffer) {
  for (const uint8_t mode : {uint8_t{3}, pc::MonoVideoMode}) {
    PowerOn(mode, 25);
    PutCell(2, 3, 'Q', 0x4E);
    const uint8_t* bytes = ScreenBytes();
    // A row is 80 cells of two bytes, character then attribute. Column 2, row 3, counted from 1,
    // is therefore at 2 * 160 + 2, with its attribute one byte later.
    EXPECT_EQ(bytes[2 * 160 + 2], 'Q') << +mode;
    EXPECT_EQ(bytes[2 * 160 + 3], 0x4E) << +mode;
  }
}

}  // namespace
}  // namespace textwin::emulated
