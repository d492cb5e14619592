// The bench for twdialog's boxes on the emulated PC: a command line parsed
// as twdialog's own into a request, then the box shown on a freshly
// powered-on machine, with its status, answer and any failure kept for the
// test to look at.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <tools/twdialog/command_line.h>
#include <tools/twdialog/show.h>

#include "support/machine_test.h"

namespace twdialog {

class BoxTest : public textwin::testing::MachineTest {
 protected:
  // Parses `words` (after the program's name) into request_.
  void Parse(std::vector<const char*> words) {
    words.insert(words.begin(), "twdialog");
    store_.Reset(storage_.data(), static_cast<uint32_t>(storage_.size()));
    request_ = Request();
    Message error;
    EXPECT_EQ(
        ParseCommandLine(static_cast<int>(words.size()), words.data(), store_, request_, error),
        Parsed::Run)
        << error.Chars();
  }
  // Shows request_, an infobox left on the screen; the exit status.
  int ShowParsed() {
    Bytes answer;
    why_ = Message();
    const int status = ShowBox(request_, store_, answer, why_, true);
    answer_.assign(reinterpret_cast<const char*>(answer.Data), answer.Length);
    return status;
  }
  int Show(std::vector<const char*> words) {
    Parse(std::move(words));
    return ShowParsed();
  }

  std::vector<uint8_t> storage_ = std::vector<uint8_t>(1 << 16);
  Store store_;
  Request request_;
  std::string answer_;
  Message why_;
};

}  // namespace twdialog
