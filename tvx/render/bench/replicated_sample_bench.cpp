// The Gantt and network model builds on the replicated sample schedule
// (about 100,000 activities with real codes, WBS and resources), imported
// once from the shared sample folder; skipped without it.

#include "bench_text_metrics.hpp"

#include "../../convert/bench/xer_sample_files.hpp"

#include "tvx/convert/xer/xer_import.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/id_fragments.hpp"
#include "tvx/core/layout/default_gantt_bars.hpp"
#include "tvx/core/layout/default_network_bars.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/gantt_rows.hpp"
#include "tvx/core/layout/grouping.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/layout/network_lines.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/render/gantt/gantt_model.hpp"
#include "tvx/render/network/network_model.hpp"

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <fstream>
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

const ReplicatedSchedule* replicated_schedule() {
  static const std::unique_ptr<ReplicatedSchedule> schedule = []() -> std::unique_ptr<ReplicatedSchedule> {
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
  }();
  return schedule.get();
}

void BM_GanttModelBuildReplicated(benchmark::State& state) {
  const ReplicatedSchedule* schedule = replicated_schedule();
  if (!schedule) {
    state.SkipWithError("the shared sample folder or its replication tool is absent");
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
  const ReplicatedSchedule* schedule = replicated_schedule();
  if (!schedule) {
    state.SkipWithError("the shared sample folder or its replication tool is absent");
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

} // namespace
} // namespace tvx::render
