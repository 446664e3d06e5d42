#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tvx::testing {

struct ChildResult {
  // The exit status; -1 when the child was killed by a signal.
  int exit_code = -1;
  // The signal that ended it, else 0.
  int signal = 0;
  // Its standard output and error, interleaved.
  std::string output;
};

struct ChildEnvironment {
  // Variables set (or replaced) for the child.
  std::vector<std::pair<std::string, std::string>> set;
  // Variables removed for the child.
  std::vector<std::string> unset;
};

// Runs a program (arguments[0] is its path) with this process's environment
// changed as asked, in `working_directory` unless that is empty, and waits
// for it; a child still running after `timeout_seconds` is killed.
ChildResult run_child(const std::vector<std::string>& arguments, const ChildEnvironment& environment = {},
                      int timeout_seconds = 60, const std::string& working_directory = {});

} // namespace tvx::testing
