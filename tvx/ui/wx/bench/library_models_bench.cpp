// The data-view models of the cost-account and code library dialogs over
// a generated project: 100,000 activities, 500 cost accounts, a code of
// 5,000 values assigned to every activity.
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/ui/wx/dataview/code_library_model.hpp"
#include "tvx/ui/wx/dataview/cost_account_model.hpp"
#include "tvx/ui/wx/dialogs/resource_library_edits.hpp"

#include <benchmark/benchmark.h>
#include <fmt/core.h>

namespace {

// Measures the models behind two dialogs, and the edits of a third, without opening a window. One
// lazily built project, kept in a function-local static, feeds all the benchmarks, so its
// construction falls before their timed loops. Build benchmarks create and release a model per
// iteration; the cell and move benchmarks make one model up front and time only calls on it.
// Models are reference counted and are released with DecRef, never with delete.
struct LibraryBenchProject {
  LibraryBenchProject() {
    storepoint = project.createStorepoint("Current", true);
    tvx::CostAccount root("Total", tvx::generate_uuid());
    std::vector<boost::uuids::uuid> accounts;
    for (int group = 0; group < 20; ++group) {
      tvx::CostAccount parent(fmt::format("Group {}", group), tvx::generate_uuid());
      for (int leaf = 0; leaf < 24; ++leaf) {
        accounts.push_back(parent.addChild(tvx::CostAccount(fmt::format("Leaf {}", leaf), tvx::generate_uuid())).uuid());
      }
      accounts.push_back(parent.uuid());
      root.addChild(std::move(parent));
    }
    storepoint->setCostAccounts(root);
    tvx::ActivityCode code("Crew", tvx::generate_uuid());
    for (int value = 0; value < 5000; ++value) {
      code.addValue(tvx::ActivityCodeValue(fmt::format("Crew {}", value), tvx::generate_uuid()));
    }
    // Kept as a member because the move benchmark names the code by uuid long after this local
    // object is gone.
    codeUuid = code.uuid();
    storepoint->addActivityCode(code);
    const auto& values = storepoint->activityCodes().front().values();
    for (int index = 0; index < 100000; ++index) {
      tvx::Activity* activity = storepoint->createActivity(tvx::Activity(fmt::format("A{}", index), storepoint));
      activity->setCostAccount(accounts[static_cast<std::size_t>(index) % accounts.size()]);
      activity->setBudgetedCost(tvx::currency_t{1000 * (index % 97)});
      // The modulo deals the values out in turn: with 5,000 values, activity 12,345 gets value
      // 2,345, and each value ends up on 20 activities.
      storepoint->assignCode(activity->getUuid(), codeUuid, values[static_cast<std::size_t>(index) % values.size()].uuid());
    }
  }
  tvx::Project project;
  tvx::Storepoint* storepoint = nullptr;
  // The braces give a nil uuid until the constructor body stores the real one.
  boost::uuids::uuid codeUuid{};
};

LibraryBenchProject& library_bench_project() {
  static LibraryBenchProject project;
  return project;
}

void BM_CostAccountModelBuild(benchmark::State& state) {
  auto& p = library_bench_project();
  for (auto _ : state) {
    auto* model = new tvx::ui::wx::CostAccountModel(p.storepoint->costAccounts(), p.storepoint,
                                                    tvx::CostToDateCalculation::AtCompletionPercentComplete);
    benchmark::DoNotOptimize(model);
    // A new model starts with one reference, held here, so this call deletes it. The teardown is
    // therefore timed with the build, and memory does not grow with the iterations.
    model->DecRef();
  }
}
BENCHMARK(BM_CostAccountModelBuild)->Unit(benchmark::kMillisecond);

void BM_CostAccountModelRootCell(benchmark::State& state) {
  auto& p = library_bench_project();
  auto* model = new tvx::ui::wx::CostAccountModel(p.storepoint->costAccounts(), p.storepoint,
                                                  tvx::CostToDateCalculation::AtCompletionPercentComplete);
  // The item is made from the address of the model's own root, so it may be used only until the
  // DecRef after the loop.
  const wxDataViewItem root = tvx::ui::wx::CostAccountModel::itemOf(&model->root());
  for (auto _ : state) {
    wxVariant value;
    model->GetValue(value, root, tvx::ui::wx::CostAccountModel::budgetColumn);
    benchmark::DoNotOptimize(value);
  }
  model->DecRef();
}
BENCHMARK(BM_CostAccountModelRootCell)->Unit(benchmark::kMicrosecond);

void BM_CodeLibraryModelWithUsage(benchmark::State& state) {
  auto& p = library_bench_project();
  for (auto _ : state) {
    // The usage counts are asked for inside the loop, so the time covers obtaining them as well as
    // building the model.
    auto* model = new tvx::ui::wx::CodeLibraryModel(p.storepoint->activityCodes(), p.storepoint->codeValueUsageCounts(),
                                                    nullptr);
    benchmark::DoNotOptimize(model);
    model->DecRef();
  }
}
BENCHMARK(BM_CodeLibraryModelWithUsage)->Unit(benchmark::kMillisecond);

void BM_CodeLibraryMoveAmong5000Values(benchmark::State& state) {
  auto& p = library_bench_project();
  auto* model = new tvx::ui::wx::CodeLibraryModel(p.storepoint->activityCodes(), {}, nullptr);
  // A copy of the uuid, not an index or a reference: the value changes places in the loop, and the
  // uuid still finds it.
  const auto middle = model->codes().front().values()[2500].uuid();
  for (auto _ : state) {
    // Down and up again cancel out, from position 2500 to 2501 and back, so each iteration starts
    // from the same order. The reported time is that of two moves.
    model->moveValueDown(p.codeUuid, middle);
    model->moveValueUp(p.codeUuid, middle);
  }
  model->DecRef();
}
BENCHMARK(BM_CodeLibraryMoveAmong5000Values)->Unit(benchmark::kMillisecond);

// 5,000 resources and 100,000 pending assignments.
void BM_ResourceLibraryCreateFromCode(benchmark::State& state) {
  auto& p = library_bench_project();
  for (auto _ : state) {
    // Built anew in each iteration, so that createFromCode starts with nothing pending from the
    // round before; the constructor is timed too.
    tvx::ui::wx::ResourceLibraryEdits edits(*p.storepoint);
    edits.createFromCode(0);
    benchmark::DoNotOptimize(edits.pendingAssignments().size());
  }
}
BENCHMARK(BM_ResourceLibraryCreateFromCode)->Unit(benchmark::kMillisecond);

} // namespace
