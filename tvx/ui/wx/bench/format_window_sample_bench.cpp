// The format layout dialog opened on the cost-loaded sample (3,994
// activities, its codes and user-defined fields) as Format > Columns opens
// it the first time: the window made, every page synchronized, shown on the
// Columns page and laid out and drawn by the toolkit until it is idle. The
// figure is the processor time of the program's thread (the toolkit's
// measuring and drawing run there), against a goal of 100 ms. Runs on the
// private display (make bench); skipped without the shared sample files.
#include "bench_toolkit.hpp"

#include "xer_sample_files.hpp"

#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/ui/wx/bitmap_manager.hpp"
#include "tvx/ui/wx/dialogs/options_window.hpp"
#include "tvx/ui/wx/dialogs/options_window_host.hpp"

#include <benchmark/benchmark.h>

#include <wx/app.h>

#include <time.h>

namespace tvx::ui::wx {
namespace {

struct SampleFormatHost final : OptionsWindowHost {
  tvx::Project* project() override { return project_; }
  tvx::Layout* activeLayout() override { return layout; }
  std::optional<std::size_t> activeGanttGroupLevels() override { return 0; }
  void setActiveGanttColumnAreaWidth(double) override {}
  void deferUpdates() override {}
  void flushPendingUpdate() override {}
  void documentChanged(tvx::ui::wx::ViewUpdateFlags, std::string_view) override {}
  void syncActivityCodes(bool) override {}

  tvx::Project* project_ = nullptr;
  tvx::Layout* layout = nullptr;
};

double thread_processor_seconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1.0e9;
}

// Runs the event loop until nothing is pending: the toolkit's size
// requests, allocations and first draws of the shown window.
void run_until_idle() {
  for (int i = 0; i < 20; ++i) {
    wxTheApp->Yield(true);
  }
}

void BM_FormatWindowFirstOpenOnSample(benchmark::State& state) {
  wxFrame& frame = bench::bench_frame();
  BitmapManager::registerEmbeddedFiles();
  const auto samples = xer_sample_files::sample_folder();
  if (!samples) {
    state.SkipWithError("the shared sample files are not beside the checkout");
    return;
  }
  static xer_sample_files::ImportedSample sample =
      xer_sample_files::import_sample(*samples / xer_sample_files::cost_loaded_sample);
  if (sample.layout == nullptr) {
    state.SkipWithError("the cost-loaded sample did not import");
    return;
  }
  SampleFormatHost host;
  host.project_ = sample.project.get();
  host.layout = sample.layout;
  double slowest = 0.0;
  double made = 0.0;
  for (auto _ : state) {
    const double start = thread_processor_seconds();
    auto* dialog = new OptionsWindow(&host, &frame, "Format");
    dialog->synchronize();
    dialog->selectPage(OptionsWindow::Columns);
    made += thread_processor_seconds() - start;
    dialog->Show();
    run_until_idle();
    const double spent = thread_processor_seconds() - start;
    slowest = std::max(slowest, spent);
    state.SetIterationTime(spent);
    dialog->Destroy();
    run_until_idle();
  }
  state.counters["goal_ms"] = 100;
  state.counters["slowest_ms"] = slowest * 1000.0;
  // Of the mean: making and synchronizing the pages, before the showing.
  state.counters["made_ms"] = made * 1000.0 / static_cast<double>(state.iterations());
}
// Manual time: the thread's processor time, not the wall clock of a shared
// machine.
BENCHMARK(BM_FormatWindowFirstOpenOnSample)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tvx::ui::wx
