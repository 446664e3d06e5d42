#pragma once

// Timing work as the first thing a process does: the benchmark runs this
// program again with TVX_BENCH_ALONE naming the work and TVX_BENCH_ALONE_FILE
// its input; the child's hook (FreshProcessHook, a static of the benchmark's
// file) does the work before any benchmark starts, writes its milliseconds
// and peak resident MB to standard output and exits. So the figures include
// the fresh pages and the empty heap a planner's first open meets. Beside
// the work's own time the parent takes the child's processor time, user and
// system, from its start to its exit: on a shared machine a busy neighbour
// stretches the time a work takes far more than the processor time it uses.
// It also takes the child's page faults: the kernel's work on fresh pages
// shows in no count of instructions. The work runs from main
// (bench_main.cpp), once every static of the libraries is made: run from a
// static's constructor it would meet their tables still empty.

#include "tvx/testing/benchmark_goal.hpp"
#include "tvx/testing/process_memory.hpp"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

extern char** environ;

namespace tvx::bench {

struct FreshProcessFigures {
  double milliseconds = 0;
  double peak_mb = 0;
  // The whole process's processor time, user and system.
  double cpuMilliseconds = 0;
  // The whole process's page faults that needed no reading (fresh pages).
  double minorFaults = 0;
};

inline double milliseconds_of(const timeval& time) {
  return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3;
}

// Runs the work named `work` on `file` in a new process of this program.
inline std::optional<FreshProcessFigures> run_in_fresh_process(const std::string& work, const std::string& file) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) {
    return std::nullopt;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
  const std::string work_setting = "TVX_BENCH_ALONE=" + work;
  const std::string file_setting = "TVX_BENCH_ALONE_FILE=" + file;
  std::string program = "/proc/self/exe";
  char* arguments[] = {program.data(), nullptr};
  std::vector<char*> environment;
  for (char** entry = environ; *entry; ++entry) {
    environment.push_back(*entry);
  }
  environment.push_back(const_cast<char*>(work_setting.c_str()));
  environment.push_back(const_cast<char*>(file_setting.c_str()));
  environment.push_back(nullptr);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, arguments, environment.data());
  posix_spawn_file_actions_destroy(&actions);
  close(pipe_ends[1]);
  std::string output;
  char buffer[256];
  for (ssize_t got = 0; spawned == 0 && (got = read(pipe_ends[0], buffer, sizeof buffer)) > 0;) {
    output.append(buffer, static_cast<std::size_t>(got));
  }
  close(pipe_ends[0]);
  int status = 0;
  rusage usage{};
  if (spawned != 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return std::nullopt;
  }
  // The figures are the last line: the work's log may come before them.
  const std::size_t last_line = output.find_last_of('\n', output.empty() ? 0 : output.size() - 2);
  const std::string figures_line = last_line == std::string::npos ? output : output.substr(last_line + 1);
  FreshProcessFigures figures;
  if (std::sscanf(figures_line.c_str(), "%lf %lf", &figures.milliseconds, &figures.peak_mb) != 2) {
    return std::nullopt;
  }
  figures.cpuMilliseconds = milliseconds_of(usage.ru_utime) + milliseconds_of(usage.ru_stime);
  figures.minorFaults = static_cast<double>(usage.ru_minflt);
  return figures;
}

// A benchmark's loop: each iteration runs `work` on the file in a new
// process and takes its time; the counters are the largest peak and the
// medians of the processes' processor times and page faults, and with a
// goal (milliseconds) the median time against it (benchmark_goal.hpp).
inline void time_in_fresh_processes(benchmark::State& state, const std::string& work,
                                    const std::optional<std::filesystem::path>& file,
                                    std::optional<double> goalMilliseconds = std::nullopt) {
  if (!file) {
    state.SkipWithError("the shared sample folder or its replication tool is absent");
    return;
  }
  double peak = 0;
  std::vector<double> cpu;
  std::vector<double> faults;
  tvx::testing::BenchmarkGoal timer(state, goalMilliseconds.value_or(0));
  for (auto _ : state) {
    const auto figures = run_in_fresh_process(work, file->string());
    if (!figures) {
      state.SkipWithError("the work failed in the fresh process");
      return;
    }
    if (goalMilliseconds) {
      timer.record(figures->milliseconds / 1000.0);
    } else {
      state.SetIterationTime(figures->milliseconds / 1000.0);
    }
    peak = std::max(peak, figures->peak_mb);
    cpu.push_back(figures->cpuMilliseconds);
    faults.push_back(figures->minorFaults);
  }
  state.counters["process_peak_MB"] = peak;
  state.counters["process_cpu_median_ms"] = tvx::testing::median_of(std::move(cpu));
  state.counters["process_minor_faults_median"] = tvx::testing::median_of(std::move(faults));
}

inline double milliseconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

using FreshProcessWork = std::function<std::optional<double>(const std::string& file)>;

// The works a fresh process can be started for, by name.
inline std::vector<std::pair<std::string_view, FreshProcessWork>>& fresh_process_works() {
  static std::vector<std::pair<std::string_view, FreshProcessWork>> works;
  return works;
}

// Makes `run` the work of that name: it answers the milliseconds of the
// work it times on the file (none when it failed).
struct FreshProcessHook {
  FreshProcessHook(std::string_view work, FreshProcessWork run) {
    fresh_process_works().emplace_back(work, std::move(run));
  }
};

// The child's side: when this process was started for a work, runs it,
// exits with the figures and does not return; otherwise does nothing.
inline void run_fresh_process_work_if_asked() {
  const char* named = std::getenv("TVX_BENCH_ALONE");
  const char* file = std::getenv("TVX_BENCH_ALONE_FILE");
  if (!named || !file) {
    return;
  }
  for (const auto& [work, run] : fresh_process_works()) {
    if (work != named) {
      continue;
    }
    const std::optional<double> milliseconds = run(file);
    // The memory's own peak: the process's figure (getrusage) keeps the
    // parent's across the spawn.
    std::printf("%f %f\n", milliseconds.value_or(0), tvx::testing::status_mb("VmHWM:"));
    std::fflush(stdout);
    std::_Exit(milliseconds ? 0 : 1);
  }
}

} // namespace tvx::bench
