// Whether the model terminal shows a frame as the screen encoder promises:
// every cell's glyph in the rendition its style asks for on a terminal with
// these capabilities (of a blank, only what shows of it), the cursor's
// visibility and place. Shared by the encoder's tests and its fuzzer.
#pragma once

#include <string>

#include <platform/terminal/capabilities.h>
#include <platform/terminal/screen_encoder.h>

#include "model_terminal.h"

namespace textwin::terminal {

// Where `model` shows something else than `frame`, a line each, the model's
// faults first (about 2,000 bytes at most); empty when it shows the frame.
std::string FrameMismatches(const Frame& frame, const testing::ModelTerminal& model,
                            const Capabilities& caps);

}  // namespace textwin::terminal
