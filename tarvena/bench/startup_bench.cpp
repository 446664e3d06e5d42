// Start-up to the main frame's first paint, the whole process, on a private
// display (the benchmark runs itself again under scripts/with-display when no
// display is set); a log record through every sink; one deferred-destruction
// tick that destroys a project of 100,000 activities.

#include "tvx/app/deferred_destruction.hpp"
#include "tvx/app/initialize_logging.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"

#include "program_run.hpp"

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

// mkdtemp creates the folder and writes its real name over the six X's in place, so the pattern
// has to be a writable string and is itself the result. A folder that cannot be made ends the
// process. Removing it is left to the caller.
std::filesystem::path make_bench_folder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tvx-startup-bench.XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    std::abort();
  }
  return pattern;
}

// The argument is the number of recent files the program finds in its settings, 0 or 10, each
// entry naming a project file that exists.
void BM_StartupToFirstPaint(benchmark::State& state) {
  const std::filesystem::path home = make_bench_folder();
  const auto recent = static_cast<int>(state.range(0));
  std::filesystem::create_directories(home / "config" / "tarvena");
  std::filesystem::create_directories(home / "projects");
  {
    // The enclosing block closes this stream, so the whole list is written out before the first
    // run starts.
    std::ofstream history(home / "config" / "tarvena" / "recent_files.ini");
    for (int i = 1; i <= recent; ++i) {
      const auto project = home / "projects" / ("plan-" + std::to_string(i) + ".tqd");
      std::ofstream(project) << "x";
      history << "file" << i << "=" << project.string() << "\n";
    }
  }
  for (auto _ : state) {
    // A failed run ends the loop but not the function, so the folder is still removed below.
    if (tvx::bench::run_program_until_first_paint(home) != 0) {
      state.SkipWithError("the program did not exit cleanly");
      break;
    }
  }
  std::filesystem::remove_all(home);
}
// Wall time is measured because CPU time would leave out what another process does.
BENCHMARK(BM_StartupToFirstPaint)->Arg(0)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_LogRecordThroughAllSinks(benchmark::State& state) {
  const std::filesystem::path folder = make_bench_folder();
  // Holding the shared pointer keeps this logger alive while another is the default, so that it
  // can be put back.
  const auto previous = spdlog::default_logger();
  tvx::app::initialize_logging(folder / "logs" / "bench.log", "Tarvena");
  std::int64_t n = 0;
  for (auto _ : state) {
    // Distinct texts: repeated ones would stop at the duplicate filter.
    TVX_LOG_INFO("Benchmark record {}", ++n);
  }
  spdlog::default_logger()->flush();
  spdlog::set_default_logger(previous);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LogRecordThroughAllSinks);

void BM_DeferredDestructionTick(benchmark::State& state) {
  const auto previous = spdlog::default_logger();
  spdlog::default_logger()->set_level(spdlog::level::warn);
  tvx::app::DeferredDestruction::Ticks now{0};
  // The queue reads its time through the lambda, so moving `now` on by six seconds ages the
  // deferred project without any waiting.
  tvx::app::DeferredDestruction queue([&now] { return now; }, {}, {}, {});
  for (auto _ : state) {
    state.PauseTiming();
    auto project = std::make_unique<tvx::Project>();
    project->setTitle("Large");
    tvx::Storepoint* storepoint = project->createStorepoint("Planned", true);
    for (int i = 0; i < 100'000; ++i) {
      storepoint->createActivity(tvx::Activity("A" + std::to_string(i), storepoint));
    }
    // The queue owns the project from here on, and `storepoint` must not be used after the tick.
    queue.defer(std::move(project));
    now += std::chrono::seconds(6);
    state.ResumeTiming();
    queue.tick();
  }
  spdlog::default_logger()->set_level(spdlog::level::info);
}
// The count is fixed because the untimed building of each project costs far more than a choice by
// timed work alone would allow for.
BENCHMARK(BM_DeferredDestructionTick)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
  const char* display = std::getenv("DISPLAY");
  // The variable marks the second start: if there is still no display then, the benchmarks run
  // anyway instead of starting the script again without end.
  if ((display == nullptr || *display == '\0') && std::getenv("TVX_BENCH_UNDER_DISPLAY") == nullptr) {
    // Again, on a private display of its own.
    setenv("TVX_BENCH_UNDER_DISPLAY", "1", 1);
    std::vector<char*> arguments{const_cast<char*>(TVX_WITH_DISPLAY_SCRIPT)};
    // The script gets this program's whole command line, its name included: `bench --x` becomes
    // script, `bench`, `--x` and the closing null that execv needs.
    arguments.insert(arguments.end(), argv, argv + argc);
    arguments.push_back(nullptr);
    execv(TVX_WITH_DISPLAY_SCRIPT, arguments.data());
    // Reached only when execv fails, as it does not return otherwise; 127 is the shell's status
    // for a command not found.
    return 127;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
