// The graph data export over 100,000 activities: the combined sheets of four
// elements weekly over five years, and one element per activity weekly over
// two years (about ten million cells). Peak memory is reported as a counter.

#include "tvx/app/graph/graph_data_export.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/date_period.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/graph.hpp"
#include "tvx/core/layout/graph_element.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <sys/resource.h>

#include <filesystem>
#include <memory>

namespace tvx::app {
namespace {

using T = ActivityDataTarget;

// 100,000 activities starting within `days` days of 1 January 2024, each
// 1 to 20 days long, with a budget and an original duration.
struct GraphExportBenchSchedule {
  explicit GraphExportBenchSchedule(int days) : layout(generate_uuid(), "Gantt") {
    storepoint = project.createStorepoint("Current", true);
    layout.setStorepoint(storepoint);
    const DateTime start(boost::gregorian::date(2024, 1, 1));
    for (int i = 0; i < 100'000; ++i) {
      Activity activity(fmt::format("A{}", i), storepoint);
      activity.setDescription(fmt::format("Activity {}", i));
      const DateTime first = start + boost::gregorian::days(i % days);
      activity.setCurrentDates(make_date_period(first, first + boost::gregorian::days(1 + i % 20)));
      activity.setBudgetedCost(currency_t{1000 * (1 + i % 97)});
      activity.setOriginalDurationValue(BaseSpan{1 + i % 20, BaseUnit::Days});
      storepoint->createActivity(std::move(activity));
    }
  }

  Project project;
  Storepoint* storepoint = nullptr;
  GanttLayout layout;
};

std::unique_ptr<GraphElement> graph_export_bench_histogram(T quantity) {
  return std::make_unique<TimescaledHistogramGraphElement>("H", T::CurrentStart, T::CurrentFinish, quantity,
                                                           std::nullopt, Color{}, std::vector<InheritedGraphElement>{});
}

std::unique_ptr<GraphElement> graph_export_bench_curve(T quantity) {
  return std::make_unique<TimescaledLineGraphElement>("C", T::CurrentStart, T::CurrentFinish, quantity, Color{}, true,
                                                      std::vector<InheritedGraphElement>{});
}

void report_graph_export_peak(benchmark::State& state) {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_GraphExportCombinedFourElementsWeeklyFiveYears(benchmark::State& state) {
  GraphExportBenchSchedule schedule(5 * 365 - 20);
  Graph graph("Bench");
  graph.addElement(graph_export_bench_histogram(T::BudgetedCost));
  graph.addElement(graph_export_bench_histogram(T::OriginalDuration));
  graph.addElement(graph_export_bench_curve(T::BudgetedCost));
  graph.addElement(graph_export_bench_curve(T::OriginalDuration));
  const auto path = std::filesystem::temp_directory_path() / "tvx_graph_export_bench_combined.xlsx";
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
  GraphExportBenchSchedule schedule(2 * 365 - 20);
  Graph graph("Bench");
  graph.addElement(graph_export_bench_histogram(T::BudgetedCost));
  const auto path = std::filesystem::temp_directory_path() / "tvx_graph_export_bench_profile.xlsx";
  for (auto _ : state) {
    const bool written = export_graph_data(path, &graph, schedule.project, schedule.layout, BaseUnit::Weeks,
                                           BaseUnit::Weeks, GraphExportKind::PerActivity);
    benchmark::DoNotOptimize(written);
  }
  std::filesystem::remove(path);
  report_graph_export_peak(state);
}
BENCHMARK(BM_GraphExportPerActivityOneElementWeeklyTwoYears)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace tvx::app
