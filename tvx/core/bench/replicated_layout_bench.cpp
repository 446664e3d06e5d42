// The layout model on the replicated sample (about 100,000 activities with
// real codes), imported once from the shared sample folder; skipped without
// it. Each prints its median against its goal (benchmark_goal.hpp): the layout
// activity collection a Gantt window makes on every reorganisation (filter,
// reveal, ID order, sort passes), the sort of the rows after the Sort
// dialog's OK (two sort columns) and the bands of two code levels.

#include "tvx/testing/benchmark_goal.hpp"

#include "../../convert/bench/xer_sample_files.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/column/cell.hpp"
#include "tvx/core/column/sort_by_column.hpp"
#include "tvx/core/layout/code_options.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/grouping.hpp"
#include "tvx/core/layout/layout_activity_collection.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

const xer_sample_files::ImportedSample* replicated_sample() {
  static const std::unique_ptr<xer_sample_files::ImportedSample> sample =
      []() -> std::unique_ptr<xer_sample_files::ImportedSample> {
    const auto samples = xer_sample_files::sample_folder();
    const auto file = samples ? xer_sample_files::replicated_sample(*samples) : std::nullopt;
    if (!file) {
      return nullptr;
    }
    const auto level = spdlog::get_level();
    spdlog::set_level(spdlog::level::err);
    auto made = std::make_unique<xer_sample_files::ImportedSample>(xer_sample_files::import_sample(*file));
    spdlog::set_level(level);
    if (made->layout == nullptr || made->layout->getStorepoint() == nullptr) {
      return nullptr;
    }
    return made;
  }();
  return sample.get();
}

std::vector<const tvx::Activity*> storepoint_activities(const tvx::GanttLayout& layout) {
  std::vector<const tvx::Activity*> activities;
  layout.getStorepoint()->getActivities(activities);
  return activities;
}

// The two codes with the most values, in the library's order.
std::vector<tvx::GroupLevel> two_code_levels(const tvx::Storepoint& storepoint) {
  std::vector<const tvx::ActivityCode*> codes;
  for (const tvx::ActivityCode& code : storepoint.activityCodes()) {
    codes.push_back(&code);
  }
  std::stable_sort(codes.begin(), codes.end(), [](const tvx::ActivityCode* a, const tvx::ActivityCode* b) {
    return a->values().size() > b->values().size();
  });
  std::vector<tvx::GroupLevel> levels;
  for (std::size_t i = 0; i < std::min<std::size_t>(2, codes.size()); ++i) {
    levels.push_back(tvx::GroupLevel{tvx::ActivityDataTag{tvx::CodeAssignmentTag{codes[i]->uuid()}}, {}, {}, {}, 1});
  }
  return levels;
}

// Goal: 100 ms.
void BM_LayoutActivityCollection(benchmark::State& state) {
  const auto* sample = replicated_sample();
  if (sample == nullptr) {
    state.SkipWithError("the shared sample folder or its replication tool is absent");
    return;
  }
  tvx::GanttLayout& layout = *sample->layout;
  tvx::testing::BenchmarkGoal timer(state, 100.0);
  std::size_t shown = 0;
  for (auto _ : state) {
    timer.lap([&] {
      std::vector<const tvx::Activity*> activities = storepoint_activities(layout);
      tvx::collect_layout_activities(activities, layout, *sample->project);
      shown = activities.size();
    });
  }
  state.counters["shown"] = static_cast<double>(shown);
  state.counters["sort_columns"] = static_cast<double>(layout.sortColumns().size());
}
BENCHMARK(BM_LayoutActivityCollection)->Name("BM_LayoutActivityCollection/sp10-cost-loaded-x25")
    ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);

// The rows after Sort OK with Early Start ascending, then Total Float
// descending: the collection again under the new sort columns. Goal: 100 ms.
void BM_SortOk(benchmark::State& state) {
  const auto* sample = replicated_sample();
  if (sample == nullptr) {
    state.SkipWithError("the shared sample folder or its replication tool is absent");
    return;
  }
  tvx::GanttLayout& layout = *sample->layout;
  const std::vector<tvx::SortColumn> kept = layout.sortColumns();
  layout.setSortColumns({tvx::SortColumn{tvx::ColumnDataTag{tvx::ActivityDataTag{tvx::ActivityDataTarget::TotalFloat}}, 1},
                         tvx::SortColumn{tvx::ColumnDataTag{tvx::ActivityDataTag{tvx::ActivityDataTarget::EarlyStart}}, 0}});
  tvx::testing::BenchmarkGoal timer(state, 100.0);
  for (auto _ : state) {
    timer.lap([&] {
      std::vector<const tvx::Activity*> activities = storepoint_activities(layout);
      tvx::collect_layout_activities(activities, layout, *sample->project);
      benchmark::DoNotOptimize(activities.data());
    });
  }
  timer.report();
  layout.setSortColumns(kept);
}
BENCHMARK(BM_SortOk)->Name("BM_SortOk/sp10-cost-loaded-x25")->Unit(benchmark::kMillisecond)->UseManualTime()
    ->Iterations(9);

// The bands of the two codes with the most values over the collected rows.
// Goal: 150 ms.
void BM_GroupingTwoCodeLevels(benchmark::State& state) {
  const auto* sample = replicated_sample();
  if (sample == nullptr) {
    state.SkipWithError("the shared sample folder or its replication tool is absent");
    return;
  }
  tvx::GanttLayout& layout = *sample->layout;
  tvx::Storepoint& storepoint = *layout.getStorepoint();
  std::vector<const tvx::Activity*> activities = storepoint_activities(layout);
  tvx::collect_layout_activities(activities, layout, *sample->project);
  const std::vector<tvx::GroupLevel> levels = two_code_levels(storepoint);
  tvx::testing::BenchmarkGoal timer(state, 150.0);
  std::size_t groups = 0;
  for (auto _ : state) {
    tvx::GroupNode root;
    timer.lap([&] { root = tvx::build_group_tree(activities, levels, sample->project.get(), &layout, &storepoint); });
    groups = root.subgroups.size();
  }
  state.counters["levels"] = static_cast<double>(levels.size());
  state.counters["top_groups"] = static_cast<double>(groups);
}
BENCHMARK(BM_GroupingTwoCodeLevels)->Name("BM_GroupingTwoCodeLevels/sp10-cost-loaded-x25")
    ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);

} // namespace
