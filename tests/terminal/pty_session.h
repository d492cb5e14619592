// A program run on a pseudo-terminal for a test, as a user's terminal would
// run it: what it sends goes through the model terminal (which answers its
// cursor reports, unless told not to), keys are typed into it, signals sent
// to it, and the terminal's modes read while it runs and after it ends.
// Every wait has a deadline, so that a program that hangs fails its test
// rather than the run.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <memory>
#include <string>
#include <vector>

#include "model_terminal.h"

namespace textwin::testing {

struct SessionOptions {
  int Rows = 25;
  int Columns = 80;
  std::string Term = "xterm-256color";
  // NAME=value, added to the test's own and LC_ALL=C.UTF-8, which they may override.
  std::vector<std::string> Environment;
  bool AnswersReports = true;  // the model answers cursor reports
  bool Model = true;           // off for terminals too large to model
  bool BlockHangup = false;    // SIGHUP blocked in the mask the program inherits
  long AddressSpaceLimit = 0;  // bytes, 0 for none
};

class PtySession {
 public:
  // Runs `argv` (argv[0] looked up on PATH) on a new pseudo-terminal.
  PtySession(const std::vector<std::string>& argv, const SessionOptions& options = {});
  ~PtySession();

  // Takes what the program sends until the screen shows `text`; false when
  // it does not within `timeoutMs`.
  bool WaitFor(const std::string& text, int timeoutMs = 10000);
  // Takes what the program sends for `ms`.
  void Pump(int ms);
  void Type(const std::string& bytes);
  void Signal(int signal);
  // Closes the terminal, as a closed terminal window does.
  void HangUp();
  // Sets the terminal's size, and tells the program (SIGWINCH).
  void Resize(int rows, int columns);
  // Waits for the program to end; false when it does not within
  // `timeoutMs`. `status` as waitpid gives it.
  bool WaitExit(int& status, int timeoutMs = 10000);
  // As a shell reports it: the exit code, or 128 + the signal.
  static int ShellStatus(int status);

  termios Modes() const;
  // Bytes typed to the terminal that nobody has read: what the shell would
  // read next.
  int UnreadInput() const;
  // Drops those bytes, as a shell reading them while the program is stopped.
  void DiscardInput();
  void SetModes(const termios& modes);
  ModelTerminal& Model() { return *model_; }
  std::string Screen() const;
  // Everything the program sent.
  const std::string& Output() const { return output_; }
  pid_t Pid() const { return pid_; }
  // Sends the answers to cursor reports held back while AnswersReports was off.
  void SendHeldAnswers();

 private:
  void Take(const char* bytes, size_t count);

  int master_ = -1;
  int slave_ = -1;  // kept open to read the modes after the program ends
  pid_t pid_ = -1;
  bool exited_ = false;
  bool answers_ = true;
  std::unique_ptr<ModelTerminal> model_;
  std::string output_;
  std::string heldAnswers_;
};

}  // namespace textwin::testing
