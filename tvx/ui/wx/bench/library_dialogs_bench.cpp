// Opening the resource library, cost accounts and code library dialogs on a
// storepoint of 100,000 activities, 2,000 resources, 500 cost accounts and
// a code of 5,000 values: build, lay out, show and destroy. Runs on the
// private display (make bench).
#include "bench_toolkit.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/timescaling.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/ui/wx/bitmap_manager.hpp"
#include "tvx/ui/wx/dialogs/code_library_dialog.hpp"
#include "tvx/ui/wx/dialogs/cost_account_dialog.hpp"
#include "tvx/ui/wx/dialogs/resource_library_dialog.hpp"

#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <wx/app.h>

#include <functional>
#include <memory>

namespace tvx::ui::wx {
namespace {

// Times three dialogs from construction to deletion against one shared project. The fixture fills
// a storepoint once with resources, an account tree, a code and activities that point at both, and
// a function-local static keeps it for the later benchmarks. Each benchmark hands
// open_library_dialog a maker, which is called once per iteration on that fixture. The dialogs are
// shown modeless and destroyed without being confirmed, so iterations can follow one another on
// the same data.
struct LibraryDialogsBenchProject {
  LibraryDialogsBenchProject() : layout(generate_uuid(), "Layout") {
    BitmapManager::registerEmbeddedFiles();
    storepoint = project.createStorepoint("Current", true);
    layout.setStorepoint(storepoint);
    for (int index = 0; index < 2000; ++index) {
      storepoint->resources().addResource(std::make_shared<Resource>(fmt::format("Resource {}", index),
                                                                     ResourceType::Labor, "hours", 8.0, BaseUnit::Hours,
                                                                     8, currency_t{12500}, currency_t{0}));
    }
    CostAccount root("Total", generate_uuid());
    std::vector<boost::uuids::uuid> accounts;
    for (int group = 0; group < 20; ++group) {
      CostAccount parent(fmt::format("Group {}", group), generate_uuid());
      for (int leaf = 0; leaf < 24; ++leaf) {
        accounts.push_back(parent.addChild(CostAccount(fmt::format("Leaf {}", leaf), generate_uuid())).uuid());
      }
      // Read before the move below, since a moved-from parent need not keep its uuid. With its 24
      // leaves a group adds 25 entries, 20 * 25 = 500 in all; the root's uuid is left out, so no
      // activity is booked on "Total" itself.
      accounts.push_back(parent.uuid());
      root.addChild(std::move(parent));
    }
    storepoint->setCostAccounts(root);
    ActivityCode code("Crew", generate_uuid());
    for (int value = 0; value < 5000; ++value) {
      code.addValue(ActivityCodeValue(fmt::format("Crew {}", value), generate_uuid()));
    }
    const auto codeUuid = code.uuid();
    storepoint->addActivityCode(code);
    const auto& values = storepoint->activityCodes().front().values();
    for (int index = 0; index < 100000; ++index) {
      Activity* activity = storepoint->createActivity(Activity(fmt::format("A{}", index), storepoint));
      activity->setCostAccount(accounts[static_cast<std::size_t>(index) % accounts.size()]);
      // 97 shares no factor with the 500 accounts, so activities of one account differ in budget:
      // indexes 0, 500 and 1000 all fall on account 0 and get 0, 15000 and 30000.
      activity->setBudgetedCost(currency_t{1000 * (index % 97)});
      storepoint->assignCode(activity->getUuid(), codeUuid, values[static_cast<std::size_t>(index) % values.size()].uuid());
    }
  }
  // Declared ahead of the layout and so destroyed after it: the layout is given a pointer to a
  // storepoint of this project.
  Project project;
  Storepoint* storepoint = nullptr;
  GanttLayout layout;
};

LibraryDialogsBenchProject& library_dialogs_bench_project() {
  static LibraryDialogsBenchProject project;
  return project;
}

void open_library_dialog(benchmark::State& state,
                         const std::function<wxDialog*(LibraryDialogsBenchProject&)>& make) {
  bench::bench_frame();
  LibraryDialogsBenchProject& bench = library_dialogs_bench_project();
  for (auto _ : state) {
    wxDialog* dialog = make(bench);
    dialog->Show();
    dialog->Destroy();
    // Destroy only queues a top-level window for deletion, and the idle pass deletes it. Without
    // this call dialogs would pile up over the iterations and their teardown would go unmeasured.
    wxTheApp->ProcessIdle();
  }
}

void BM_OpenResourceLibrary(benchmark::State& state) {
  open_library_dialog(state, [](LibraryDialogsBenchProject& bench) {
    return new ResourceLibraryDialog(bench.layout, nullptr);
  });
}
void BM_OpenCostAccounts(benchmark::State& state) {
  open_library_dialog(state, [](LibraryDialogsBenchProject& bench) {
    return new CostAccountDialog(&bench.project, bench.layout, nullptr);
  });
}
void BM_OpenCodeLibrary(benchmark::State& state) {
  open_library_dialog(state, [](LibraryDialogsBenchProject& bench) {
    // The timescaling is worked out from the layout in each iteration, so its cost is part of the
    // result.
    return new CodeLibrary(bench.layout, get_timescaling(bench.layout), {}, nullptr);
  });
}
BENCHMARK(BM_OpenResourceLibrary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCostAccounts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCodeLibrary)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tvx::ui::wx
