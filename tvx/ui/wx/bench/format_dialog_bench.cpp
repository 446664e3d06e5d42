// The format layout dialog on a layout of 100,000 activities and ten codes:
// filling every page and the first paint, OK's writes (the views' rebuild
// left out), one keystroke in the column search and one header preview
// paint. Runs on the private display (make bench).
#include "bench_toolkit.hpp"
#include "format_bench_host.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/date_period.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/layout/default_gantt_bars.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/ui/wx/bitmap_manager.hpp"
#include "tvx/ui/wx/dialogs/format_columns.hpp"
#include "tvx/ui/wx/dialogs/format_layout_apply.hpp"
#include "tvx/ui/wx/dialogs/options_window.hpp"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/notebook.h>
#include <wx/scrolwin.h>
#include <wx/srchctrl.h>

#include <fmt/format.h>

#include <chrono>
#include <memory>

namespace tvx::ui::wx {
namespace {

using bench::FormatBenchHost;

// One shared schedule and dialog for the run.
struct FormatBenchSetup {
  FormatBenchSetup() : layout(generate_uuid(), "Gantt") {
    wxFrame& frame = bench::bench_frame();
    BitmapManager::registerEmbeddedFiles();
    storepoint = project.createStorepoint("Current", true);
    for (int i = 0; i < 10; ++i) {
      storepoint->addActivityCode(ActivityCode(fmt::format("Code {}", i), generate_uuid()));
    }
    const DateTime start(boost::gregorian::date(2024, 1, 1));
    for (int i = 0; i < 100'000; ++i) {
      Activity activity(fmt::format("A{}", i), storepoint);
      activity.setDescription(fmt::format("Activity {}", i));
      const DateTime first = start + boost::gregorian::days(i % 400);
      activity.setCurrentDates(make_date_period(first, first + boost::gregorian::days(1 + i % 9)));
      storepoint->createActivity(std::move(activity));
    }
    layout.setStorepoint(storepoint);
    layout.timescaling().setBars(default_gantt_bars(project));
    host.project_ = &project;
    host.layout = &layout;
    dialog = new OptionsWindow(&host, &frame, "Format");
    dialog->synchronize();
    dialog->selectPage(OptionsWindow::Columns);
    dialog->Show();
    for (int i = 0; i < 20; ++i) {
      wxTheApp->Yield(true);
    }
  }

  Project project;
  Storepoint* storepoint = nullptr;
  GanttLayout layout;
  FormatBenchHost host;
  OptionsWindow* dialog = nullptr;
};

FormatBenchSetup& format_bench_setup() {
  static FormatBenchSetup setup;
  return setup;
}

// Asks for a repaint of the header preview and runs the event loop until
// GTK has delivered it.
void format_bench_paint_preview(FormatColumns& page) {
  const int before = page.previewPaints();
  page.preview->Refresh();
  for (int i = 0; i < 1000 && page.previewPaints() == before; ++i) {
    wxTheApp->Yield(true);
  }
}

// Manual time: the synchronize plus the paint handler, without the wait for
// GTK's frame clock, which delivers at most one paint per display frame.
void BM_FormatSynchronizeAndFirstPaint(benchmark::State& state) {
  FormatBenchSetup& setup = format_bench_setup();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    setup.dialog->synchronize();
    setup.dialog->selectPage(OptionsWindow::Columns);
    const auto synchronized = std::chrono::steady_clock::now() - start;
    format_bench_paint_preview(*setup.dialog->columnsPage);
    state.SetIterationTime(
        std::chrono::duration<double>(synchronized + setup.dialog->columnsPage->lastPreviewPaintTime()).count());
  }
}
BENCHMARK(BM_FormatSynchronizeAndFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FormatOkWrites(benchmark::State& state) {
  FormatBenchSetup& setup = format_bench_setup();
  for (auto _ : state) {
    state.PauseTiming();
    setup.dialog->synchronize();
    const FormatLayoutPending pending = setup.dialog->pendingValues();
    state.ResumeTiming();
    benchmark::DoNotOptimize(apply_format_layout_pending(setup.host, pending));
  }
}
// Each write needs a fresh synchronize (untimed, ~0.1 s): a fixed count.
BENCHMARK(BM_FormatOkWrites)->Iterations(30)->Unit(benchmark::kMillisecond);

void BM_FormatColumnFilterKeystroke(benchmark::State& state) {
  FormatBenchSetup& setup = format_bench_setup();
  setup.dialog->synchronize();
  wxSearchCtrl* search = setup.dialog->columnsPage->searchBox;
  bool longer = false;
  for (auto _ : state) {
    // One more or one fewer letter, as typing does.
    search->SetValue(longer ? "early s" : "early");
    longer = !longer;
  }
}
BENCHMARK(BM_FormatColumnFilterKeystroke)->Unit(benchmark::kMillisecond);

void BM_FormatHeaderPreviewPaint(benchmark::State& state) {
  FormatBenchSetup& setup = format_bench_setup();
  setup.dialog->synchronize();
  setup.dialog->selectPage(OptionsWindow::Columns);
  for (auto _ : state) {
    format_bench_paint_preview(*setup.dialog->columnsPage);
    state.SetIterationTime(std::chrono::duration<double>(setup.dialog->columnsPage->lastPreviewPaintTime()).count());
  }
  state.counters["paints"] = setup.dialog->columnsPage->previewPaints();
}
// Manual time: the paint handler alone (see above).
BENCHMARK(BM_FormatHeaderPreviewPaint)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tvx::ui::wx
