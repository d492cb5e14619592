/*
 * Holds two parallel tables of slot values and copies one into ColourScheme at start, chosen by
 * the video mode, so later readers index a single array on either screen.
 */
#include <textwin/screen/colour_scheme.h>

#include <textwin/pc/pc.h>
#include <textwin/screen/console.h>

namespace textwin {

namespace {

constexpr uint8_t ColourDefaults[ColourSlots + 1] = {
    0,     LightGrey, White,     Blue, Black,     Cyan,  Black, LightGrey,
    Black, Red,       LightGrey, Cyan, LightGrey, Black, White,
};

constexpr uint8_t MonochromeValues[ColourSlots + 1] = {
    0,     LightGrey, LightGrey, Black, Black,     LightGrey, White,     Black,
    Black, White,     LightGrey, Black, LightGrey, Black,     LightGrey,
};

}  // namespace

uint8_t ColourScheme[ColourSlots + 1];

void StartColourScheme() {
  const uint8_t* values = VideoMode() == pc::MonoVideoMode ? MonochromeValues : ColourDefaults;
  // The bound is inclusive because slots count from 1 and the unused index 0 is copied too.
  for (uint8_t slot = 0; slot <= ColourSlots; ++slot)
    ColourScheme[slot] = values[slot];
}

}  // namespace textwin
