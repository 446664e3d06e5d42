/*
 * Runs a program with fork and execve, gathers its output through one pipe and turns its wait
 * status into a ChildResult. The environment and argument arrays are built before the fork, so the
 * child only makes system calls before execve replaces it. The parent reads until the pipe ends or
 * the deadline passes, then reaps the child.
 */
#include "tvx/testing/child_process.hpp"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

extern char** environ;

namespace tvx::testing {

ChildResult run_child(const std::vector<std::string>& arguments, const ChildEnvironment& environment,
                      int timeout_seconds, const std::string& working_directory) {
  ChildResult result;
  std::vector<std::string> variables;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string variable(*entry);
    const std::string name = variable.substr(0, variable.find('='));
    bool dropped = false;
    for (const std::string& unset : environment.unset) {
      dropped = dropped || unset == name;
    }
    // Names about to be set are dropped as well, or the child would get the old and the new value
    // side by side. A name in both lists ends up set.
    for (const auto& [set, value] : environment.set) {
      dropped = dropped || set == name;
    }
    if (!dropped) {
      variables.push_back(variable);
    }
  }
  for (const auto& [name, value] : environment.set) {
    variables.push_back(name + "=" + value);
  }
  std::vector<char*> argv;
  for (const std::string& argument : arguments) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& variable : variables) {
    envp.push_back(variable.data());
  }
  envp.push_back(nullptr);

  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) {
    result.output = "pipe failed";
    return result;
  }
  const pid_t child = fork();
  if (child == 0) {
    dup2(pipe_ends[1], STDOUT_FILENO);
    dup2(pipe_ends[1], STDERR_FILENO);
    close(pipe_ends[0]);
    close(pipe_ends[1]);
    // A failed chdir ends as exit code 126 and a failed execve as 127, as in shells. _exit leaves
    // the parent's copied stdio buffers and atexit handlers alone.
    if (!working_directory.empty() && chdir(working_directory.c_str()) != 0) {
      _exit(126);
    }
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  // While the parent held this write end open, read would never report the end of the output.
  close(pipe_ends[1]);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds);
  char buffer[4096];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      kill(child, SIGKILL);
      result.output += "\n[killed after the time-out]";
      break;
    }
    pollfd watch{pipe_ends[0], POLLIN, 0};
    // After a time-out or an interrupted poll, the time left is computed again and the check above
    // decides.
    if (poll(&watch, 1, static_cast<int>(left.count())) <= 0) {
      continue;
    }
    const ssize_t got = read(pipe_ends[0], buffer, sizeof buffer);
    if (got <= 0) {
      break;
    }
    result.output.append(buffer, static_cast<std::size_t>(got));
  }
  close(pipe_ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFEXITED(status)) {
    result.exit_code = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.signal = WTERMSIG(status);
  }
  return result;
}

} // namespace tvx::testing
