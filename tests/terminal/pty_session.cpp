/*
 * Starts a program on a new pseudo-terminal and lets a test act as the user in front of it. The
 * parent keeps both ends: the master carries output and typed bytes, the slave serves for the
 * terminal's modes and unread input. Output is read only while a test waits, passing from Pump to
 * Take, which records it and feeds the model terminal if there is one. WaitFor and WaitExit are
 * loops of short pumps against a deadline.
 */
#include "pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace textwin::testing {

namespace {

long long NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

constexpr int PollStepMs = 20;

}  // namespace

PtySession::PtySession(const std::vector<std::string>& argv, const SessionOptions& options)
    : answers_(options.AnswersReports) {
  winsize size{static_cast<unsigned short>(options.Rows),
               static_cast<unsigned short>(options.Columns), 0, 0};
  if (options.Model) model_ = std::make_unique<ModelTerminal>(options.Rows, options.Columns);
  if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
    std::perror("openpty");
    return;
  }
  // Neither original descriptor survives the exec; the copies dup2 makes on 0 to 2 do not inherit
  // the flag and stay open.
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  fcntl(slave_, F_SETFD, FD_CLOEXEC);
  pid_ = fork();
  if (pid_ != 0) return;
  // The child: a session of its own, with the terminal as its controlling one.
  setsid();
  ioctl(slave_, TIOCSCTTY, 0);
  for (int fd = 0; fd <= 2; ++fd)
    dup2(slave_, fd);
  setenv("TERM", options.Term.c_str(), 1);
  setenv("LC_ALL", "C.UTF-8", 1);  // the model is a UTF-8 terminal, unless told otherwise
  // putenv keeps the pointer rather than a copy, which holds here because options outlives the
  // exec. Coming after the setenv calls lets these entries win.
  for (const std::string& variable : options.Environment)
    putenv(const_cast<char*>(variable.c_str()));
  const rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
  if (options.AddressSpaceLimit > 0) {
    const rlimit limit{static_cast<rlim_t>(options.AddressSpaceLimit),
                       static_cast<rlim_t>(options.AddressSpaceLimit)};
    setrlimit(RLIMIT_AS, &limit);
  }
  // The signal mask and ignored signals pass through exec, so both are set here rather than left
  // as the test runner had them.
  sigset_t mask;
  sigemptyset(&mask);
  if (options.BlockHangup) sigaddset(&mask, SIGHUP);
  sigprocmask(SIG_SETMASK, &mask, nullptr);
  for (int signal = 1; signal < NSIG; ++signal)
    std::signal(signal, SIG_DFL);
  std::vector<char*> args;
  for (const std::string& arg : argv)
    args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  std::perror(args[0]);
  // _exit skips the exit handlers and stdio buffers copied from the test process.
  _exit(127);
}

PtySession::~PtySession() {
  if (pid_ > 0 && !exited_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
  if (slave_ >= 0) close(slave_);
}

void PtySession::Take(const char* bytes, size_t count) {
  output_.append(bytes, count);
  if (!model_) return;
  model_->Feed(std::string(bytes, count));
  if (!model_->Replies.empty()) {
    if (answers_) {
      Type(model_->Replies);
    } else {
      heldAnswers_ += model_->Replies;
    }
    model_->Replies.clear();
  }
}

// The check for a negative remainder also keeps poll from waiting forever. With ms 0, poll returns
// at once and output already waiting is taken until the millisecond clock moves on.
void PtySession::Pump(int ms) {
  const long long deadline = NowMs() + ms;
  for (;;) {
    const long long left = deadline - NowMs();
    if (master_ < 0 || left < 0) return;
    pollfd fd{master_, POLLIN, 0};
    if (poll(&fd, 1, static_cast<int>(left)) <= 0) continue;
    char bytes[4096];
    const ssize_t count = read(master_, bytes, sizeof bytes);
    if (count > 0) Take(bytes, static_cast<size_t>(count));
  }
}

bool PtySession::WaitFor(const std::string& text, int timeoutMs) {
  const long long deadline = NowMs() + timeoutMs;
  while (Screen().find(text) == std::string::npos) {
    if (NowMs() > deadline) return false;
    Pump(PollStepMs);
  }
  return true;
}

void PtySession::Type(const std::string& bytes) {
  if (master_ >= 0 && write(master_, bytes.data(), bytes.size()) < 0) std::perror("typing");
}

void PtySession::SendHeldAnswers() {
  Type(heldAnswers_);
  heldAnswers_.clear();
}

void PtySession::Signal(int signal) { kill(pid_, signal); }

// With both descriptors at -1, Pump and Type do nothing and the destructor closes nothing twice.
void PtySession::HangUp() {
  close(master_);
  close(slave_);
  master_ = slave_ = -1;
}

// The new model starts blank and replaces the old one, so references from Model() end here. Size
// and model are in place before the signal prompts a redraw.
void PtySession::Resize(int rows, int columns) {
  const winsize size{static_cast<unsigned short>(rows), static_cast<unsigned short>(columns), 0, 0};
  ioctl(master_, TIOCSWINSZ, &size);
  if (model_) model_ = std::make_unique<ModelTerminal>(rows, columns);
  Signal(SIGWINCH);
}

// Pumping between checks keeps a program from blocking on a full terminal buffer. Once the exit
// has been collected, later calls return true and leave status untouched.
bool PtySession::WaitExit(int& status, int timeoutMs) {
  const long long deadline = NowMs() + timeoutMs;
  while (!exited_) {
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      exited_ = true;
      break;
    }
    if (NowMs() > deadline) return false;
    if (master_ >= 0) {
      Pump(PollStepMs);
    } else {
      // Pump returns immediately without a master, so this sleep keeps the loop from spinning.
      usleep(PollStepMs * 1000);
    }
  }
  Pump(0);  // what it sent last
  return true;
}

// A program killed by SIGKILL, signal 9, gives 137.
int PtySession::ShellStatus(int status) {
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

termios PtySession::Modes() const {
  termios modes{};
  tcgetattr(slave_, &modes);
  return modes;
}

int PtySession::UnreadInput() const {
  int count = 0;
  ioctl(slave_, FIONREAD, &count);
  return count;
}

void PtySession::DiscardInput() { tcflush(slave_, TCIFLUSH); }

void PtySession::SetModes(const termios& modes) { tcsetattr(slave_, TCSANOW, &modes); }

// Without a model this is the raw output, escape sequences included.
std::string PtySession::Screen() const {
  if (!model_) return output_;
  std::string text;
  for (int row = 0; row < model_->Rows(); ++row)
    text += model_->RowText(row) + "\n";
  return text;
}

}  // namespace textwin::testing
