// The main frame with its start page built over a full recent-projects list
// (every file of the history present, dated across the five groups), on the
// private display the benchmark runs on.

#include "tvx/app/main_tarvena_frame.hpp"

#include "bench_toolkit.hpp"

#include <benchmark/benchmark.h>

#include <wx/docview.h>
#include <wx/filehistory.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::filesystem::path main_frame_bench_folder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tvx-main-frame-bench.XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    std::abort();
  }
  return pattern;
}

void BM_StartPageWithFullRecentList(benchmark::State& state) {
  if (!tvx::bench::toolkit_started()) {
    state.SkipWithError("the toolkit did not start");
    return;
  }
  const std::filesystem::path folder = main_frame_bench_folder();
  auto* manager = new wxDocManager;
  wxFileHistory* history = manager->GetFileHistory();
  const auto now = std::chrono::system_clock::now();
  for (std::size_t i = history->GetMaxFiles(); i-- > 0;) {
    const std::filesystem::path path = folder / ("Project " + std::to_string(i) + ".tqd");
    std::ofstream(path) << "x";
    // Spread over today, yesterday, this week, this month and older.
    const auto written = now - std::chrono::hours(24) * static_cast<int>(i * i);
    struct timespec times[2];
    times[0].tv_sec = times[1].tv_sec = std::chrono::system_clock::to_time_t(written);
    times[0].tv_nsec = times[1].tv_nsec = 0;
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
    history->AddFileToHistory(wxString::FromUTF8(path.string()));
  }
  for (auto _ : state) {
    auto* frame = new tvx::app::MainTarvenaFrame(manager, "Tarvena", wxSize(1280, 720));
    state.PauseTiming();
    frame->Destroy();
    wxTheApp->ProcessIdle();
    state.ResumeTiming();
  }
  state.counters["projects"] = static_cast<double>(history->GetCount());
  delete manager;
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StartPageWithFullRecentList)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
