// Multiple relating over 100,000 activities and 250,000 relationships:
// opening the dialog (sort once, list the type's candidates, the virtual
// list), the candidates alone, one search keystroke, and the relationships
// made from 1,000 checked activities.

#include "bench_toolkit.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/ui/wx/dialogs/multi_relate_dlg.hpp"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <wx/srchctrl.h>

#include <vector>

namespace {

// Times the multiple-relate dialog and the parts beneath it around one activity in the middle of a
// dense network. The fixture creates the activities, links them forward and remembers them by
// pointer, and a function-local static shares it among the benchmarks. Two benchmarks drive the
// real dialog and pump its events, two work on the candidate list without a window, and the last
// turns a prepared choice into relationships.
constexpr std::size_t multi_relate_bench_activities = 100'000;

// Activities A1000, A1010, ... described "Work n"; i links to i+1, i+2
// and, every second one, to i+3.
struct MultiRelateBenchProject {
  MultiRelateBenchProject() : layout(tvx::generate_uuid(), "Layout") {
    storepoint = project.createStorepoint("Planned", true);
    layout.setStorepoint(storepoint);
    // Asked for ahead of the loop, so the storepoint knows the final number of activities before
    // the first one arrives.
    storepoint->reserveActivities(multi_relate_bench_activities);
    for (std::size_t i = 0; i < multi_relate_bench_activities; ++i) {
      tvx::Activity activity(fmt::format("A{}", 1000 + i * 10), storepoint);
      activity.setDescription(fmt::format("Work {}", i));
      activities.push_back(storepoint->createActivity(std::move(activity)));
    }
    std::vector<tvx::Relationship> links;
    for (std::size_t i = 0; i < activities.size(); ++i) {
      for (std::size_t step : {1u, 2u, 3u}) {
        // Skips the third link of odd activities and those that would run past the end: 99,998
        // links to 99,999 but not to 100,000. That leaves 99,999 + 99,998 + 49,999 = 249,996
        // links, and since they all point forward there is no cycle.
        if ((step == 3 && i % 2 != 0) || i + step >= activities.size()) {
          continue;
        }
        links.emplace_back(activities[i], activities[i + step], tvx::RelationshipType::FinishToStart,
                           tvx::BaseSpan{0, tvx::BaseUnit::Days}, false);
      }
    }
    storepoint->createRelationships(links);
    // Index 50,000, named A501000, has links on both sides: from 49,998 and 49,999, and to 50,001,
    // 50,002 and 50,003.
    middle = activities[activities.size() / 2];
  }
  tvx::Project project;
  tvx::GanttLayout layout;
  tvx::Storepoint* storepoint = nullptr;
  std::vector<tvx::Activity*> activities;
  tvx::Activity* middle = nullptr;
};

MultiRelateBenchProject& multi_relate_bench_project() {
  static MultiRelateBenchProject project;
  return project;
}

void BM_MultiRelateDialogOpens(benchmark::State& state) {
  wxFrame& frame = tvx::ui::wx::bench::bench_frame();
  MultiRelateBenchProject& p = multi_relate_bench_project();
  for (auto _ : state) {
    auto* dialog = new tvx::ui::wx::MultiRelateDlg(&p.project, &p.layout, p.middle, true,
                                                   tvx::RelationshipType::FinishToStart, &frame);
    dialog->Show();
    // Dispatches the events that Show left pending, so that laying out and painting the list count
    // as part of opening.
    wxTheApp->Yield(true);
    benchmark::DoNotOptimize(dialog->candidates()->rowCount());
    dialog->Destroy();
    wxTheApp->ProcessIdle();
  }
}
BENCHMARK(BM_MultiRelateDialogOpens)->Unit(benchmark::kMillisecond);

void BM_MultiRelateCandidates(benchmark::State& state) {
  MultiRelateBenchProject& p = multi_relate_bench_project();
  for (auto _ : state) {
    // The list is built and its type chosen inside the loop, so both steps are timed.
    tvx::ui::wx::MultiRelateCandidates candidates(*p.storepoint, *p.middle, state.range(0) == 1);
    candidates.setType(tvx::RelationshipType::FinishToStart);
    benchmark::DoNotOptimize(candidates.rowCount());
  }
}
// Makes two runs: argument 1 passes true as the last constructor argument, 0 passes false.
BENCHMARK(BM_MultiRelateCandidates)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// One keystroke: the search grows by a letter, or is cleared again.
void BM_MultiRelateSearchKeystroke(benchmark::State& state) {
  MultiRelateBenchProject& p = multi_relate_bench_project();
  tvx::ui::wx::MultiRelateCandidates candidates(*p.storepoint, *p.middle, true);
  candidates.setType(tvx::RelationshipType::FinishToStart);
  candidates.setChecked(0, true);
  // Sets the starting point so that the first timed search, "work 99", is already a change. From
  // there the two texts alternate and no search repeats the one before it; the result averages
  // narrowing and widening.
  candidates.setSearch("work 9");
  const char* searches[] = {"work 99", "work 9"};
  std::size_t step = 0;
  for (auto _ : state) {
    candidates.setSearch(searches[step++ % 2]);
    benchmark::DoNotOptimize(candidates.rowCount());
  }
}
BENCHMARK(BM_MultiRelateSearchKeystroke)->Unit(benchmark::kMillisecond);

// The dialog's keystroke: the search applied and the virtual list reset.
void BM_MultiRelateDialogSearch(benchmark::State& state) {
  wxFrame& frame = tvx::ui::wx::bench::bench_frame();
  MultiRelateBenchProject& p = multi_relate_bench_project();
  auto* dialog = new tvx::ui::wx::MultiRelateDlg(&p.project, &p.layout, p.middle, true,
                                                 tvx::RelationshipType::FinishToStart, &frame);
  dialog->Show();
  // Works off the events of the opening before the loop, so that they are not charged to the first
  // search.
  wxTheApp->Yield(true);
  const wxString searches[] = {"work 99", "work 9"};
  std::size_t step = 0;
  for (auto _ : state) {
    // ChangeValue sends no text event, unlike SetValue, so the list is refilled by the explicit
    // call below and not by an event handler.
    dialog->search->ChangeValue(searches[step++ % 2]);
    dialog->populateList();
    wxTheApp->Yield(true);
  }
  dialog->Destroy();
  wxTheApp->ProcessIdle();
}
BENCHMARK(BM_MultiRelateDialogSearch)->Unit(benchmark::kMillisecond);

void BM_MultiRelateRelationships(benchmark::State& state) {
  MultiRelateBenchProject& p = multi_relate_bench_project();
  tvx::ui::wx::MultiRelateChoice choice;
  for (std::size_t i = 0; i < 1000; ++i) {
    // The steps of 97 give 1,000 distinct activities spread over the project; the last index is
    // 999 * 97 = 96,903, so the modulo never wraps. 50,000 is no multiple of 97, so the middle
    // activity is not related to itself.
    choice.activities.push_back(p.activities[(i * 97) % p.activities.size()]->getUuid());
  }
  for (auto _ : state) {
    // The result is dropped and not passed to createRelationships, so this loop does not add it to
    // the shared storepoint.
    benchmark::DoNotOptimize(tvx::ui::wx::multi_relate_relationships(choice, *p.storepoint, *p.middle, true));
  }
}
BENCHMARK(BM_MultiRelateRelationships)->Unit(benchmark::kMillisecond);

} // namespace
