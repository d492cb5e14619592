// The colour scheme: fourteen colour numbers that hosts read when they pick
// colours for the screen and their windows, slot 1 first, as ColourScheme[slot].
// Program start replaces every slot by its monochrome value on a mode-7 screen,
// so a host reads the same slots on either kind of screen. Hosts may write
// slots at any time; every later use reads them as they stand.
#pragma once

#include <cstdint>

namespace textwin {

constexpr uint8_t ColourSlots = 14;

// The PC's sixteen colour numbers.
// clang-format off
enum Colour : uint8_t {
  Black, Blue, Green, Cyan, Red, Magenta, Brown, LightGrey,
  DarkGrey, LightBlue, LightGreen, LightCyan, LightRed, LightMagenta, Yellow, White,
};
// clang-format on

// Slots with a role in the toolkit.
constexpr uint8_t ScreenTextSlot = 1;
constexpr uint8_t ScreenBackgroundSlot = 3;
constexpr uint8_t WindowTextSlot = 4;
constexpr uint8_t WindowBackgroundSlot = 5;

// Index 0 is unused so that slots count from 1. Written by colour_scheme.cpp
// at program start, and by hosts that choose their own colours.
extern uint8_t ColourScheme[ColourSlots + 1];

// Program start, after the console: defaults, or monochrome values in mode 7.
void StartColourScheme();

}  // namespace textwin
