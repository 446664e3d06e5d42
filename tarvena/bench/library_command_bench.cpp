// The library commands on 100,000 activities: 5,000 resources made from a
// code with their 100,000 assignments, deleting a cost account that 50,000
// activities carry, and replacing a code library of 5,000 values that
// every activity uses; Do and Undo each.

#include "command_bench_project.hpp"

#include "tvx/app/commands/activity_code_commands.hpp"
#include "tvx/app/commands/cost_account_manip_command.hpp"
#include "tvx/app/commands/resources_manip_command.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/ui/wx/dialogs/resource_library_edits.hpp"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <vector>

namespace {

// Times three library commands on one static project of 100,000 activities, each with a cost
// account and a code value. Every benchmark prepares its command from the storepoint's present
// contents, outside the timing, and hands it to time_do_or_undo with the benchmark's state.
// Because the project is shared, whatever a command leaves changed is what the next benchmark
// starts from.
struct LibraryCommandProject {
  LibraryCommandProject() {
    storepoint = project.createStorepoint("Planned", true);
    tvx::CostAccount root("Total", tvx::generate_uuid());
    // Keeps the uuid by value, so nothing depends on where the child is stored once its sibling is
    // added.
    doomed = root.addChild(tvx::CostAccount("Doomed", tvx::generate_uuid())).uuid();
    kept = root.addChild(tvx::CostAccount("Kept", tvx::generate_uuid())).uuid();
    storepoint->setCostAccounts(root);
    tvx::ActivityCode code("Crew", tvx::generate_uuid());
    for (int value = 0; value < 5000; ++value) {
      code.addValue(tvx::ActivityCodeValue(fmt::format("Crew {}", value), tvx::generate_uuid()));
    }
    storepoint->addActivityCode(code);
    // Refers to the storepoint's own copy of the code, so the loop relies on that list not being
    // replaced while codes are assigned.
    const auto& values = storepoint->activityCodes().front().values();
    for (int index = 0; index < 100000; ++index) {
      tvx::Activity* activity = storepoint->createActivity(tvx::Activity(fmt::format("A{}", index), storepoint));
      // Even indices get the doomed account, 50,000 in all, and each code value goes to 20
      // activities. Activity 12,345 is odd, so it gets the kept account and value 12,345 % 5,000 =
      // 2,345.
      activity->setCostAccount(index % 2 == 0 ? doomed : kept);
      storepoint->assignCode(activity->getUuid(), code.uuid(), values[static_cast<std::size_t>(index) % values.size()].uuid());
    }
    // The host points at a member of this same object, so the fixture must not be copied or moved.
    // The static below keeps it in place.
    host.project_ = &project;
  }
  tvx::Project project;
  tvx::Storepoint* storepoint = nullptr;
  boost::uuids::uuid doomed{}, kept{};
  tvx::bench::BenchCommandHost host;
};

LibraryCommandProject& library_command_project() {
  static LibraryCommandProject project;
  return project;
}


void BM_DeleteCostAccountOf50000Activities(benchmark::State& state) {
  LibraryCommandProject& p = library_command_project();
  const tvx::CostAccount& stored = p.storepoint->costAccounts();
  // Rebuilds the root under its own name and uuid, so that it still counts as the same account,
  // and copies its children except the doomed one.
  tvx::CostAccount pruned(stored.name(), stored.uuid());
  for (const tvx::CostAccount& child : stored.children()) {
    if (child.uuid() != p.doomed) {
      pruned.addChild(child);
    }
  }
  // The pair names the account missing from the pruned tree and the one that is still in it.
  tvx::app::CostAccountManipCommand command(&p.host, *p.storepoint, pruned, {{p.doomed, p.kept}});
  tvx::bench::time_do_or_undo(state, command);
}
BENCHMARK(BM_DeleteCostAccountOf50000Activities)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ResourcesWith100000NewAssignments(benchmark::State& state) {
  LibraryCommandProject& p = library_command_project();
  tvx::ui::wx::ResourceLibraryEdits edits(*p.storepoint);
  // Has to run before the added resources and pending assignments are read from edits. It works
  // from the first code, the only one the fixture adds.
  edits.createFromCode(0);
  tvx::app::ResourcesManipCommand command(&p.host, p.storepoint, edits.addedResources(), {}, {});
  command.setNewAssignments(edits.takePendingAssignments());
  tvx::bench::time_do_or_undo(state, command);
}
// One round: a full Do or Undo of 100,000 assignments takes a while.
BENCHMARK(BM_ResourcesWith100000NewAssignments)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ReplaceCodeLibrary(benchmark::State& state) {
  LibraryCommandProject& p = library_command_project();
  // A copy, so the new name reaches the project only through the command. The values keep their
  // uuids, which the activities' assignments refer to.
  std::vector<tvx::ActivityCode> codes = p.storepoint->activityCodes();
  codes.front().setName("Team");
  tvx::app::ActivityCodesManipCommand command(&p.host, *p.storepoint, codes);
  tvx::bench::time_do_or_undo(state, command);
}
BENCHMARK(BM_ReplaceCodeLibrary)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
