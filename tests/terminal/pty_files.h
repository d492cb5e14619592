// What the pty tests give their programs and read back: a shell command
// line, files of their own for the programs' output, and those files read.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace textwin::testing {

inline std::vector<std::string> Shell(const std::string& command) {
  return {"/bin/sh", "-c", command};
}

// One name per process: other runs of the suite may share the folder.
inline std::string TempFile(const std::string& name) {
  return ::testing::TempDir() + "pty_" + std::to_string(getpid()) + "_" + name;
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace textwin::testing
