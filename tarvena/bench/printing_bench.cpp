// Printing a 100,000-row Gantt chart: preparation (the model, the nine page
// layouts and the pagination), one printed page on a PDF surface whatever
// its place in the 3,000 pages, and the pagination alone.

#include "tvx/app/printing/diagram_print_job.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/date_period.hpp"
#include "tvx/core/layout/default_gantt_bars.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/page_settings.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/render/cairo/platform/cairo_platform_specifics.hpp"

#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <fmt/format.h>

#include <memory>

namespace tvx::app {
namespace {

// A flat chart of `count` activities under the default bars and columns.
struct PrintBenchChart {
  // Activity i starts i % 400 days after the start and lasts 1 + i % 9 days, so the latest finish
  // is day 399 + 9 = 408, inside the 420-day storepoint.
  explicit PrintBenchChart(std::int64_t count) : layout(generate_uuid(), "Gantt") {
    storepoint = project.createStorepoint("Current", true);
    const boost::posix_time::ptime start(boost::gregorian::date(2024, 1, 1));
    storepoint->setStartDate(start);
    storepoint->setDataDate(start);
    storepoint->setFinishDate(start + boost::gregorian::days(420));
    layout.setStorepoint(storepoint);
    layout.timescaling().setBars(default_gantt_bars(project));
    root.activities.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) {
      Activity activity(fmt::format("A{}", i), storepoint);
      activity.setDescription(fmt::format("Activity {}", i));
      const boost::posix_time::ptime first = start + boost::gregorian::days(i % 400);
      activity.setCurrentDates(make_date_period(first, first + boost::gregorian::days(1 + i % 9)));
      // The local activity is moved from here, so the row below is built from the returned
      // pointer, not from it.
      Activity* created = storepoint->createActivity(std::move(activity));
      root.activities.push_back(GroupedActivity{created, DataContext{created, &project, storepoint, &layout}});
    }
  }

  // The state holds the addresses of this chart's layout and root, so the chart must stay alive
  // and in place while a state or a job made from it is in use.
  GanttChartState chart() const {
    GanttChartState state;
    state.layout = &layout;
    state.groups = &root;
    state.timescaleHeight = 40.0;
    state.columnsWidth = 300.0;
    return state;
  }

  std::unique_ptr<GanttPrintJob> job() const {
    return std::make_unique<GanttPrintJob>(chart(), project, "/projects/plan.tqd", nullptr,
                                           std::make_unique<render::cairo::CairoPlatformSpecifics>());
  }

  Project project;
  Storepoint* storepoint = nullptr;
  GanttLayout layout;
  GroupNode root;
};

// Built on the first call, which both printing benchmarks make ahead of their timed loops, so the
// cost of creating 100,000 activities stays out of the figures.
const PrintBenchChart& print_bench_chart() {
  static const PrintBenchChart chart(100'000);
  return chart;
}

// Reports success without keeping the bytes, so cairo carries on writing while neither memory nor
// disk use grows with the pages printed.
cairo_status_t discard_pdf_bytes(void*, const unsigned char*, unsigned int) {
  return CAIRO_STATUS_SUCCESS;
}

void BM_GanttPrintoutPreparation(benchmark::State& state) {
  const PrintBenchChart& chart = print_bench_chart();
  // prepare needs a cairo context, and one pixel is enough to get one without allocating a
  // page-sized image.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  cairo_t* context = cairo_create(surface);
  std::int64_t pages = 0;
  for (auto _ : state) {
    // A new job for each iteration keeps earlier preparation from being reused; its construction
    // and destruction are timed too.
    auto job = chart.job();
    job->prepare(PrintPageGeometry{}, context);
    pages = job->pageCount();
    benchmark::DoNotOptimize(pages);
  }
  state.counters["pages"] = static_cast<double>(pages);
  cairo_destroy(context);
  cairo_surface_destroy(surface);
}
BENCHMARK(BM_GanttPrintoutPreparation)->Unit(benchmark::kMillisecond)->Iterations(3);

// Argument: where the page lies in its column of pages, in per cent.
void BM_GanttPrintedPage(benchmark::State& state) {
  const PrintBenchChart& chart = print_bench_chart();
  auto job = chart.job();
  // Cairo measures PDF surfaces in points of 1/72 inch, so this is A4 landscape, 297 by 210 mm.
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(&discard_pdf_bytes, nullptr, 841.89, 595.28);
  cairo_t* context = cairo_create(surface);
  job->prepare(PrintPageGeometry{}, context);
  const std::int64_t down = job->pagesDown();
  // Multiplying before the integer division keeps the percentage from truncating to zero. With 250
  // pages down, 50 gives 125 and 100 gives 250; 0 gives 0, which is raised to page 1.
  const std::int64_t page = std::max<std::int64_t>(1, down * state.range(0) / 100);
  for (auto _ : state) {
    job->printPage(page, context, 72.0 / 96.0);
    // Ends the PDF page, so the next iteration draws on an empty one instead of on top of this
    // one.
    cairo_show_page(context);
  }
  state.counters["pagesDown"] = static_cast<double>(down);
  cairo_destroy(context);
  // Finishing writes out what remains of the PDF through discard_pdf_bytes, outside the timed
  // loop.
  cairo_surface_finish(surface);
  cairo_surface_destroy(surface);
}
BENCHMARK(BM_GanttPrintedPage)->Arg(0)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

// The pagination alone over uniform rows: linear in the rows.
void BM_PaginateRows(benchmark::State& state) {
  // Each row is 20 high and starts where the one before ends: row 0 spans 0 to 20, row 1 spans 20
  // to 40.
  std::vector<RowEdges> rows;
  for (std::int64_t i = 0; i < state.range(0); ++i) {
    rows.push_back(RowEdges{20.0 * static_cast<double>(i), 20.0 * static_cast<double>(i + 1)});
  }
  for (auto _ : state) {
    // 600 is exactly 30 rows, while 690 is 34.5, so that capacity falls inside a row and not on an
    // edge.
    auto slices = paginate_edges(rows, PageCapacities{600.0, 690.0, 600.0});
    benchmark::DoNotOptimize(slices.data());
  }
  // Complexity() on the registration fits its growth curve to this row count over the three sizes.
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PaginateRows)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond)->Complexity();

} // namespace
} // namespace tvx::app
