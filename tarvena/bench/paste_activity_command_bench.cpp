// Pasting 10,000 clipboard activities linked as a chain (with a second
// link to every other activity's after-next) into the storepoint of
// 100,000 activities and 250,000 relationships: by new IDs after the
// highest (Auto Number) and by replacing the activities of the same IDs
// (Merge); each Do and Undo.

#include "tvx/app/commands/paste_activity_command.hpp"
#include "tvx/app/commands/paste_settings.hpp"

#include "command_bench_project.hpp"

#include "tvx/convert/clipboard/activity_bundle.hpp"
#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <memory>
#include <vector>

namespace {

constexpr std::size_t pasted_activities = 10'000;

struct PasteBenchProject {
  PasteBenchProject() {
    storepoint = project.createStorepoint("Planned", true);
    tvx::bench::build_bench_command_network(*storepoint);
    auto gantt = std::make_unique<tvx::GanttLayout>(tvx::generate_uuid(), "Gantt");
    gantt->setStorepoint(storepoint);
    layout = project.addLayout(std::move(gantt));
    selection.setStorepoint(storepoint);
    host.project_ = &project;
    host.layout_ = layout;
    host.selection_ = &selection;

    // The IDs of the project's first 10,000 activities, so that Merge
    // replaces them.
    tvx::Storepoint* origin = &clipboard.storepoint();
    for (std::size_t i = 0; i < pasted_activities; ++i) {
      clipboard.activities.emplace_back(fmt::format("A{}", 1000 + i * 10), tvx::generate_uuid(), origin);
      clipboard.activities.back().setOriginalDurationValue(
          tvx::BaseSpan{static_cast<std::int32_t>(1 + i % 5), tvx::BaseUnit::Days});
    }
    for (std::size_t i = 0; i < pasted_activities; ++i) {
      for (std::size_t step : {1u, 2u}) {
        if ((step == 2 && i % 2 != 0) || i + step >= pasted_activities) {
          continue;
        }
        clipboard.relationships.emplace_back(&clipboard.activities[i], &clipboard.activities[i + step],
                                             tvx::RelationshipType::FinishToStart,
                                             tvx::BaseSpan{0, tvx::BaseUnit::Days}, false);
      }
    }
  }

  tvx::Project project;
  tvx::Storepoint* storepoint = nullptr;
  tvx::Layout* layout = nullptr;
  tvx::ActivitySelection selection;
  tvx::bench::BenchCommandHost host;
  tvx::ActivityBundle clipboard;
};

PasteBenchProject& paste_bench_project() {
  static PasteBenchProject project;
  return project;
}

void paste(benchmark::State& state, tvx::app::PasteMode mode) {
  PasteBenchProject& p = paste_bench_project();
  tvx::app::PasteSettings settings;
  settings.pasteMode = static_cast<std::int32_t>(mode);
  settings.copyRelationships = true;
  tvx::app::PasteActivityCommand command(p.clipboard, settings, &p.host);
  // What one paste leaves: the activities, the pasted (selected) ones and their links.
  command.Do();
  std::size_t links = 0;
  for (const tvx::Activity* activity : p.selection.members()) {
    links += activity->successorLinks().size();
  }
  state.counters["activities"] = static_cast<double>(p.storepoint->activityCount());
  state.counters["pasted"] = static_cast<double>(p.selection.size());
  state.counters["pasted_links"] = static_cast<double>(links);
  command.Undo();
  tvx::bench::time_do_or_undo(state, command);
}

void BM_PasteAutoNumber(benchmark::State& state) { paste(state, tvx::app::PasteMode::AutoNumber); }
void BM_PasteMerge(benchmark::State& state) { paste(state, tvx::app::PasteMode::MergeActivities); }

BENCHMARK(BM_PasteAutoNumber)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PasteMerge)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
