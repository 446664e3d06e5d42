#pragma once

// Runs the program in a home of its own until it closes after its first
// paint (with a project on its command line: the project chart's first
// frame), with the extra environment settings; its exit status, or -1 when
// it did not exit normally.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace tvx::bench {

inline int run_program_until_first_paint(const std::filesystem::path& home, const std::string& argument = {},
                                         const std::vector<std::pair<std::string, std::string>>& environment = {}) {
  const pid_t child = fork();
  if (child == 0) {
    for (const auto& [name, value] : environment) {
      setenv(name.c_str(), value.c_str(), 1);
    }
    setenv("HOME", (home / "home").c_str(), 1);
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    setenv("TVX_EXIT_AFTER_FIRST_PAINT", "1", 1);
    if (argument.empty()) {
      execl(TVX_TARVENA_EXECUTABLE, TVX_TARVENA_EXECUTABLE, static_cast<char*>(nullptr));
    } else {
      execl(TVX_TARVENA_EXECUTABLE, TVX_TARVENA_EXECUTABLE, argument.c_str(), static_cast<char*>(nullptr));
    }
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace tvx::bench
