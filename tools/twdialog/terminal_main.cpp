// twdialog on the terminal: the box is drawn on the controlling terminal
// (/dev/tty), the answer goes to standard error or --output-fd, so scripts
// take it with 3>&1 1>&2 2>&3 as they do whiptail's.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <textwin/pc/front_end.h>

#include "box_table.h"
#include "command_line.h"
#include "dialog_answer.h"
#include "glyph_choice.h"
#include "show.h"
#include "utf8.h"

namespace {

using namespace twdialog;

// Room for the command line's texts, a text file and the screen kept.
constexpr uint32_t StoreSize = 16u << 20;
uint8_t storage[StoreSize];

bool IsOpen(int fd) { return fcntl(fd, F_GETFD) != -1; }

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

int Complain(const std::string& what) {
  WriteAll(STDERR_FILENO, "twdialog: " + what + "\n");
  return StatusEsc;
}

// Whatever is closed of 0-2 is /dev/null from here on, so the terminal,
// opened later, never takes one of their numbers (the answer would go to it).
void HoldStandardDescriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (IsOpen(fd)) continue;
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0 && null != fd) {
      dup2(null, fd);
      close(null);
    }
  }
}

// The tallest PC screen the terminal holds (25, 43 or 50 rows), so that a
// box sized from the terminal's lines fits as it would in whiptail.
uint8_t ScreenRowsFor() {
  constexpr uint8_t Heights[] = {50, 43};
  winsize size{};
  const int tty = open("/dev/tty", O_RDONLY | O_NOCTTY | O_CLOEXEC);
  const bool known = tty >= 0 && ioctl(tty, TIOCGWINSZ, &size) == 0;
  if (tty >= 0) close(tty);
  if (known) {
    for (const uint8_t rows : Heights) {
      if (size.ws_row >= rows) return rows;
    }
  }
  return 25;
}

// The front end started on the standard descriptors held, the glyphs loaded.
bool StartScreen() {
  HoldStandardDescriptors();
  textwin::front_end::Options options;
  options.Rows = ScreenRowsFor();
  if (!textwin::front_end::Start(options)) return false;
  glyphs::Load();
  return true;
}

// The answer, where a script expects it; the status, or 255 when it could
// not be written.
int Answer(int fd, const std::string& answer, int status) {
  if (!WriteAll(fd, answer)) {
    return Complain("cannot write the answer to descriptor " + std::to_string(fd) + ": " +
                    std::strerror(errno));
  }
  return status;
}

bool Lines(const Request& request) {
  const auto answers = RowOf(request.Kind).Answers;
  return (answers == Answer::TickedTags && request.SeparateOutput) || answers == Answer::Edited ||
         answers == Answer::Fields;
}

bool Edited(const Request& request) { return RowOf(request.Kind).Answers == Answer::Edited; }

// Help, version and mistakes: 0 with the usage or version written, or 255.
int Stop(Parsed parsed, const Message& error) {
  switch (parsed) {
    case Parsed::Help:
      return WriteAll(STDOUT_FILENO, Usage) ? 0 : Complain("cannot write the usage");
    case Parsed::Version:
      return WriteAll(STDOUT_FILENO, Version) ? 0 : Complain("cannot write the version");
    case Parsed::Error:
    case Parsed::Run:
      break;
  }
  WriteAll(STDERR_FILENO, std::string(error.Chars()) + "\n");
  return StatusEsc;
}

int WhiptailForm(int argc, char** argv, Store& store) {
  Request request;
  Message error;
  const Parsed parsed = ParseCommandLine(argc, argv, store, request, error);
  if (parsed != Parsed::Run) return Stop(parsed, error);
  const int fd = request.OutputFd;
  if (!IsOpen(fd)) {
    return Complain("descriptor " + std::to_string(fd) + " for the answer is not open");
  }
  if (!StartScreen()) return StatusEsc;
  Bytes answer;
  Message why;
  // An infobox could not outlast the program: the terminal gets its own
  // screen back at the end.
  const int status = ShowBox(request, store, answer, why, false);
  textwin::front_end::Stop();
  if (!why.Empty()) return Complain(why.Chars());
  return Answer(fd, ToUtf8(answer, Lines(request), Edited(request)), status);
}

// dialog's form: every widget read before the first is shown, then each in
// turn until one is left with Esc; the answers of the boxes that answer
// joined by the separator, the status the last one's.
int DialogForm(int argc, char** argv, Store& store) {
  static DialogCommand command;
  Message error;
  const Parsed parsed = TranslateDialog(argc, argv, store, command, error);
  if (parsed != Parsed::Run) return Stop(parsed, error);
  Request* requests = store.TakeArray<Request>(command.Count);
  if (requests == nullptr) return Complain("no room for the widgets");
  for (uint8_t i = 0; i < command.Count; ++i) {
    const DialogWidget& widget = command.Widgets[i];
    const Parsed each = ParseCommandLine(widget.Argc, widget.Argv, store, requests[i], error);
    if (each != Parsed::Run) return Stop(each, error);
    if (!ApplyDialog(command.Settings, widget, store, requests[i], error)) {
      return Stop(Parsed::Error, error);
    }
    const int fd = requests[i].OutputFd;
    if (!IsOpen(fd)) {
      return Complain("descriptor " + std::to_string(fd) + " for the answer is not open");
    }
  }
  const int input = command.Settings.InputFd;
  if (input != STDIN_FILENO && dup2(input, STDIN_FILENO) < 0) {
    return Complain("descriptor " + std::to_string(input) + " for --input-fd is not open");
  }
  if (!StartScreen()) return StatusEsc;
  std::string answers;
  bool answered = false;
  int status = StatusOk;
  for (uint8_t i = 0; i < command.Count && status != StatusEsc; ++i) {
    Bytes answer;
    Message why;
    status = ShowBox(requests[i], store, answer, why, false);
    if (!why.Empty()) {
      textwin::front_end::Stop();
      return Complain(why.Chars());
    }
    if (RowOf(requests[i].Kind).Answers == Answer::Nothing) continue;
    if (answered) answers += command.Settings.Separator;
    answered = true;
    answers += ToUtf8(answer, Lines(requests[i]), Edited(requests[i]));
  }
  textwin::front_end::Stop();
  return Answer(requests[command.Count - 1].OutputFd, answers, status);
}

}  // namespace

int main(int argc, char** argv) {
  Store store;
  store.Reset(storage, StoreSize);
  return CalledAsDialog(argc, argv) ? DialogForm(argc, argv, store)
                                    : WhiptailForm(argc, argv, store);
}
