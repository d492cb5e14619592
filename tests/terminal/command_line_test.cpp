// The programs' command lines and their output, without a terminal: usage
// errors name the option and what it takes, with exit status 2; output that
// cannot be written is an error, never lost silently.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

const std::string Demo = TEXTWIN_DEMO;
const std::string Screens = TEXTWIN_SCREENS;

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Runs `command` with no terminal to take (setsid, stdin from /dev/null);
// its exit status, and what it wrote on stdout and stderr.
int RunDetached(const std::string& command, std::string& out, std::string& err) {
  // Named by the test: ctest runs the tests side by side.
  const std::string stem = ::testing::TempDir() + "command_line_" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name();
  const std::string outFile = stem + "_out";
  const std::string errFile = stem + "_err";
  const std::string line =
      "setsid sh -c '" + command + "' </dev/null >" + outFile + " 2>" + errFile;
  const int status = std::system(line.c_str());
  out = ReadFile(outFile);
  err = ReadFile(errFile);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(CommandLine, DemoReadsItsOptionsStrictly) {
  struct Case {
    const char* args;
    int status;
    const char* out;  // at the start of stdout
    const char* err;  // in stderr
  };
  const Case cases[] = {
      {"--help", 0, "usage: demo", ""},
      {"-h", 0, "usage: demo", ""},
      {"--rows 30", 2, "", "--rows takes 25, 43 or 50, not '30'"},
      {"--rows 43x", 2, "", "--rows takes 25, 43 or 50, not '43x'"},
      {"--rows=050", 2, "", "--rows takes 25, 43 or 50, not '050'"},
      {"--rows", 2, "", "--rows needs a value: 25, 43 or 50"},
      {"--bogus", 2, "", "unknown option '--bogus'"},
      {"foo", 2, "", "takes no arguments, not 'foo'"},
      // Accepted: then there is no terminal to run on.
      {"--rows=43 --mono", 2, "", "no terminal to run on"},
      {"--rows 50", 2, "", "no terminal to run on"},
  };
  for (const Case& c : cases) {
    std::string out, err;
    EXPECT_EQ(RunDetached(Demo + " " + c.args, out, err), c.status) << c.args << ": " << err;
    EXPECT_EQ(out.rfind(c.out, 0), 0u) << c.args << ": " << out;
    EXPECT_NE(err.find(c.err), std::string::npos) << c.args << ": " << err;
    if (c.status == 2 && std::string(c.err).find("terminal") == std::string::npos)
      EXPECT_NE(err.find("usage: demo"), std::string::npos) << c.args;
  }
}

TEST(CommandLine, OutputThatCannotBeWrittenIsAnError) {
  struct Case {
    std::string command;
    const char* err;
  };
  const Case cases[] = {
      {Screens + " >/dev/full", "screens: cannot write the output"},
      {Demo + " --help >/dev/full", "demo: cannot write the output"},
      {Screens + " >&-", "screens: cannot write the output"},
  };
  for (const Case& c : cases) {
    std::string out, err;
    // RunDetached's own redirection of stdout comes first; the case's replaces it.
    EXPECT_NE(RunDetached(c.command, out, err), 0) << c.command;
    EXPECT_NE(err.find(c.err), std::string::npos) << c.command << ": " << err;
  }
  std::string out, err;
  EXPECT_EQ(RunDetached(Screens, out, err), 0) << err;
  EXPECT_NE(out.find("after RestoreScreen, at the end"), std::string::npos);
}

}  // namespace
