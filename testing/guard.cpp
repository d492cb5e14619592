// The host's thread guarded against what would otherwise end the whole test
// binary: a crash (a fault or an abort on that thread) and a run that never
// hands the machine back. Either jumps back to where the host's thread began
// its run, abandoning the host's frames as they stand (their objects are not
// destroyed), so that the kit can fail the one test and the suite go on.
// Signals on any other thread keep the dispositions they had before the Pc.
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include <pthread.h>

#include "session.h"

namespace textwin::testing::kit {

namespace {

// The stop for a host over its budget: the signal of a process over its CPU
// time, and one that no host of the toolkit has a use for.
constexpr int StopSignal = SIGXCPU;
constexpr int GuardedSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, StopSignal};
constexpr size_t AltStackBytes = 64 * 1024;

struct Guard {
  struct sigaction before[std::size(GuardedSignals)];
  bool installed = false;
  volatile sig_atomic_t armed = 0;  // the host's thread runs its host
  pthread_t host{};
  sigjmp_buf* escape = nullptr;
  volatile sig_atomic_t signal = 0;
  std::vector<char> altStack;
};
Guard guard;

size_t IndexOf(int signal) {
  size_t i = 0;
  while (GuardedSignals[i] != signal)
    ++i;
  return i;
}

void OnSignal(int signal, siginfo_t* info, void*) {
  if (guard.armed && pthread_equal(pthread_self(), guard.host)) {
    guard.armed = 0;
    guard.signal = signal;
    siglongjmp(*guard.escape, 1);
  }
  if (signal == StopSignal) return;  // the host got past its run meanwhile
  // Not the host's: as without the kit. A fault returns and faults again
  // under the old disposition; a signal sent (raise, abort) is sent again.
  sigaction(signal, &guard.before[IndexOf(signal)], nullptr);
  if (info->si_code <= 0) raise(signal);
}

}  // namespace

void InstallSignalGuards() {
  if (guard.installed) return;
  struct sigaction action {};
  action.sa_sigaction = OnSignal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (size_t i = 0; i < std::size(GuardedSignals); ++i)
    sigaction(GuardedSignals[i], &action, &guard.before[i]);
  guard.installed = true;
}

void RemoveSignalGuards() {
  if (!guard.installed) return;
  for (size_t i = 0; i < std::size(GuardedSignals); ++i)
    sigaction(GuardedSignals[i], &guard.before[i], nullptr);
  guard.installed = false;
}

void GuardHostThread(sigjmp_buf* escape) {
  guard.altStack.assign(AltStackBytes, 0);
  stack_t stack{};
  stack.ss_sp = guard.altStack.data();
  stack.ss_size = guard.altStack.size();
  sigaltstack(&stack, nullptr);
  guard.host = pthread_self();
  guard.escape = escape;
  guard.signal = 0;
  guard.armed = 1;
}

void UnguardHostThread() {
  guard.armed = 0;
  stack_t off{};
  off.ss_flags = SS_DISABLE;
  sigaltstack(&off, nullptr);
}

int HostSignal() { return guard.signal; }

void StopHost(pthread_t host) { pthread_kill(host, StopSignal); }

bool IsStop(int signal) { return signal == StopSignal; }

std::string SignalName(int signal) {
  const char* abbreviation = sigabbrev_np(signal);
  const char* description = sigdescr_np(signal);
  return "SIG" + std::string(abbreviation != nullptr ? abbreviation : "?") + " (" +
         (description != nullptr ? description : "unknown signal") + ")";
}

}  // namespace textwin::testing::kit
