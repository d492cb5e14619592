// twdialog's boxes beside whiptail's and dialog's, each program run whole on
// a pty of 80 x 25 as xterm-256color in a UTF-8 locale: the wall time from
// its start to its end, the box's key typed as soon as its text shows (as a
// script driving it would), on a terminal that answers cursor reports as
// xterm does (the model terminal) and on one that never answers (as under
// `script` or a pipe-driven harness). The programs take turns run by run,
// so that a machine whose speed drifts slows them alike, and the ratio to
// whiptail is the median of the runs' own ratios. Also counts the
// bytes each left unread in the terminal's input at its end: an answer to a
// query the shell would take for typing. Goal: twdialog's median at most
// whiptail's for every box on both terminals, and nothing left unread.
//   box_times twdialog [runs]
// Exits 0 when the goal is met, 1 when not, 2 when twdialog cannot be run.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <platform/hosted/utf8.h>
#include <tests/terminal/model_terminal.h>

namespace {

using textwin::testing::ModelTerminal;

constexpr int Rows = 25, Columns = 80;
constexpr int DefaultRuns = 31;
constexpr double TimeoutMs = 5000;
constexpr const char* TextFile = "/tmp/box_times_text";

struct Box {
  const char* Name;
  std::vector<std::string> Args;  // after the program's name
  const char* Shows;              // the text that says the box is up; null: nothing to type
  const char* Keys;
  const char* Input;  // standard input, for the gauge; null: /dev/null
};

const std::vector<Box>& Boxes() {
  static const std::vector<Box> boxes = {
      {"msgbox", {"--msgbox", "Copied all files.", "8", "40"}, "Copied all files.", "\r", nullptr},
      {"yesno", {"--yesno", "Go on with the set-up?", "8", "40"}, "Go on with", "\r", nullptr},
      {"infobox", {"--infobox", "Copying files...", "8", "40"}, nullptr, nullptr, nullptr},
      {"inputbox", {"--inputbox", "Your name:", "8", "40", "Ada"}, "Your name:", "\r", nullptr},
      {"passwordbox", {"--passwordbox", "Password:", "8", "40"}, "Password:", "\r", nullptr},
      {"textbox", {"--textbox", TextFile, "12", "50"}, "Line 3 of the file", "\r", nullptr},
      {"menu",
       {"--menu", "Pick one:", "12", "40", "4", "a", "Apples", "b", "Pears", "c", "Plums"},
       "Pick one:",
       "\r",
       nullptr},
      {"checklist",
       {"--checklist", "Pick some:", "12", "40", "4", "a", "Apples", "on", "b", "Pears", "off"},
       "Pick some:",
       "\r",
       nullptr},
      {"radiolist",
       {"--radiolist", "Pick one:", "12", "40", "4", "a", "Apples", "on", "b", "Pears", "off"},
       "Pick one:",
       "\r",
       nullptr},
      {"gauge", {"--gauge", "Copying...", "8", "40", "0"}, nullptr, nullptr, "30\n60\n100\n"},
  };
  return boxes;
}

double NowMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

std::string ScreenText(const ModelTerminal& model) {
  std::string text;
  for (int row = 0; row < Rows; ++row) {
    for (int column = 0; column < Columns; ++column)
      textwin::utf8::Append(text, model.At(row, column).Glyph);
    text += '\n';
  }
  return text;
}

struct Run {
  double WallMs = -1;  // -1: it did not end in time
  int Unread = 0;
};

Run RunOnce(const std::string& program, const Box& box, bool answers) {
  Run run;
  winsize size{Rows, Columns, 0, 0};
  int master = -1, slave = -1;
  if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) return run;
  int input[2] = {-1, -1};
  if (box.Input != nullptr && pipe(input) != 0) return run;
  const double begun = NowMs();
  const pid_t child = fork();
  if (child == 0) {
    setsid();
    ioctl(slave, TIOCSCTTY, 0);
    dup2(box.Input != nullptr ? input[0] : slave, 0);
    dup2(slave, 1);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 2);  // the answers
    for (int fd = 3; fd < 64; ++fd)
      close(fd);
    setenv("TERM", "xterm-256color", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : box.Args)
      argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  if (box.Input != nullptr) {
    close(input[0]);
    const std::string bytes = box.Input;
    if (write(input[1], bytes.data(), bytes.size()) < 0) std::perror("box_times: gauge input");
    close(input[1]);
  }
  ModelTerminal model(Rows, Columns);
  bool typed = box.Shows == nullptr;
  int status = 0;
  bool ended = false;
  while (!ended && NowMs() - begun < TimeoutMs) {
    pollfd fd{master, POLLIN, 0};
    if (poll(&fd, 1, 1) > 0) {
      char bytes[65536];
      const ssize_t count = read(master, bytes, sizeof bytes);
      if (count > 0) {
        model.Feed(std::string(bytes, static_cast<size_t>(count)));
        if (answers && !model.Replies.empty() &&
            write(master, model.Replies.data(), model.Replies.size()) < 0)
          break;
        model.Replies.clear();
        if (!typed && ScreenText(model).find(box.Shows) != std::string::npos) {
          const std::string keys = box.Keys;
          if (write(master, keys.data(), keys.size()) < 0) break;
          typed = true;
        }
      }
    }
    ended = waitpid(child, &status, WNOHANG) == child;
  }
  if (ended) {
    run.WallMs = NowMs() - begun;
    ioctl(slave, FIONREAD, &run.Unread);
  } else {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
  }
  close(master);
  close(slave);
  return run;
}

bool Runs(const std::string& program) {
  const std::string command = "command -v " + program + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

double Median(std::vector<double> times) {
  if (times.empty()) return -1;
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: box_times twdialog [runs]\n");
    return 2;
  }
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : DefaultRuns;
  std::vector<std::string> programs{argv[1]};
  if (access(argv[1], X_OK) != 0) {
    std::fprintf(stderr, "box_times: cannot run %s\n", argv[1]);
    return 2;
  }
  for (const char* peer : {"whiptail", "dialog"}) {
    if (Runs(peer)) programs.emplace_back(peer);
  }
  if (FILE* text = std::fopen(TextFile, "w")) {
    for (int line = 1; line <= 20; ++line)
      std::fprintf(text, "Line %d of the file\n", line);
    std::fclose(text);
  }
  std::printf("Wall time of each box, start to end, median of %d runs, in ms", runs);
  std::printf(" (the key typed once the box shows)\n");
  std::printf("%-12s %-8s", "box", "terminal");
  for (size_t p = 0; p < programs.size(); ++p)
    std::printf(" %10s", p == 0 ? "twdialog" : programs[p].c_str());
  std::printf(" %16s\n", "twdialog/whiptail");
  bool met = true;
  double worst = 0;
  std::string worstBox = "-";
  std::vector<int> unread(programs.size());
  std::string missed;
  for (const Box& box : Boxes()) {
    for (const bool answers : {true, false}) {
      std::vector<std::vector<double>> times(programs.size());
      std::vector<double> ratios;  // twdialog's to whiptail's, run by run
      for (int r = 0; r < runs; ++r) {
        double wall[2] = {-1, -1};
        for (size_t p = 0; p < programs.size(); ++p) {
          const Run run = RunOnce(programs[p], box, answers);
          if (run.WallMs >= 0) times[p].push_back(run.WallMs);
          if (p < 2) wall[p] = run.WallMs;
          unread[p] += run.Unread;
        }
        if (wall[0] >= 0 && wall[1] > 0) ratios.push_back(wall[0] / wall[1]);
      }
      std::printf("%-12s %-8s", box.Name, answers ? "answers" : "never");
      std::vector<double> medians;
      for (const std::vector<double>& t : times) {
        medians.push_back(Median(t));
        if (medians.back() < 0) {
          std::printf(" %10s", "no end");
        } else {
          std::printf(" %10.1f", medians.back());
        }
      }
      if (programs.size() > 1 && medians[0] >= 0 && !ratios.empty()) {
        const double ratio = Median(ratios);
        std::printf(" %16.2f", ratio);
        const std::string where = std::string(box.Name) + (answers ? "/answers" : "/never");
        if (ratio > worst) {
          worst = ratio;
          worstBox = where;
        }
        // At most whiptail's, to the hundredth the ratio is given in.
        if (ratio >= 1.005) {
          missed += " " + where;
          met = false;
        }
      } else if (medians[0] < 0) {
        met = false;
        missed += std::string(" ") + box.Name + " (no end)";
      }
      std::printf("\n");
    }
  }
  std::printf("bytes left unread in the terminal's input at the end, all runs:");
  for (size_t p = 0; p < programs.size(); ++p)
    std::printf(" %s %d", programs[p].c_str(), unread[p]);
  std::printf("\n");
  met = met && unread[0] == 0;
  std::printf("worst ratio to whiptail: %.2f (%s)\n", worst, worstBox.c_str());
  std::printf(
      "goal: twdialog at most whiptail's time for every box on both terminals, nothing "
      "left unread: %s%s\n",
      met ? "met" : "missed:", missed.c_str());
  std::remove(TextFile);
  return met ? 0 : 1;
}
