// The kit's own tests: the message of the Failure an action throws.
#pragma once

#include <string>

#include <textwin/testing.h>

namespace textwin {

// The message of the Failure that `action` throws, or "" when none.
template <class Action>
std::string FailureOf(Action action) {
  try {
    action();
  } catch (const testing::Failure& failure) {
    return failure.what();
  }
  return "";
}

}  // namespace textwin
