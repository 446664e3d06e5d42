// The user-defined fields pane of an open project view (on the private
// display) refreshed with all 100,000 activities selected, eight fields of
// every type, each holding one value on every activity: the header, the
// values shared and every row of the property grid set.

#include "bench_toolkit.hpp"
#include "tvx/app/view/project_view_context.hpp"
#include "command_bench_project.hpp"
#include "project_view_bench.hpp"

#include "tvx/app/dialogs/edit_user_defined_fields_dialog.hpp"
#include "tvx/app/project_view.hpp"
#include "tvx/app/static_names.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <memory>

namespace {

// Builds everything the timed refresh needs, in an order that matters: fields and their values
// first, then the layout, the view opened on the finished project, the pane shown, and the
// selection last.
struct UdfPaneBenchFixture {
  UdfPaneBenchFixture() {
    auto owned = std::make_unique<tvx::Project>();
    tvx::Storepoint* storepoint = owned->createStorepoint("Planned", true);
    activities = tvx::bench::build_bench_command_network(*storepoint);
    const tvx::UserDefinedType types[] = {
        tvx::UserDefinedType::Text,     tvx::UserDefinedType::Date,    tvx::UserDefinedType::Duration,
        tvx::UserDefinedType::Percent,  tvx::UserDefinedType::Currency, tvx::UserDefinedType::Boolean,
        tvx::UserDefinedType::Number,   tvx::UserDefinedType::Text,
    };
    for (std::size_t i = 0; i < std::size(types); ++i) {
      // Each field gets a fresh uuid, and that uuid, not the name "Field 0" to "Field 7", is what
      // the values below are stored under.
      storepoint->addUserDefinedField(
          tvx::UserDefinedField(fmt::format("Field {}", i), types[i], tvx::generate_uuid()));
    }
    // Indexed by the number of the field's type, not by the field's position, so the entries must
    // stay in the order of the enumerators. Both Text fields therefore get the same text.
    const tvx::UserDefinedValue values[] = {
        std::string("North"), tvx::DateTime(boost::gregorian::date(2024, 3, 4)), tvx::BaseSpan{5, tvx::BaseUnit::Days},
        tvx::percent_t{0.125}, tvx::currency_t{1250}, true, 2.5, std::string("Zone"),
    };
    for (tvx::Activity* activity : activities) {
      for (const auto& [uuid, field] : storepoint->userDefinedFields()) {
        // Eight values on each of 100,000 activities make 800,000 in all.
        activity->setUserDefinedValue(uuid, values[static_cast<std::size_t>(field.type())]);
      }
    }
    auto layout = std::make_unique<tvx::GanttLayout>(tvx::generate_uuid(), "Gantt");
    // The layout is completed before it is handed over, since the pointer is empty after the move.
    layout->setStorepoint(storepoint);
    owned->addLayout(std::move(layout));
    // Only ownership moves, the project stays at its address, so the activity pointers gathered
    // above still serve for the selection.
    opened = std::make_unique<tvx::bench::BenchProjectView>(std::move(owned), "fields.tqd");
    tvx::app::ProjectView* view = opened->view;
    // Toggling a pane that is already shown would hide it.
    if (!view->paneShown(tvx::app::user_defined_fields_pane)) {
      view->togglePane(tvx::app::user_defined_fields_pane);
    }
    tvx::bench::BenchProjectView::settle();
    // Without an active selection nothing is added here, and the benchmark, which asks for it
    // again, reports an error.
    if (tvx::ActivitySelection* selection = view->context().activeSelection()) {
      for (tvx::Activity* activity : activities) {
        selection->add(activity);
      }
    }
    pane = view->userDefinedFieldsPanel();
  }
  std::unique_ptr<tvx::bench::BenchProjectView> opened;
  std::vector<tvx::Activity*> activities;
  tvx::app::EditUserDefinedFieldsDialog* pane = nullptr;
};

UdfPaneBenchFixture* udf_pane_bench_fixture() {
  // Built on the first call and kept: a toolkit that did not start leaves null for good. The
  // fixture is never deleted, so its destructor does not run during the program's exit.
  static UdfPaneBenchFixture* fixture = tvx::bench::toolkit_started() ? new UdfPaneBenchFixture : nullptr;
  return fixture;
}

void BM_UdfPaneWindowRefreshAllSelected(benchmark::State& state) {
  UdfPaneBenchFixture* fixture = udf_pane_bench_fixture();
  const tvx::ActivitySelection* selection =
      fixture != nullptr ? fixture->opened->view->context().activeSelection() : nullptr;
  // A null fixture has already made the selection null, so the first test keeps the second from
  // reading through it.
  if (selection == nullptr || fixture->pane == nullptr) {
    state.SkipWithError("no project view");
    return;
  }
  for (auto _ : state) {
    fixture->pane->syncSelectedActivityControls();
  }
  // Reports how many activities the refresh really covered, which tells a full selection from a
  // partial one.
  state.counters["selected"] = static_cast<double>(selection->size());
}
BENCHMARK(BM_UdfPaneWindowRefreshAllSelected)->Unit(benchmark::kMillisecond);

} // namespace
