// The terminal front end's start on terminals that never answer (as under
// `script`, or a terminal without cursor reports), at sizes up to huge: how
// long until the first frame has arrived whole, its bytes, and the
// program's peak memory. Goals: the first frame within 20 ms of the start;
// memory and the frame's bytes the same at every size, since only the PC
// screen's cells (80 x 50 at most) are ever drawn.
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

// Runs `argv` on a terminal of `rows` x `columns` that never answers, until
// the hint has arrived; then ends it.
Start RunOnce(char** argv, int rows, int columns) {
  Start start;
  winsize size{static_cast<unsigned short>(rows), static_cast<unsigned short>(columns), 0, 0};
  int master = -1;
  const double begun = NowMs();
  const pid_t child = forkpty(&master, nullptr, nullptr, &size);
  if (child < 0) return start;
  if (child == 0) {
    setenv("TERM", "xterm-256color", 1);
    execvp(argv[0], argv);
    _exit(127);
  }
  std::string output;
  while (output.find(Hint) == std::string::npos && NowMs() - begun < TimeoutMs) {
    pollfd fd{master, POLLIN, 0};
    if (poll(&fd, 1, 100) <= 0) continue;
    char bytes[65536];
    const ssize_t count = read(master, bytes, sizeof bytes);
    if (count <= 0) break;
    output.append(bytes, static_cast<size_t>(count));
  }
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
    std::printf("%-12s %11.1f ms %11.1f ms %11.1f ms %12zu %9ld kB\n", name, median,
                times.front(), times.back(), last.Bytes, last.PeakKb);
  }
  std::printf("goal: the first frame within %.0f ms (median): %s\n", GoalMs,
              met ? "met" : "missed");
  return 0;
}
