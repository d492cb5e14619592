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

}  // namespace

int main(int argc, char** argv) {
  Store store;
  store.Reset(storage, StoreSize);
  Request request;
  Message error;
  switch (ParseCommandLine(argc, argv, store, request, error)) {
    case Parsed::Help:
      return WriteAll(STDOUT_FILENO, Usage) ? 0 : Complain("cannot write the usage");
    case Parsed::Version:
      return WriteAll(STDOUT_FILENO, Version) ? 0 : Complain("cannot write the version");
    case Parsed::Error:
      WriteAll(STDERR_FILENO, std::string(error.Chars()) + "\n");
      return StatusEsc;
    case Parsed::Run:
      break;
  }
  const int fd = request.OutputFd;
  if (!IsOpen(fd)) {
    return Complain("descriptor " + std::to_string(fd) + " for the answer is not open");
  }
  HoldStandardDescriptors();
  textwin::front_end::Options options;
  options.Rows = ScreenRowsFor();
  if (!textwin::front_end::Start(options)) return StatusEsc;
  glyphs::Load();
  Bytes answer;
  Message why;
  // An infobox could not outlast the program: the terminal gets its own
  // screen back at the end.
  const int status = ShowBox(request, store, answer, why, false);
  textwin::front_end::Stop();
  if (!why.Empty()) return Complain(why.Chars());
  const bool lines = RowOf(request.Kind).Answers == Answer::TickedTags && request.SeparateOutput;
  if (!WriteAll(fd, ToUtf8(answer, lines))) {
    return Complain("cannot write the answer to descriptor " + std::to_string(fd) + ": " +
                    std::strerror(errno));
  }
  return status;
}
