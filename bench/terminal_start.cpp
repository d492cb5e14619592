// The terminal front end's start on terminals that never answer (as under
// `script`, or a terminal without cursor reports), at sizes up to huge: how
// long until the first frame has arrived whole, its bytes, and the
// program's peak memory. Goals: the first frame within 20 ms of the start;
// memory and the frame's bytes the same at every size, since only the PC
// screen's cells (80 x 50 at most) are ever drawn. Then a paste of 300
// characters into the prompt's 30-wide field and Enter after it: how long
// until the program has ended (goal: within a second).
//   terminal_start [program [args...]]
// runs the prompt tool by default and watches for its hint line.
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr const char* Hint = "Enter accepts, Esc cancels.";
constexpr int Runs = 15;
constexpr int TimeoutMs = 10000;
constexpr double GoalMs = 20;
constexpr double PasteGoalMs = 1000;

double NowMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// The peak resident memory of `pid` in kilobytes, from /proc.
long PeakKilobytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return -1;
}

struct Start {
  double FirstFrameMs = -1;
  size_t Bytes = 0;
  long PeakKb = -1;
};

// Takes what `master` sends until `done` says so or the time is up.
template <typename Done>
void Drain(int master, std::string& output, double begun, Done done) {
  while (!done() && NowMs() - begun < TimeoutMs) {
    pollfd fd{master, POLLIN, 0};
    if (poll(&fd, 1, 10) <= 0) continue;
    char bytes[65536];
    const ssize_t count = read(master, bytes, sizeof bytes);
    if (count <= 0) return;
    output.append(bytes, static_cast<size_t>(count));
  }
}

pid_t Spawn(char** argv, int rows, int columns, int& master) {
  winsize size{static_cast<unsigned short>(rows), static_cast<unsigned short>(columns), 0, 0};
  const pid_t child = forkpty(&master, nullptr, nullptr, &size);
  if (child == 0) {
    setenv("TERM", "xterm-256color", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    execvp(argv[0], argv);
    _exit(127);
  }
  return child;
}

// The prompt with a 30-wide field, a bracketed paste of 300 characters and
// Enter: the time from the paste to the program's end, or -1.
double PasteThenEnter(const char* prompt) {
  char* argv[] = {const_cast<char*>(prompt), const_cast<char*>("--width"), const_cast<char*>("30"),
                  nullptr};
  int master = -1;
  const pid_t child = Spawn(argv, 25, 80, master);
  if (child < 0) return -1;
  std::string output;
  Drain(master, output, NowMs(), [&] { return output.find(Hint) != std::string::npos; });
  std::string paste = "\x1b[200~";
  for (int i = 0; i < 300; ++i)
    paste += static_cast<char>('a' + i % 26);
  paste += "\x1b[201~\r";
  const double pasted = NowMs();
  if (write(master, paste.data(), paste.size()) < 0) return -1;
  int status = 0;
  bool ended = false;
  Drain(master, output, pasted, [&] { return ended = waitpid(child, &status, WNOHANG) == child; });
  const double took = NowMs() - pasted;
  if (!ended) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
  }
  close(master);
  return ended ? took : -1;
}

// Runs `argv` on a terminal of `rows` x `columns` that never answers, until
// the hint has arrived; then ends it.
Start RunOnce(char** argv, int rows, int columns) {
  Start start;
  int master = -1;
  const double begun = NowMs();
  const pid_t child = Spawn(argv, rows, columns, master);
  if (child < 0) return start;
  std::string output;
  Drain(master, output, begun, [&] { return output.find(Hint) != std::string::npos; });
  if (output.find(Hint) != std::string::npos) {
    start.FirstFrameMs = NowMs() - begun;
    start.Bytes = output.size();
    start.PeakKb = PeakKilobytes(child);
  }
  kill(child, SIGTERM);
  // Drain until it has gone, so that it never blocks writing.
  for (int status = 0; waitpid(child, &status, WNOHANG) == 0;) {
    char bytes[4096];
    pollfd fd{master, POLLIN, 0};
    if (poll(&fd, 1, 10) > 0 && read(master, bytes, sizeof bytes) <= 0) break;
  }
  waitpid(child, nullptr, 0);
  close(master);
  return start;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> program;
  static char defaultProgram[] = TEXTWIN_PROMPT;
  if (argc > 1) {
    program.assign(argv + 1, argv + argc);
  } else {
    program.push_back(defaultProgram);
  }
  program.push_back(nullptr);
  struct Size {
    int Rows, Columns;
  };
  const Size sizes[] = {{25, 80}, {60, 200}, {300, 1000}, {2000, 4000}, {3000, 6000}};
  std::printf("%-12s %14s %14s %14s %12s %12s\n", "terminal", "first frame", "(fastest)",
              "(slowest)", "bytes", "peak memory");
  bool met = true;
  for (const Size& size : sizes) {
    std::vector<double> times;
    Start last;
    for (int run = 0; run < Runs; ++run) {
      last = RunOnce(program.data(), size.Rows, size.Columns);
      if (last.FirstFrameMs < 0) break;
      times.push_back(last.FirstFrameMs);
    }
    char name[32];
    std::snprintf(name, sizeof name, "%dx%d", size.Columns, size.Rows);
    if (times.empty()) {
      std::printf("%-12s no first frame within %d ms\n", name, TimeoutMs);
      met = false;
      continue;
    }
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    met = met && median <= GoalMs;
    std::printf("%-12s %11.1f ms %11.1f ms %11.1f ms %12zu %9ld kB\n", name, median, times.front(),
                times.back(), last.Bytes, last.PeakKb);
  }
  std::printf("goal: the first frame within %.0f ms (median): %s\n", GoalMs,
              met ? "met" : "missed");
  if (argc == 1) {
    std::vector<double> times;
    for (int run = 0; run < Runs; ++run)
      times.push_back(PasteThenEnter(defaultProgram));
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    std::printf(
        "a paste of 300 into a field of 30, then Enter: ended after %.1f ms (median; "
        "goal: within %.0f ms): %s\n",
        median, PasteGoalMs, median >= 0 && median <= PasteGoalMs ? "met" : "missed");
  }
  return 0;
}
