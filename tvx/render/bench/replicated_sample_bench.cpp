// The Gantt and network model builds on the replicated sample schedule
// (about 100,000 activities with real codes, WBS and resources), imported
// once from the shared sample folder; skipped without it. The reorganising
// update and the edit print their medians against their goals
// (benchmark_goal.hpp).

#include "bench_text_metrics.hpp"

#include "tvx/testing/benchmark_goal.hpp"

#include "../../convert/bench/xer_sample_files.hpp"

#include "tvx/convert/xer/xer_import.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/id_fragments.hpp"
#include "tvx/core/layout/code_options.hpp"
#include "tvx/core/layout/default_gantt_bars.hpp"
#include "tvx/core/layout/default_network_bars.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/gantt_rows.hpp"
#include "tvx/core/layout/grouping.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/layout/layout_activity_collection.hpp"
#include "tvx/core/project/default_filters.hpp"
#include "tvx/core/layout/network_lines.hpp"
#include "tvx/core/schedule/schedule_cpm.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/activity_id_ranks.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/render/cairo/draw/draw.hpp"
#include "tvx/render/cairo/platform/cairo_platform_specifics.hpp"
#include "tvx/render/cairo/utilities/cairo_handles.hpp"
#include "tvx/render/gantt/gantt_diagram.hpp"
#include "tvx/render/gantt/gantt_model.hpp"
#include "tvx/render/gantt/gantt_relationship_lines.hpp"
#include "tvx/render/network/network_line_packing.hpp"
#include "tvx/render/network/network_model.hpp"

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

namespace tvx::render {
namespace {

// The sample's current storepoint under a new Gantt and a new network
// layout with their default bars and columns, grouped as the windows group
// them (the layouts' code options: none).
struct ReplicatedSchedule {
  std::unique_ptr<Project> project;
  Storepoint* storepoint = nullptr;
  std::unique_ptr<GanttLayout> gantt;
  GroupNode ganttRoot;
  std::unique_ptr<NetworkLayout> network;
  GroupNode networkRoot;
  bench::FixedTextMetrics platform;
};

std::unique_ptr<ReplicatedSchedule> load_replicated_schedule() {
  {
    const auto samples = xer_sample_files::sample_folder();
    const auto file = samples ? xer_sample_files::replicated_sample(*samples) : std::nullopt;
    if (!file) {
      return nullptr;
    }
    std::ifstream stream(*file, std::ios::binary);
    const auto level = spdlog::get_level();
    spdlog::set_level(spdlog::level::err);
    auto made = std::make_unique<ReplicatedSchedule>();
    made->project = import_xer(
        stream, [](const XerProjectList&) -> XerImportChoice { return XerImportOptions{}; },
        [](double, std::string_view) {});
    spdlog::set_level(level);
    if (!made->project || !made->project->currentStorepoint()) {
      return nullptr;
    }
    Project& project = *made->project;
    Storepoint& storepoint = *project.currentStorepoint();
    made->storepoint = &storepoint;
    std::vector<Activity*> all;
    storepoint.getActivities(all);
    std::vector<const Activity*> activities(all.begin(), all.end());

    made->gantt = std::make_unique<GanttLayout>(generate_uuid(), "Gantt");
    made->gantt->setStorepoint(&storepoint);
    made->gantt->timescaling().setBars(default_gantt_bars(project));
    made->ganttRoot = gantt_group_tree(activities, *made->gantt, storepoint, &project);

    made->network = std::make_unique<NetworkLayout>(generate_uuid(), "Network");
    made->network->setStorepoint(&storepoint);
    made->network->timescaling().setBars(default_network_bars(project));
    made->network->setActivityLines(assign_network_lines(*made->network, storepoint, &project));
    std::sort(activities.begin(), activities.end(), [](const Activity* a, const Activity* b) {
      return id_fragments_less(a->getIdFragments(), b->getIdFragments());
    });
    made->networkRoot = build_group_tree(activities, group_levels(made->network->codeOptions()), &project,
                                         made->network.get(), &storepoint);
    return made;
  }
}

// The schedule, or null with the benchmark skipped.
ReplicatedSchedule* present_or_skipped(ReplicatedSchedule* schedule, benchmark::State& state) {
  if (schedule == nullptr) {
    state.SkipWithError("the shared sample folder or its replication tool is absent");
  }
  return schedule;
}

const ReplicatedSchedule* replicated_schedule(benchmark::State& state) {
  static const std::unique_ptr<ReplicatedSchedule> schedule = load_replicated_schedule();
  return present_or_skipped(schedule.get(), state);
}

// A copy of its own for the benchmarks that edit it.
ReplicatedSchedule* edited_replicated_schedule(benchmark::State& state) {
  static const std::unique_ptr<ReplicatedSchedule> schedule = load_replicated_schedule();
  return present_or_skipped(schedule.get(), state);
}

// The Gantt window's tree now, made as the window makes it: the layout's
// activities (filtered, revealed, sorted) grouped by its shown codes.
GroupNode gantt_tree_now(ReplicatedSchedule& schedule) {
  std::vector<const Activity*> activities;
  schedule.storepoint->getActivities(activities);
  collect_layout_activities(activities, *schedule.gantt, *schedule.project);
  return build_group_tree(activities, group_levels(schedule.gantt->codeOptions()), schedule.project.get(),
                          schedule.gantt.get(), schedule.storepoint);
}

void BM_GanttModelBuildReplicated(benchmark::State& state) {
  const ReplicatedSchedule* schedule = replicated_schedule(state);
  if (!schedule) {
    return;
  }
  bench::FixedTextMetrics platform;
  GanttModel model;
  for (auto _ : state) {
    model.clear();
    model.build(schedule->ganttRoot, platform, *schedule->project, *schedule->gantt);
    benchmark::DoNotOptimize(model.rows.data());
  }
  state.counters["activities"] = static_cast<double>(schedule->storepoint->activities().size());
}
BENCHMARK(BM_GanttModelBuildReplicated)->Name("BM_GanttModelBuild/sp10-cost-loaded-x25")
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_NetworkModelBuildReplicated(benchmark::State& state) {
  const ReplicatedSchedule* schedule = replicated_schedule(state);
  if (!schedule) {
    return;
  }
  for (auto _ : state) {
    NetworkModel model;
    NetworkModel::build(model, schedule->networkRoot, nullptr, *schedule->project, *schedule->network);
    benchmark::DoNotOptimize(model.lineTops.data());
  }
  state.counters["activities"] = static_cast<double>(schedule->storepoint->activities().size());
}
BENCHMARK(BM_NetworkModelBuildReplicated)->Name("BM_NetworkModelBuild/sp10-cost-loaded-x25")
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// One frame of a 1,000 x 900 diagram with its relationship lines, scrolled
// to the middle row with its first bar end at the view's left third, as a
// find that shows an activity there draws it: the scene and its drawing
// with cairo. Argument: the pixels a day (7 the window's default, 1 a
// zoomed-out view of years). The lines the frame keeps and the scene's
// commands are counters.
void BM_GanttDiagramFrameReplicated(benchmark::State& state) {
  const ReplicatedSchedule* schedule = replicated_schedule(state);
  if (!schedule) {
    return;
  }
  bench::FixedTextMetrics platform;
  GanttModel model;
  model.build(schedule->ganttRoot, platform, *schedule->project, *schedule->gantt);
  GanttRelationshipLines lines;
  lines.build(model, *schedule->gantt);
  const TimeScale scale{DateTime(boost::gregorian::date(2000, 1, 1)), static_cast<double>(state.range(0))};
  const GanttActivityRow* middle = nullptr;
  for (std::size_t line = model.visibleRows.size() / 2; line < model.visibleRows.size() && middle == nullptr; ++line) {
    const auto* row = std::get_if<GanttActivityRow>(&model.rows[model.visibleRows[line]]);
    if (row != nullptr && !row->segments.empty() && row->segments[0].startTime) middle = row;
  }
  if (middle == nullptr) {
    state.SkipWithError("no activity row with a bar in the middle");
    return;
  }
  constexpr int width = 1600;
  constexpr int height = 1000;
  const Pane pane{"gantt_diagram", {600, 60, width - 600, height - 100},
                  {scale.toX(*middle->segments[0].startTime) - 333.0, middle->top}};
  RenderPack pack;
  pack.platform = std::make_unique<cairo::CairoPlatformSpecifics>();
  const std::function<bool(const Activity&)> isSelected = [](const Activity&) { return false; };
  const cairo::SurfaceHandle surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
  const std::size_t kept = relationship_lines_in_view(lines, *schedule->gantt, scale, pane, pack).size();
  for (auto _ : state) {
    pack.clear();
    UIActions actions = gantt_diagram(model, lines, {}, *schedule->project, *schedule->gantt, isSelected, scale,
                                      pane, pack);
    pack.endRoot();
    benchmark::DoNotOptimize(cairo::draw(surface.get(), pack.rootList(), 1.0, 1.0, 1, nullptr));
    benchmark::DoNotOptimize(actions.data());
  }
  state.counters["lines"] = static_cast<double>(kept);
  state.counters["commands"] = static_cast<double>(pack.rootList().size());
}
BENCHMARK(BM_GanttDiagramFrameReplicated)->Name("BM_GanttDiagramFrame/sp10-cost-loaded-x25")
    ->Arg(7)->Arg(1)->Unit(benchmark::kMillisecond);

// "Organize activities by grouping": a fresh model of the diagram and its
// lines packed afresh, as the network window makes them. Goal: 1 s.
void BM_NetworkOrganizeReplicated(benchmark::State& state) {
  const ReplicatedSchedule* schedule = replicated_schedule(state);
  if (!schedule) {
    return;
  }
  tvx::testing::BenchmarkGoal timer(state, 1000.0);
  std::size_t lines = 0;
  for (auto _ : state) {
    timer.lap([&] {
      NetworkModel fresh;
      NetworkModel::build(fresh, schedule->networkRoot, nullptr, *schedule->project, *schedule->network);
      lines = organize_network_lines(fresh).size();
    });
  }
  timer.report();
  state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_NetworkOrganizeReplicated)->Name("BM_NetworkOrganize/sp10-cost-loaded-x25")
    ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// A reorganising update of the Gantt chart: the tree of its rows again, the
// model and its relationship lines built whole. Goal: 500 ms.
void BM_GanttReorganiseReplicated(benchmark::State& state) {
  ReplicatedSchedule* schedule = edited_replicated_schedule(state);
  if (!schedule) {
    return;
  }
  bench::FixedTextMetrics platform;
  GanttModel model;
  GanttRelationshipLines lines;
  tvx::testing::BenchmarkGoal timer(state, 500.0);
  for (auto _ : state) {
    timer.lap([&] {
      const GroupNode root = gantt_tree_now(*schedule);
      model.clear();
      model.build(root, platform, *schedule->project, *schedule->gantt);
      lines.build(model, *schedule->gantt);
    });
  }
  timer.report();
  state.counters["rows"] = static_cast<double>(model.rows.size());
  state.counters["lines"] = static_cast<double>(lines.lines().size());
}
BENCHMARK(BM_GanttReorganiseReplicated)->Name("BM_GanttReorganise/sp10-cost-loaded-x25")
    ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// The chart grouped by the first two activity codes: the tree made again,
// the Gantt model and its relationship lines built, and the cells of the
// first screen's rows (the group headings' summaries among them) read as a
// paint reads them. Ungrouped again between laps, outside the time. Goal:
// 150 ms, as for the window's regroup.
void BM_GanttGroupByTwoCodesReplicated(benchmark::State& state) {
  ReplicatedSchedule* schedule = edited_replicated_schedule(state);
  if (!schedule) {
    return;
  }
  CodeOptions& options = schedule->gantt->codeOptions();
  const std::vector<CodeOption> ungrouped = options.options();
  if (ungrouped.size() < 2) {
    state.SkipWithError("the sample has fewer than two activity codes");
    return;
  }
  std::vector<CodeOption> grouped = ungrouped;
  grouped[0].shown = grouped[1].shown = true;
  bench::FixedTextMetrics platform;
  GanttModel model;
  GanttRelationshipLines lines;
  constexpr std::size_t screen_rows = 60;
  std::size_t cells = 0;
  tvx::testing::BenchmarkGoal timer(state, 150.0);
  for (auto _ : state) {
    timer.lap([&] {
      options.setOptions(grouped);
      const GroupNode root = gantt_tree_now(*schedule);
      model.clear();
      model.build(root, platform, *schedule->project, *schedule->gantt);
      lines.build(model, *schedule->gantt);
      cells = 0;
      for (std::size_t i = 0; i < model.visibleRows.size() && i < screen_rows; ++i) {
        std::visit([&](const auto& row) { cells += row.cellRows.size(); }, model.rows[model.visibleRows[i]]);
      }
    });
    state.PauseTiming();
    options.setOptions(ungrouped);
    model.clear();
    state.ResumeTiming();
  }
  timer.report();
  options.setOptions(ungrouped);
  state.counters["rows"] = static_cast<double>(model.rows.size());
  benchmark::DoNotOptimize(cells);
}
BENCHMARK(BM_GanttGroupByTwoCodesReplicated)->Name("BM_GanttGroupByTwoCodes/sp10-cost-loaded-x25")
    ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// The views' rebuild after a filter change: "Critical" applied (show only
// the matching activities) and taken off in turns, then the Gantt chart's
// tree, model and relationship lines made again. Goal: 500 ms, as for a
// reorganising update.
void BM_GanttFilterChangeReplicated(benchmark::State& state) {
  ReplicatedSchedule* schedule = edited_replicated_schedule(state);
  if (!schedule) {
    return;
  }
  bench::FixedTextMetrics platform;
  GanttModel model;
  GanttRelationshipLines lines;
  GanttLayout& layout = *schedule->gantt;
  const std::vector<ActiveFilter> kept = layout.activeFilters();
  const std::vector<ActiveFilter> critical{
      ActiveFilter{&critical_filter(), FilterVisibility{FilterSetOperator::Intersection}}};
  tvx::testing::BenchmarkGoal timer(state, 500.0);
  bool filtered = false;
  double rows = 0;
  for (auto _ : state) {
    filtered = !filtered;
    timer.lap([&] {
      layout.setActiveFilters(filtered ? critical : kept);
      const GroupNode root = gantt_tree_now(*schedule);
      model.clear();
      model.build(root, platform, *schedule->project, layout);
      lines.build(model, layout);
    });
    rows += static_cast<double>(model.rows.size());
  }
  timer.report();
  layout.setActiveFilters(kept);
  state.counters["rows"] = rows / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GanttFilterChangeReplicated)->Name("BM_GanttFilterChange/sp10-cost-loaded-x25")
    ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(6);

// One duration typed into a cell: the activity written back, the project
// rescheduled, the chart's tree made again and the Gantt model and its
// lines updated (GanttModel::update), as after Enter. The activity is one
// in the middle of the ID order; its duration goes up a day and back down
// in turns. Counters: the rows built again and the parts of the lap spent
// in the scheduler, making the tree and updating the model and lines.
// Goal: 100 ms.
void BM_GanttEditDurationReplicated(benchmark::State& state) {
  ReplicatedSchedule* schedule = edited_replicated_schedule(state);
  if (!schedule) {
    return;
  }
  Storepoint& storepoint = *schedule->storepoint;
  const DateTime dataDate = storepoint.getDataDate();
  schedule_cpm(storepoint, dataDate);
  bench::FixedTextMetrics platform;
  GanttModel model;
  model.build(gantt_tree_now(*schedule), platform, *schedule->project, *schedule->gantt);
  GanttRelationshipLines lines;
  lines.build(model, *schedule->gantt);
  std::vector<const Activity*> sorted;
  storepoint.getActivities(sorted);
  stable_sort_by_id(sorted);
  const Activity* edited = nullptr;
  for (std::size_t at = sorted.size() / 2; at < sorted.size() && edited == nullptr; ++at) {
    if (sorted[at]->getType() == ActivityType::Task && sorted[at]->getOriginalDuration().count > 0) {
      edited = sorted[at];
    }
  }
  if (edited == nullptr) {
    state.SkipWithError("no activity with a duration");
    return;
  }
  const BaseSpan original = edited->getOriginalDuration();
  tvx::testing::BenchmarkGoal timer(state, 100.0);
  double rebuilt = 0;
  double scheduling = 0;
  double treeMaking = 0;
  double updating = 0;
  bool longer = true;
  for (auto _ : state) {
    timer.lap([&] {
      Activity copy = *edited;
      const BaseSpan duration{original.count + (longer ? original.count / 4 + 1 : 0), original.unit};
      copy.setOriginalDurationValue(duration);
      copy.setRemainingDuration(duration, 0);
      storepoint.setActivity(copy, Storepoint::ByUuid);
      const auto scheduleStart = std::chrono::steady_clock::now();
      schedule_cpm(storepoint, dataDate);
      scheduling += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - scheduleStart).count();
      const auto treeStart = std::chrono::steady_clock::now();
      const GroupNode root = gantt_tree_now(*schedule);
      const auto updateStart = std::chrono::steady_clock::now();
      treeMaking += std::chrono::duration<double, std::milli>(updateStart - treeStart).count();
      const GanttModelUpdate update = model.update(root, platform, *schedule->project, *schedule->gantt);
      lines.update(model, *schedule->gantt, update);
      updating += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - updateStart).count();
      rebuilt += update.whole ? static_cast<double>(model.rows.size()) : static_cast<double>(update.rebuiltRows.size());
    });
    longer = !longer;
  }
  timer.report();
  const auto laps = static_cast<double>(state.iterations());
  state.counters["rows_rebuilt"] = rebuilt / laps;
  state.counters["schedule_ms"] = scheduling / laps;
  state.counters["tree_ms"] = treeMaking / laps;
  state.counters["update_ms"] = updating / laps;
}
BENCHMARK(BM_GanttEditDurationReplicated)->Name("BM_GanttEditDuration/sp10-cost-loaded-x25")
    ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

} // namespace
} // namespace tvx::render
