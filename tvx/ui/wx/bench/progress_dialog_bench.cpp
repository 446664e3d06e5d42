// The progress window fed one report per row, as a reader of 100,000 rows
// reports: the same text and a fraction that creeps (the bar moves 500
// times, the text never), on the private display.

#include "tvx/ui/wx/progress_dialog.hpp"

#include "bench_toolkit.hpp"

#include <benchmark/benchmark.h>

namespace tvx::ui::wx {
namespace {

void BM_ProgressDialogReportPerRow(benchmark::State& state) {
  wxFrame& frame = bench::bench_frame();
  constexpr int rows = 100'000;
  for (auto _ : state) {
    state.PauseTiming();
    auto* dialog = new ProgressDialog(wxEmptyString, &frame);
    dialog->Show();
    state.ResumeTiming();
    for (int row = 0; row < rows; ++row) {
      dialog->update(static_cast<double>(row) / rows, "Reading activities");
    }
    state.PauseTiming();
    dialog->Destroy();
    wxTheApp->ProcessIdle();
    state.ResumeTiming();
  }
  state.counters["per_report"] =
      benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}
BENCHMARK(BM_ProgressDialogReportPerRow)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tvx::ui::wx
