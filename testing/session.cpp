// The host on a thread of its own, handing the machine back and forth with
// the test: only one of the two runs at a time, so the emulated machine, which
// is plain global state, needs no locking of its own. The host's thread waits
// in the keyboard (no key queued) until the test queues keys; it ends by
// returning, through Exit, through exit, unwound when the test stops it, or
// abandoned by the guard (guard.cpp) when it crashes or overruns its budget.
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <thread>

#include <platform/emulated/devices.h>
#include <platform/emulated/emulated_pc.h>
#include <pthread.h>
#include <textwin/testing.h>

#include "session.h"

namespace textwin::testing {

namespace {

enum class Phase { Idle, Running, Waiting, Ended };

// Thrown on the host's thread to unwind it: not a std::exception, so that a
// host's own handlers for those let it pass.
struct HostStops {};
struct HostEnds {
  int code;
};

// Long enough for any host that waits now and then; a sanitizer's build runs
// the same host many times slower, and is given as many times the time.
#if defined(__SANITIZE_ADDRESS__)
constexpr uint32_t DefaultBudgetMs = 45000;
#else
constexpr uint32_t DefaultBudgetMs = 10000;
#endif
// What a shell gives a program ended by a signal.
constexpr int SignalExitBase = 128;

struct Session {
  std::mutex mutex;
  std::condition_variable turned;
  bool hostTurn = false;  // the host's thread runs; the test waits
  Phase phase = Phase::Idle;
  bool stop = false;  // the test asks a waiting host to unwind
  int exitCode = 0;
  std::string misuse;          // why strict mode stopped the host
  std::exception_ptr escaped;  // what the host let out
  std::thread host;
  std::thread::id hostId;
  pthread_t hostNative{};
  bool on = false;  // a Pc exists
  bool strict = true;
  bool fatalAllowed = false;
  uint32_t budgetMs = DefaultBudgetMs;
  const Site* site = nullptr;  // the test's kit call under way
};

Session session;

bool OnHostThread() {
  return session.phase != Phase::Idle && std::this_thread::get_id() == session.hostId;
}

// The host's side of the hand-over: gives the machine to the test, and
// waits for it back.
void HandToTest(std::unique_lock<std::mutex>& lock) {
  session.hostTurn = false;
  session.turned.notify_all();
  session.turned.wait(lock, [] { return session.hostTurn; });
}

void WaitForKeys() {
  if (!OnHostThread()) throw Failure("the program waits for a key, and none is queued");
  std::unique_lock lock(session.mutex);
  session.phase = Phase::Waiting;
  HandToTest(lock);
  if (session.stop) throw HostStops{};
  session.phase = Phase::Running;
}

// The toolkit's own way out, its fatal report (exit code 9).
[[noreturn]] void ProgramEnds(uint8_t code) {
  if (!OnHostThread()) {
    throw Failure("the program ended with exit code " + std::to_string(code) +
                  ", called from the test rather than from a host it runs");
  }
  if (!session.fatalAllowed) {
    // The report ends with the cursor on its row.
    const std::string report = emulated::RowAsUtf8(emulated::CursorScreenRow());
    session.misuse = "the toolkit ended the host with exit code " + std::to_string(code) +
                     ", its fatal report: \"" + report +
                     "\" (AllowFatalReport lets a test expect it)";
  }
  throw HostEnds{code};
}

// The test's side: lets the host run until it waits or ends, then looks at
// what it did. A host over its budget is stopped, and waited for.
void HandToHost() {
  {
    std::unique_lock lock(session.mutex);
    session.hostTurn = true;
    session.turned.notify_all();
    const auto handedBack = [] { return !session.hostTurn; };
    if (!session.turned.wait_for(lock, std::chrono::milliseconds(session.budgetMs), handedBack)) {
      kit::StopHost(session.hostNative);
      session.turned.wait(lock, handedBack);
    }
  }
  if (session.phase == Phase::Ended && session.host.joinable()) session.host.join();
  if (!session.misuse.empty()) {
    const std::string message = std::move(session.misuse);
    session.misuse.clear();
    throw Failure(message);
  }
  if (session.escaped) {
    std::exception_ptr escaped = session.escaped;
    session.escaped = nullptr;
    std::rethrow_exception(escaped);
  }
  if (session.strict) {
    const std::string where = kit::OffScreenWrite();
    if (!where.empty()) {
      throw Failure("textwin strict mode: the host wrote outside the visible screen, at " + where +
                    ", other than through a toolkit call");
    }
  }
}

int RunHost(std::function<int()>& host) {
  try {
    return host();
  } catch (const HostEnds& end) {
    return end.code;
  } catch (const HostStops&) {
  } catch (...) {
    session.escaped = std::current_exception();
  }
  return 0;
}

// Why the guard jumped back.
std::string Abandoned(int signal) {
  if (kit::IsStop(signal)) {
    return "the host ran for " + std::to_string(session.budgetMs) +
           " ms without waiting for a key or ending, and was stopped (Budget sets the time)";
  }
  return "the host crashed with " + kit::SignalName(signal) +
         "; its thread was abandoned where it stood";
}

void HostMain(std::function<int()> host) {
  {
    std::unique_lock lock(session.mutex);
    session.turned.wait(lock, [] { return session.hostTurn; });
  }
  int code = 0;
  sigjmp_buf escape;
  kit::GuardHostThread(&escape);
  if (sigsetjmp(escape, 1) == 0) {
    code = RunHost(host);
  } else {
    code = SignalExitBase + kit::HostSignal();
    session.misuse = Abandoned(kit::HostSignal());
  }
  kit::UnguardHostThread();
  std::unique_lock lock(session.mutex);
  session.exitCode = code;
  session.phase = Phase::Ended;
  session.hostTurn = false;
  session.turned.notify_all();
}

}  // namespace

namespace kit {

CallSite::CallSite(const Site& site) : outermost_(session.site == nullptr) {
  if (outermost_) session.site = &site;
}
CallSite::~CallSite() {
  if (outermost_) session.site = nullptr;
}

bool StrictOn() { return session.on && session.strict; }

void Misuse(const std::string& message) {
  const std::string text = "textwin strict mode: " + message;
  if (!OnHostThread()) throw Failure(text);
  session.misuse = text;
  throw HostStops{};
}

void Feed(const std::vector<uint16_t>& keystrokes) {
  if (keystrokes.empty()) return;  // a waiting host would find none
  emulated::PushKeystrokes(keystrokes.data(), keystrokes.size());
  if (session.phase == Phase::Waiting) HandToHost();
}

}  // namespace kit

Failure::Failure(const std::string& message)
    : std::runtime_error(session.site == nullptr
                             ? message
                             : std::string(session.site->file_name()) + ":" +
                                   std::to_string(session.site->line()) + ": " + message) {}

Pc::Pc(uint8_t mode, uint8_t rows, Site site) {
  kit::CallSite call(site);
  if (session.on) throw Failure("Pc: another Pc is on; the kit has one machine");
  emulated::PowerOn(mode, rows);
  kit::InstallSignalGuards();
  session.on = true;
  session.strict = true;
  session.fatalAllowed = false;
  session.budgetMs = DefaultBudgetMs;
  session.phase = Phase::Idle;
  session.stop = false;
  session.exitCode = 0;
  kit::ResetStrictChecks();
  kit::GuardOffScreen();
  emulated::OnKeysRunOut(WaitForKeys);
  emulated::SetDeviceHooks({nullptr, ProgramEnds});
}

Pc::~Pc() {
  if (session.phase == Phase::Waiting) {
    session.stop = true;
    std::unique_lock lock(session.mutex);
    session.hostTurn = true;
    session.turned.notify_all();
    session.turned.wait(lock, [] { return !session.hostTurn; });
  }
  if (session.host.joinable()) session.host.join();
  // The machine goes off with the Pc: what its program still held is no
  // leak of the test's (LiveBlocks is there to check it).
  emulated::ProgramExits();
  session.misuse.clear();
  session.escaped = nullptr;
  session.phase = Phase::Idle;
  emulated::SetDeviceHooks({});
  emulated::OnKeysRunOut(nullptr);
  kit::RemoveSignalGuards();
  session.on = false;
}

void Pc::Strict(bool on) { session.strict = on; }
void Pc::AllowFatalReport(bool on) { session.fatalAllowed = on; }
void Pc::Budget(uint32_t milliseconds) { session.budgetMs = milliseconds; }

void Pc::Start(std::function<int()> host, Site site) {
  kit::CallSite call(site);
  if (session.phase == Phase::Running || session.phase == Phase::Waiting) {
    throw Failure("Run: a host is already running on this Pc");
  }
  if (session.host.joinable()) session.host.join();
  session.phase = Phase::Running;
  session.stop = false;
  session.host = std::thread(HostMain, std::move(host));
  session.hostId = session.host.get_id();
  session.hostNative = session.host.native_handle();
  HandToHost();
}

void Pc::RunMain(int (*main)(int, char**), std::initializer_list<std::string_view> args,
                 Site site) {
  Run(
      [main, strings = std::vector<std::string>(args.begin(), args.end())]() mutable {
        std::vector<char*> argv;
        static char name[] = "host";
        argv.push_back(name);
        for (std::string& arg : strings)
          argv.push_back(arg.data());
        argv.push_back(nullptr);
        return main(static_cast<int>(argv.size() - 1), argv.data());
      },
      site);
}

bool Pc::Waiting() const { return session.phase == Phase::Waiting; }
bool Pc::Ended() const { return session.phase == Phase::Ended; }

int Pc::ExitCode(Site site) const {
  kit::CallSite call(site);
  if (session.phase == Phase::Waiting)
    throw Failure("ExitCode: the host has not ended; it waits for a key");
  if (session.phase != Phase::Ended) throw Failure("ExitCode: no host has run on this Pc");
  return session.exitCode;
}

Pc& Pc::Keystroke(uint8_t ch, uint8_t scan, Site site) {
  kit::CallSite call(site);
  kit::Feed({static_cast<uint16_t>(scan << 8 | ch)});
  return *this;
}

size_t Pc::PendingKeys() const { return emulated::PendingKeys(); }

uint32_t Pc::Clock() const { return emulated::TimeOfDay(); }
void Pc::SetClock(uint32_t hundredths) { emulated::SetTimeOfDay(hundredths); }
void Pc::AdvanceClock(uint32_t hundredths) {
  emulated::SetTimeOfDay(emulated::TimeOfDay() + hundredths);
}
void Pc::SetDate(uint16_t year, uint8_t month, uint8_t day) { emulated::SetDate(year, month, day); }

}  // namespace textwin::testing

// A host that calls exit ends as if its main had returned the code; anything
// else that calls it ends the process as usual. The kit's link wraps exit.
extern "C" [[noreturn]] void __real_exit(int code);
extern "C" [[noreturn]] void __wrap_exit(int code) {
  using namespace textwin::testing;
  if (session.on && OnHostThread()) throw HostEnds{code & 0xFF};
  __real_exit(code);
}
