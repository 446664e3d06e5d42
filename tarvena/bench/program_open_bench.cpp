// The program started with the replicated sample on its command line, to the
// first frame of its Gantt chart (the run then ends itself): the compressed
// and the uncompressed project file, and the XER file it was made from
// (imported as a file named on the command line is). The whole process on
// the private display, timed from the start of the process to the chart's
// first frame by the program's own log records, with the milestones on the
// way as counters (file read, frame shown). The figure is the median
// against its goal.

#include "tvx/testing/benchmark_goal.hpp"
#include "program_run.hpp"
#include "replicated_sample_files.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;

// The milliseconds from `start` to each of the log's records that begin with
// one of the texts; its time stamps are the default pattern's, in UTC.
std::map<std::string, double> program_log_milestones(const fs::path& logs, std::chrono::system_clock::time_point start,
                                                     const std::vector<std::string>& texts) {
  std::map<std::string, double> found;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(logs, error)) {
    std::ifstream log(entry.path());
    std::string line;
    while (std::getline(log, line)) {
      // "[2026-12-28 04:03:12.123] [Tarvena] [info] text"
      std::tm fields{};
      int milliseconds = 0;
      if (std::sscanf(line.c_str(), "[%d-%d-%d %d:%d:%d.%d]", &fields.tm_year, &fields.tm_mon, &fields.tm_mday,
                      &fields.tm_hour, &fields.tm_min, &fields.tm_sec, &milliseconds) != 7) {
        continue;
      }
      const std::size_t text_at = line.find("] ", line.find("] [", line.find("] [") + 1) + 1);
      if (text_at == std::string::npos) {
        continue;
      }
      const std::string_view text = std::string_view(line).substr(text_at + 2);
      fields.tm_year -= 1900;
      fields.tm_mon -= 1;
      const auto stamp = std::chrono::system_clock::from_time_t(timegm(&fields)) + std::chrono::milliseconds(milliseconds);
      for (const std::string& wanted : texts) {
        if (text.starts_with(wanted) && !found.contains(wanted)) {
          found[wanted] = std::chrono::duration<double, std::milli>(stamp - start).count();
        }
      }
    }
  }
  return found;
}

void BM_ProgramOpensReplicatedSample(benchmark::State& state) {
  const auto& files = tvx::bench::replicated_sample_files();
  if (!files) {
    state.SkipWithError("the shared sample folder or its replication tool is absent");
    return;
  }
  // 1 compressed, 0 uncompressed, 2 the XER file.
  const auto kind = state.range(0);
  const fs::path& file = kind == 2 ? files->xer : kind == 1 ? files->compressed : files->uncompressed;
  tvx::testing::BenchmarkGoal timer(state, kind == 0 ? 1200.0 : 1000.0);
  const std::vector<std::string> milestones{"Opening project begins", "Opening project finished", "Importing '",
                                            "Importing finished", "Project frame shown", "First frame of"};
  std::map<std::string, double> sums;
  for (auto _ : state) {
    const fs::path home = file.parent_path() / "program-home";
    fs::remove_all(home);
    const auto start = std::chrono::system_clock::now();
    const int status = tvx::bench::run_program_until_first_paint(home, file.string(), {{"TZ", "UTC"}});
    const auto times = program_log_milestones(home / "data" / "tarvena" / "logs", start, milestones);
    if (status != 0 || !times.contains("First frame of")) {
      state.SkipWithError("the program did not draw its chart and exit cleanly");
      return;
    }
    timer.record(times.at("First frame of") / 1000.0);
    for (const auto& [text, ms] : times) {
      sums[text] += ms;
    }
  }
  const auto mean = [&](const std::string& text) { return sums[text] / static_cast<double>(state.iterations()); };
  state.counters["read_from_ms"] = mean(kind == 2 ? "Importing '" : "Opening project begins");
  state.counters["read_to_ms"] = mean(kind == 2 ? "Importing finished" : "Opening project finished");
  state.counters["frame_shown_ms"] = mean("Project frame shown");
  state.counters["file_MB"] = static_cast<double>(fs::file_size(file)) / 1e6;
  state.SetLabel(kind == 2 ? "xer" : kind == 1 ? "compressed" : "uncompressed");
}
BENCHMARK(BM_ProgramOpensReplicatedSample)->Arg(1)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->UseManualTime()
    ->Iterations(5);

} // namespace
