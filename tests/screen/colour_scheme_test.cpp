/*
 * Checks the table of colour slots against the values expected in colour and mono modes, and that
 * a slot changed by a host colours the next screen drawn and is reset by power-on.
 */
#include <textwin/screen/colour_scheme.h>

#include <textwin/screen/console.h>
#include <textwin/screen/screen.h>

#include "support/machine_test.h"

namespace textwin {
namespace {

using testing::MachineTest;

using ColourSchemeTest = MachineTest;

constexpr uint8_t Defaults[] = {7, 15, 1, 0, 3, 0, 7, 0, 4, 7, 3, 7, 0, 15};
constexpr uint8_t Monochrome[] = {7, 7, 0, 0, 7, 15, 0, 0, 15, 7, 0, 7, 0, 7};

TEST_F(ColourSchemeTest, SlotsHoldTheirValuesForTheMode) {
  struct Case {
    uint8_t mode;
    const uint8_t* values;
  } cases[] = {{3, Defaults}, {2, Defaults}, {7, Monochrome}};
  for (const Case& c : cases) {
    emulated::PowerOn(c.mode);
    for (uint8_t slot = 1; slot <= ColourSlots; ++slot) {
      // Slots count from one but the arrays from zero: slot 1 is compared with element 0.
      EXPECT_EQ(ColourScheme[slot], c.values[slot - 1])
          << "mode " << int(c.mode) << " slot " << int(slot);
    }
  }
}

TEST_F(ColourSchemeTest, AHostsSlotIsWhatLaterReadsSee) {
  ColourScheme[ScreenBackgroundSlot] = Green;
  InitScreen();
  // Green is 2, so the background nibble changes and the foreground stays 7.
  EXPECT_EQ(emulated::AttrAt(40, 12), 0x27);
  // Power-on brings the table back to its defaults.
  emulated::PowerOn();
  EXPECT_EQ(ColourScheme[ScreenBackgroundSlot], Blue);
}

}  // namespace
}  // namespace textwin
