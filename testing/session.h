// The kit's own parts, shared between its files: the running host and the
// strict checks. Only the kit includes this.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace textwin::testing::kit {

// Queues keystrokes (scan code high, character low) and lets a waiting host
// run on until it waits again or ends.
void Feed(const std::vector<uint16_t>& keystrokes);

// Whether a Pc is on with strict mode.
bool StrictOn();

// Ends the test for a misuse: on the host's thread the host is stopped and
// the test sees a Failure with `message` when it gets the machine back; on
// the test's own thread (a toolkit call made straight from the test) the
// Failure is thrown at once.
[[noreturn]] void Misuse(const std::string& message);

// The video memory beside the visible screen, filled with a pattern that no
// program writes by chance, so that a write outside the screen shows.
void GuardOffScreen();
// Where the pattern was first overwritten ("B800:0FA0, row 26 of 25") and
// restores it; empty when nothing was.
std::string OffScreenWrite();

// The strict checks' own state, back to a fresh machine's.
void ResetStrictChecks();

}  // namespace textwin::testing::kit
