// The graph data export over 100,000 activities: the combined sheets of four
// elements weekly over five years, and one element per activity weekly over
// two years (about ten million cells of periods), that one against its goal
// of at most 5 s and 500 MB; also per activity over the shared cost-loaded
// sample copied 25 times (skipped without the sample folder). Peak memory
// is reported as a counter.

#include "tvx/app/graph/graph_data_export.hpp"
#include "tvx/testing/benchmark_goal.hpp"
#include "xer_sample_files.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/date_period.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/graph.hpp"
#include "tvx/core/layout/graph_element.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/testing/process_memory.hpp"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <spdlog/spdlog.h>

#include <filesystem>
#include <memory>
#include <string>

namespace tvx::app {
namespace {

using T = ActivityDataTarget;

// 100,000 activities starting within `days` days of 1 January 2024, each
// 1 to 20 days long, with a budget and an original duration.
struct GraphExportBenchSchedule {
  // The remainder below needs days above zero; the callers pass 1,805 and 710.
  explicit GraphExportBenchSchedule(int days) : layout(generate_uuid(), "Gantt") {
    storepoint = project.createStorepoint("Current", true);
    layout.setStorepoint(storepoint);
    const DateTime start(boost::gregorian::date(2024, 1, 1));
    for (int i = 0; i < 100'000; ++i) {
      Activity activity(fmt::format("A{}", i), storepoint);
      activity.setDescription(fmt::format("Activity {}", i));
      // With days at 710, activity 1000 starts 1000 % 710 = 290 days in, on 17 October 2024. It
      // lasts 1 day, as 1000 % 20 is 0, and its budget is 1000 * (1 + 30) = 31,000.
      const DateTime first = start + boost::gregorian::days(i % days);
      activity.setCurrentDates(make_date_period(first, first + boost::gregorian::days(1 + i % 20)));
      activity.setBudgetedCost(currency_t{1000 * (1 + i % 97)});
      activity.setOriginalDurationValue(BaseSpan{1 + i % 20, BaseUnit::Days});
      storepoint->createActivity(std::move(activity));
    }
  }

  // Declared before the layout so that it is destroyed after it: the layout refers to a storepoint
  // that the project owns.
  Project project;
  Storepoint* storepoint = nullptr;
  GanttLayout layout;
};

std::unique_ptr<GraphElement> graph_export_bench_histogram(T quantity) {
  return std::make_unique<TimescaledHistogramGraphElement>("H", T::CurrentStart, T::CurrentFinish, quantity,
                                                           std::nullopt, Color{}, std::vector<InheritedGraphElement>{});
}

// Uses the same start and finish as the histogram, so for one quantity the two elements differ in
// how it is presented, not in the dates it is read from.
std::unique_ptr<GraphElement> graph_export_bench_curve(T quantity) {
  return std::make_unique<TimescaledLineGraphElement>("C", T::CurrentStart, T::CurrentFinish, quantity, Color{}, true,
                                                      std::vector<InheritedGraphElement>{});
}

constexpr double graph_export_goal_seconds = 5.0;
constexpr double graph_export_goal_mb = 500.0;

void report_graph_export_peak(benchmark::State& state) { state.counters["peak_MB"] = tvx::testing::lifetime_peak_resident_mb(); }

// The export's own peak against its memory goal: the peak resident size
// is started anew from the size before the export.
void report_graph_export_goal(benchmark::State& state, tvx::testing::BenchmarkGoal& goal, double before) {
  // VmHWM is the highest resident size Linux has recorded for the process. With 620 MB before and
  // a peak of 900 MB, the export is charged 280 MB.
  const double peak = tvx::testing::status_mb("VmHWM:") - before;
  state.counters["export_peak_MB"] = peak;
  // The comparison uses the unrounded value and the text a rounded one: exactly 500 is met, while
  // 500.4 prints as 500 and is not met.
  goal.report(fmt::format("export peak {:.0f} MB above the project, goal <= {:.0f} MB: {}", peak,
                                 graph_export_goal_mb, peak <= graph_export_goal_mb ? "met" : "NOT MET"));
}

void BM_GraphExportCombinedFourElementsWeeklyFiveYears(benchmark::State& state) {
  // Gives 1,805 possible start days. The latest start is day 1,804 and the longest activity 20
  // days, so the work ends by day 1,824, inside the 1,825 days of five years.
  GraphExportBenchSchedule schedule(5 * 365 - 20);
  Graph graph("Bench");
  graph.addElement(graph_export_bench_histogram(T::BudgetedCost));
  graph.addElement(graph_export_bench_histogram(T::OriginalDuration));
  graph.addElement(graph_export_bench_curve(T::BudgetedCost));
  graph.addElement(graph_export_bench_curve(T::OriginalDuration));
  const auto path = std::filesystem::temp_directory_path() / "tvx_graph_export_bench_combined.xlsx";
  // The iterations write to the same path, so those after the first find an earlier workbook there
  // if it was written. The file is removed once, after the loop.
  for (auto _ : state) {
    const bool written = export_graph_data(path, &graph, schedule.project, schedule.layout, BaseUnit::Weeks,
                                           BaseUnit::Weeks, GraphExportKind::Combined);
    benchmark::DoNotOptimize(written);
  }
  std::filesystem::remove(path);
  report_graph_export_peak(state);
}
BENCHMARK(BM_GraphExportCombinedFourElementsWeeklyFiveYears)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GraphExportPerActivityOneElementWeeklyTwoYears(benchmark::State& state) {
  // Gives 710 start days, so the latest finish is day 709 + 20 = 729, inside the 730 days of two
  // years.
  GraphExportBenchSchedule schedule(2 * 365 - 20);
  Graph graph("Bench");
  graph.addElement(graph_export_bench_histogram(T::BudgetedCost));
  const auto path = std::filesystem::temp_directory_path() / "tvx_graph_export_bench_profile.xlsx";
  tvx::testing::BenchmarkGoal goal(state, graph_export_goal_seconds * 1e3,
                                   "Graph data export per activity, weekly over two years, 100,000 activities");
  // Read after the schedule and graph are built, so their memory counts as part of the starting
  // size and not as the export's.
  const double before = tvx::testing::status_mb("VmRSS:");
  // Has to follow the setup and come before the loop. Otherwise a higher peak reached while
  // building the schedule would be charged to the export.
  tvx::testing::reset_peak_resident();
  for (auto _ : state) {
    // The goal takes its own time for each export, inside the loop that the benchmark library
    // times as well.
    goal.lap([&] {
      const bool written = export_graph_data(path, &graph, schedule.project, schedule.layout, BaseUnit::Weeks,
                                             BaseUnit::Weeks, GraphExportKind::PerActivity);
      benchmark::DoNotOptimize(written);
    });
  }
  std::filesystem::remove(path);
  report_graph_export_peak(state);
  report_graph_export_goal(state, goal, before);
}
BENCHMARK(BM_GraphExportPerActivityOneElementWeeklyTwoYears)->Unit(benchmark::kMillisecond)->Iterations(3);

// The replicated sample's own Gantt layout, a budget histogram, weekly.
void BM_GraphExportPerActivitySampleWeekly(benchmark::State& state) {
  const xer_sample_files::ImportedSample sample = xer_sample_files::import_replicated_sample();
  // Tested before anything below dereferences the layout or project, starting with the activity
  // count in the goal's title.
  if (!sample.layout) {
    state.SkipWithError("the shared sample folder or its replication tool is absent, or the sample did not import");
    return;
  }
  // Keeps messages below error level out of the timed export. The level applies to the whole
  // process, so it is put back to info after the loop for the benchmarks that follow.
  spdlog::set_level(spdlog::level::err);
  Graph graph("Bench");
  graph.addElement(graph_export_bench_histogram(T::BudgetedCost));
  const auto path = std::filesystem::temp_directory_path() / "tvx_graph_export_bench_sample.xlsx";
  tvx::testing::BenchmarkGoal goal(
      state, graph_export_goal_seconds * 1e3,
      fmt::format("Graph data export per activity, weekly, replicated sample of {} activities",
                  sample.layout->getStorepoint()->activityCount()));
  const double before = tvx::testing::status_mb("VmRSS:");
  tvx::testing::reset_peak_resident();
  for (auto _ : state) {
    goal.lap([&] {
      const bool written = export_graph_data(path, &graph, *sample.project, *sample.layout, BaseUnit::Weeks,
                                             BaseUnit::Weeks, GraphExportKind::PerActivity);
      benchmark::DoNotOptimize(written);
    });
  }
  spdlog::set_level(spdlog::level::info);
  // Has to precede the removal, because this form of file_size throws when the file is missing.
  // Bytes become decimal megabytes: 12,500,000 gives 12.5.
  state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
  std::filesystem::remove(path);
  report_graph_export_goal(state, goal, before);
}
// Reports by wall clock instead of the main thread's processor time, which would leave out waiting
// and work done on other threads.
BENCHMARK(BM_GraphExportPerActivitySampleWeekly)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
} // namespace tvx::app
