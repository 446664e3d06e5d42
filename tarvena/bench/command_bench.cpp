// The activity commands on a project of 100,000 activities and 250,000
// relationships connected end to end: a single edit's Do, Undo and Redo,
// renumbering every activity, and deleting every activity with its Undo.

#include "command_bench_project.hpp"

#include "tvx/app/commands/activity_delete_command.hpp"
#include "tvx/app/commands/activity_manip_command.hpp"
#include "tvx/app/commands/renumber_activities_command.hpp"


#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using tvx::bench::bench_command_activities;
using tvx::bench::BenchCommandHost;

// The shared network with a network layout and a selection left empty, as the commands here are
// handed their activities directly. The host points into this object, so it must not be copied or
// moved.
struct BenchCommandProject {
  BenchCommandProject() {
    storepoint = project.createStorepoint("Planned", true);
    tvx::bench::build_bench_command_network(*storepoint);
    auto network_layout = std::make_unique<tvx::NetworkLayout>(tvx::generate_uuid(), "Network");
    network_layout->setStorepoint(storepoint);
    layout = project.addLayout(std::move(network_layout));
    selection.setStorepoint(storepoint);
    host.project_ = &project;
    host.layout_ = layout;
    host.selection_ = &selection;
  }

  tvx::Project project;
  tvx::Storepoint* storepoint = nullptr;
  tvx::Layout* layout = nullptr;
  tvx::ActivitySelection selection;
  BenchCommandHost host;
};

// One project serves all the benchmarks below, so each has to end with its command undone;
// otherwise the next would run on renumbered, edited or missing activities.
BenchCommandProject& bench_command_project() {
  static BenchCommandProject project;
  return project;
}

void BM_ActivityManipCommand(benchmark::State& state) {
  BenchCommandProject& p = bench_command_project();
  const tvx::Activity* stored = p.storepoint->activities()[bench_command_activities / 2].get();
  // A copy of the stored activity, so that the two values set below are the only differences the
  // command is given.
  tvx::Activity edited = *stored;
  edited.setDescription("Edited");
  edited.setType(tvx::ActivityType::StartMilestone);  // its links change type too
  tvx::app::ActivityManipCommand command(*stored, edited, &p.host);
  const int step = static_cast<int>(state.range(0));
  // The indexes the first edit builds (dates, reverse links) are not timed.
  command.Do();
  command.Undo();
  for (auto _ : state) {
    state.PauseTiming();
    // Brings the command to the state before the timed step: nothing for Do, a Do for Undo, a Do
    // and an Undo for Redo. Redo is then simply the second Do of the same command.
    if (step != 0) {
      command.Do();
    }
    if (step == 2) {
      command.Undo();
    }
    state.ResumeTiming();
    benchmark::DoNotOptimize(step == 1 ? command.Undo() : command.Do());
    state.PauseTiming();
    // After a timed Do or Redo the edit is in place and is taken back here; a timed Undo has
    // already removed it. Each pass thus ends where it began.
    if (step != 1) {
      command.Undo();
    }
    state.ResumeTiming();
  }
  state.SetLabel(step == 0 ? "Do" : step == 1 ? "Undo" : "Redo");
}
BENCHMARK(BM_ActivityManipCommand)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(20);

using tvx::bench::time_do_or_undo;

void BM_RenumberAllActivities(benchmark::State& state) {
  BenchCommandProject& p = bench_command_project();
  tvx::app::ActivityIdRemap remap;
  std::size_t n = 0;
  for (const auto& activity : p.storepoint->activities()) {
    // The numbers step by five: B5, B10, B15, up to B500000 for the last activity. The network's
    // own ids begin with A, so no new id equals an old one.
    remap[activity->getUuid()] = fmt::format("B{}", 5 + 5 * n++);
  }
  tvx::app::RenumberActivitiesCommand command(&p.host, p.storepoint, remap);
  time_do_or_undo(state, command);
}
BENCHMARK(BM_RenumberAllActivities)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DeleteAllActivities(benchmark::State& state) {
  BenchCommandProject& p = bench_command_project();
  std::vector<const tvx::Activity*> all;
  for (const auto& activity : p.storepoint->activities()) {
    all.push_back(activity.get());
  }
  tvx::app::ActivityDeleteCommand command(all, &p.host);
  time_do_or_undo(state, command);
  // Both branches of time_do_or_undo end undone, so this counts the links after they were
  // restored, not an emptied storepoint.
  state.counters["relationships"] = static_cast<double>(p.storepoint->getRelationships().size());
}
BENCHMARK(BM_DeleteAllActivities)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
