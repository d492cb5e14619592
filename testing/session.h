// The kit's own parts, shared between its files: the running host and the
// strict checks. Only the kit includes this.
#pragma once

#include <csetjmp>
#include <cstdint>
#include <string>
#include <vector>

#include <pthread.h>
#include <textwin/testing.h>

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

// The test's call to the kit under way, for the Failures it throws: the
// outermost one counts, as a kit call may make others.
class CallSite {
 public:
  explicit CallSite(const Site& site);
  ~CallSite();
  CallSite(const CallSite&) = delete;
  CallSite& operator=(const CallSite&) = delete;

 private:
  bool outermost_;
};

// --- The host's thread guarded (guard.cpp) ---
// While a Pc is on, a crash signal on the host's thread, or the stop that
// StopHost sends it, jumps back to `escape` instead of ending the process;
// the same signals elsewhere go where they went before.
void InstallSignalGuards();
void RemoveSignalGuards();
// On the host's thread, around its run: an alternate stack (a stack
// overflow is a crash like any other) and the jump back armed.
void GuardHostThread(sigjmp_buf* escape);
void UnguardHostThread();
// The signal that jumped back, 0 if none.
int HostSignal();
// The stop for a host over its budget, sent from the test's thread.
void StopHost(pthread_t host);
// "SIGSEGV (Segmentation fault)".
std::string SignalName(int signal);
bool IsStop(int signal);

}  // namespace textwin::testing::kit
