// Runs a program on a pseudo-terminal of a given size and type, as a user's
// terminal would, and records every byte it sends. The capture is split into
// bursts wherever the output pauses, so a host that waits between its steps
// shows what each step cost. The output also goes through the model
// terminal, which answers cursor reports as xterm would (or as tmux would,
// repeating only ASCII, with --ascii-repeat) and reports stray sequences.
// The program runs in the C.UTF-8 locale, as the model reads UTF-8.
// Keys given with --keys are typed once the output has been quiet a while.
//   pty_capture [--rows N] [--columns N] [--term TYPE] [--keys BYTES]
//               [--ascii-repeat] [--capture FILE] -- program args...
// Prints one line per burst, a total, the bells rung and what the program
// left on the screen; exits with the program's status.
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "model_terminal.h"

namespace {

constexpr int BurstGapMs = 60;

long long NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

int main(int argc, char** argv) {
  winsize size{25, 80, 0, 0};
  const char* type = "xterm-256color";
  std::string keys;
  const char* captureFile = nullptr;
  bool asciiRepeat = false;
  int first = 1;
  for (; first < argc; ++first) {
    const std::string arg = argv[first];
    if (arg == "--") {
      ++first;
      break;
    }
    if (arg == "--ascii-repeat") {
      asciiRepeat = true;
      continue;
    }
    if (first + 1 >= argc) break;
    if (arg == "--rows")
      size.ws_row = static_cast<unsigned short>(std::atoi(argv[++first]));
    else if (arg == "--columns")
      size.ws_col = static_cast<unsigned short>(std::atoi(argv[++first]));
    else if (arg == "--term")
      type = argv[++first];
    else if (arg == "--keys")
      keys = argv[++first];
    else if (arg == "--capture")
      captureFile = argv[++first];
  }
  if (first >= argc) {
    std::fprintf(stderr, "usage: pty_capture [options] -- program args...\n");
    return 2;
  }

  int master = -1;
  const pid_t child = forkpty(&master, nullptr, nullptr, &size);
  if (child < 0) {
    std::perror("forkpty");
    return 2;
  }
  if (child == 0) {
    setenv("TERM", type, 1);
    setenv("LC_ALL", "C.UTF-8", 1);  // the model terminal reads UTF-8
    execvp(argv[first], argv + first);
    std::perror(argv[first]);
    _exit(127);
  }

  textwin::testing::ModelTerminal model(size.ws_row, size.ws_col);
  model.RepeatsWide = !asciiRepeat;
  std::string capture;
  std::vector<size_t> bursts;
  long long last = NowMs();
  bool typed = keys.empty();
  for (;;) {
    pollfd fd{master, POLLIN, 0};
    const int ready = poll(&fd, 1, BurstGapMs);
    if (ready == 0) {
      if (!typed && NowMs() - last > 3 * BurstGapMs) {
        if (write(master, keys.data(), keys.size()) < 0) break;
        typed = true;
      }
      continue;
    }
    char bytes[4096];
    const ssize_t count = read(master, bytes, sizeof bytes);
    if (count <= 0) break;  // the program has ended and closed the terminal
    const long long now = NowMs();
    if (bursts.empty() || now - last > BurstGapMs) bursts.push_back(0);
    bursts.back() += static_cast<size_t>(count);
    last = now;
    capture.append(bytes, static_cast<size_t>(count));
    model.Feed(std::string(bytes, static_cast<size_t>(count)));
    if (!model.Replies.empty()) {
      if (write(master, model.Replies.data(), model.Replies.size()) < 0) break;
      model.Replies.clear();
    }
  }
  int status = 0;
  waitpid(child, &status, 0);

  for (size_t i = 0; i < bursts.size(); ++i)
    std::printf("burst %zu: %zu bytes\n", i + 1, bursts[i]);
  std::printf("total: %zu bytes in %zu bursts\n", capture.size(), bursts.size());
  std::printf("bells: %d\n", model.Bells());
  // What the program left on the terminal once it had given it back.
  for (int row = 0; row < model.Rows(); ++row) {
    std::string text = model.RowText(row);
    text.erase(text.find_last_not_of(' ') + 1);
    if (!text.empty()) std::printf("screen: %s\n", text.c_str());
  }
  for (const std::string& fault : model.Faults)
    std::printf("terminal model: %s\n", fault.c_str());
  if (captureFile != nullptr) {
    if (FILE* file = std::fopen(captureFile, "wb")) {
      std::fwrite(capture.data(), 1, capture.size(), file);
      std::fclose(file);
    }
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return 128 + WTERMSIG(status);
}
