// The renumber and find dialogs over 100,000 activities: opening each, a
// renumber recomputation as after a keystroke, and a find search.
#include "bench_toolkit.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/ui/wx/dialogs/find_act_dlg.hpp"
#include "tvx/ui/wx/dialogs/find_activity_search.hpp"
#include "tvx/ui/wx/dialogs/renumber_dialog.hpp"
#include "tvx/ui/wx/dialogs/renumber_ids.hpp"

#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <wx/textctrl.h>

#include <memory>

namespace {

// A storepoint of 100,000 activities A1 to A100000, stored in reverse ID
// order so that sorting has work to do.
struct ActivityDialogsBenchModel {
  // The storepoint's member initializer has run before this body, so it can be filled here. The
  // uuids are kept in creation order, so the first one belongs to A100000.
  ActivityDialogsBenchModel() {
    storepoint->reserveActivities(100'000);
    for (int i = 100'000; i >= 1; --i) {
      tvx::Activity activity(fmt::format("A{}", i), storepoint.get());
      activity.setDescription(fmt::format("Pour deck section {} of the north viaduct", i));
      uuids.push_back(storepoint->createActivity(std::move(activity))->getUuid());
    }
  }
  std::unique_ptr<tvx::Storepoint> storepoint =
      std::make_unique<tvx::Storepoint>("Planned", tvx::BaseUnit::Days, nullptr);
  std::vector<boost::uuids::uuid> uuids;
};

// Built once, on the first call, and shared by all the benchmarks here. None of them may change
// the activities, or the later ones would measure a different model. The call stands before the
// timed loops, so building the model is not counted.
ActivityDialogsBenchModel& activity_dialogs_bench_model() {
  static ActivityDialogsBenchModel model;
  return model;
}

void BM_RenumberComputeAt100000(benchmark::State& state) {
  const ActivityDialogsBenchModel& model = activity_dialogs_bench_model();
  // Collected outside the loop, so the timing covers computing the new IDs but not gathering the
  // existing ones.
  const tvx::ui::wx::IdTextSet inUse = tvx::ui::wx::ids_in_use(*model.storepoint, model.uuids);
  // Reused by all iterations; only the first one starts with an empty map.
  tvx::ui::wx::NewIdMap map;
  for (auto _ : state) {
    benchmark::DoNotOptimize(tvx::ui::wx::compute_new_ids(model.uuids, inUse, "B1000", 10, map));
  }
}
BENCHMARK(BM_RenumberComputeAt100000)->Unit(benchmark::kMillisecond);

// What a keystroke recomputes for the preview: the numbers only, no texts.
void BM_RenumberSequenceAt100000(benchmark::State& state) {
  const ActivityDialogsBenchModel& model = activity_dialogs_bench_model();
  const tvx::ui::wx::IdTextSet inUse = tvx::ui::wx::ids_in_use(*model.storepoint, model.uuids);
  tvx::ui::wx::RenumberSequence sequence;
  for (auto _ : state) {
    // Takes just the number of activities, not their uuids, since no activity is looked up at this
    // stage.
    benchmark::DoNotOptimize(sequence.compute(model.uuids.size(), inUse, "B1000", 10));
  }
}
BENCHMARK(BM_RenumberSequenceAt100000)->Unit(benchmark::kMillisecond);

void BM_RenumberDialogOpenAt100000(benchmark::State& state) {
  wxFrame& frame = tvx::ui::wx::bench::bench_frame();
  const ActivityDialogsBenchModel& model = activity_dialogs_bench_model();
  for (auto _ : state) {
    // wxWidgets owns a top-level window once it is created, so it is ended with Destroy() and
    // never with delete.
    auto* dialog = new tvx::ui::wx::RenumberDialog(&frame, model.storepoint.get(), model.uuids, "10");
    dialog->Show();
    // Lets the pending events run, so that the first layout and paint count as part of opening.
    wxTheApp->Yield(true);
    // Closing is kept out of the measurement. Destroy() may put off the actual deletion, and the
    // Yield gives it a chance to happen before the next dialog opens.
    state.PauseTiming();
    dialog->Destroy();
    wxTheApp->Yield(true);
    state.ResumeTiming();
  }
}
// A fixed count keeps the run short, since each iteration builds a whole dialog over the full
// model.
BENCHMARK(BM_RenumberDialogOpenAt100000)->Unit(benchmark::kMillisecond)->Iterations(5);

// A Base ID keystroke once its pause is over: the new IDs and the preview.
void BM_RenumberDialogRecomputeAt100000(benchmark::State& state) {
  wxFrame& frame = tvx::ui::wx::bench::bench_frame();
  const ActivityDialogsBenchModel& model = activity_dialogs_bench_model();
  auto* dialog = new tvx::ui::wx::RenumberDialog(&frame, model.storepoint.get(), model.uuids, "10");
  dialog->Show();
  wxTheApp->Yield(true);
  int round = 0;
  for (auto _ : state) {
    // ChangeValue puts in the new text without a text event; the SetValue after it is the call
    // that sends one, as typing does. The counter gives each iteration a different base, B1, B2
    // and so on.
    dialog->baseIdText->ChangeValue(fmt::format("B{}", ++round));
    dialog->baseIdText->SetValue(dialog->baseIdText->GetValue());
    benchmark::DoNotOptimize(dialog->newIds().size());
    wxTheApp->Yield(true);
  }
  // Outside the loop, so closing the dialog is not timed.
  dialog->Destroy();
  wxTheApp->Yield(true);
}
BENCHMARK(BM_RenumberDialogRecomputeAt100000)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_FindDialogOpenAt100000(benchmark::State& state) {
  wxFrame& frame = tvx::ui::wx::bench::bench_frame();
  ActivityDialogsBenchModel& model = activity_dialogs_bench_model();
  for (auto _ : state) {
    // A new dialog in each iteration, so whatever it sets up for the storepoint is paid for every
    // time.
    auto* dialog = new tvx::ui::wx::FindActDlg(&frame, model.storepoint.get());
    dialog->Show();
    wxTheApp->Yield(true);
    state.PauseTiming();
    dialog->Destroy();
    wxTheApp->Yield(true);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FindDialogOpenAt100000)->Unit(benchmark::kMillisecond)->Iterations(5);

// A search listing every activity, then a narrow one, in the open dialog.
void BM_FindDialogSearchAt100000(benchmark::State& state) {
  wxFrame& frame = tvx::ui::wx::bench::bench_frame();
  ActivityDialogsBenchModel& model = activity_dialogs_bench_model();
  auto* dialog = new tvx::ui::wx::FindActDlg(&frame, model.storepoint.get());
  dialog->Show();
  wxTheApp->Yield(true);
  for (auto _ : state) {
    dialog->searchText->ChangeValue(state.iterations() % 2 == 0 ? "" : "a999");
    // ChangeValue sends no event, so the search is started here directly. The Yield then lets the
    // dialog handle the events that follow within the timed part.
    dialog->search();
    wxTheApp->Yield(true);
  }
  dialog->Destroy();
  wxTheApp->Yield(true);
}
BENCHMARK(BM_FindDialogSearchAt100000)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_FindDescriptionSearchAt100000(benchmark::State& state) {
  ActivityDialogsBenchModel& model = activity_dialogs_bench_model();
  // Constructed once before the loop; preparing the search object is not part of the figure.
  const tvx::ui::wx::FindActivitySearch search(*model.storepoint);
  for (auto _ : state) {
    // The model's descriptions all contain "north viaduct" in lower case, while the query is in
    // capitals. The size of the result is consumed so that the call cannot be optimised away.
    benchmark::DoNotOptimize(
        search.search(tvx::ui::wx::FindActivityField::Description, "NORTH VIADUCT", tvx::Date()).size());
  }
}
BENCHMARK(BM_FindDescriptionSearchAt100000)->Unit(benchmark::kMillisecond);

} // namespace
