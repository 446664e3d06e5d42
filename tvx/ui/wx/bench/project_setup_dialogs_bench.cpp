// Opening the project setup dialogs on a storepoint of 100,000 activities
// and 250,000 relationships: build, lay out, show and destroy. Runs on the
// private display (make bench).
#include "bench_toolkit.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/ui/wx/dialogs/begin_update_dlg.hpp"
#include "tvx/ui/wx/dialogs/calculations_dialog.hpp"
#include "tvx/ui/wx/dialogs/calendar_creator.hpp"
#include "tvx/ui/wx/dialogs/calendar_recurrence.hpp"
#include "tvx/ui/wx/dialogs/new_project.hpp"
#include "tvx/ui/wx/dialogs/scheduling_options_dialog.hpp"
#include "tvx/ui/wx/dialogs/update_on_sched_dlg.hpp"

#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <wx/app.h>
#include <wx/frame.h>

#include <functional>
#include <memory>

namespace tvx::ui::wx {
namespace {

// Times seven setup dialogs from construction to deletion over one shared, linked project. The
// fixture is built on first use and lives in a function-local static, so whichever benchmark runs
// first builds it, ahead of its timed loop. Each benchmark passes open_setup_dialog a maker that
// picks what its dialog needs from the fixture. The helper shows the dialog modeless and destroys
// it without confirming it, then lets the application delete it.
struct SetupDialogsBenchProject {
  SetupDialogsBenchProject() : layout(generate_uuid(), "Layout") {
    storepoint = project.createStorepoint("Planned", true);
    std::vector<Activity*> activities;
    for (int i = 0; i < 100000; ++i) {
      Activity* activity = storepoint->createActivity(Activity(fmt::format("A{}", i), storepoint));
      // Deals the first three calendars out in turn, so the storepoint has to come with at least
      // three of them.
      activity->setCalendar(storepoint->calendars().at(static_cast<std::size_t>(i % 3)).get());
      activities.push_back(activity);
    }
    // Two and a half links an activity, forward only.
    std::vector<Relationship> links;
    // Written as i + 3 < size, the test keeps the longest step in range and cannot underflow on a
    // short list. The last three activities start no links, which gives 49,999 * 2 + 49,998 * 3 =
    // 249,992, so the cap of 250,000 is not reached here. The cap is tested per activity, not per
    // link.
    for (std::size_t i = 0; i + 3 < activities.size() && links.size() < 250000; ++i) {
      // Activity 4 links to 5 and 6, activity 5 to 6, 7 and 8.
      const std::size_t count = i % 2 == 0 ? 2 : 3;
      for (std::size_t step = 1; step <= count; ++step) {
        links.emplace_back(activities[i], activities[i + step]);
      }
    }
    relationships = links.size();
    storepoint->createRelationships(links);
    // Both dates are set outright, so the dialogs find a project span although no scheduling is
    // run here.
    storepoint->setStartDate(DateTime(boost::gregorian::date(2024, 1, 1)));
    storepoint->setFinishDate(DateTime(boost::gregorian::date(2026, 1, 1)));
    layout.setStorepoint(storepoint);
  }
  Project project;
  GanttLayout layout;
  Storepoint* storepoint = nullptr;
  std::size_t relationships = 0;
};

SetupDialogsBenchProject& setup_dialogs_bench_project() {
  static SetupDialogsBenchProject project;
  return project;
}

void open_setup_dialog(benchmark::State& state, const std::function<wxDialog*(SetupDialogsBenchProject&)>& make) {
  wxFrame& frame = bench::bench_frame();
  SetupDialogsBenchProject& bench = setup_dialogs_bench_project();
  // Reports the number of links generated beside the timing, so a change in the fixture shows up
  // in the results.
  state.counters["relationships"] = static_cast<double>(bench.relationships);
  for (auto _ : state) {
    wxDialog* dialog = make(bench);
    dialog->Show();
    dialog->Destroy();
    // The idle pass deletes the dialog that Destroy has queued; without it the dialogs would add
    // up from iteration to iteration.
    wxTheApp->ProcessIdle();
  }
  (void)frame;
}

void BM_OpenNewProject(benchmark::State& state) {
  // This dialog takes nothing from the fixture, yet the helper still builds it, so running this
  // benchmark alone has the same long start.
  open_setup_dialog(state, [](SetupDialogsBenchProject&) { return new NewProject(nullptr); });
}
void BM_OpenCalendarRecurrence(benchmark::State& state) {
  open_setup_dialog(state, [](SetupDialogsBenchProject&) {
    // A fixed date, not today's, keeps the dialog's input the same from run to run.
    return new CalendarRecurrence(nullptr, DateTime(boost::gregorian::date(2024, 3, 4)), nullptr);
  });
}
void BM_OpenCalendarCreator(benchmark::State& state) {
  open_setup_dialog(state, [](SetupDialogsBenchProject& bench) { return new CalendarCreator(bench.storepoint, nullptr); });
}
void BM_OpenSchedulingOptions(benchmark::State& state) {
  open_setup_dialog(state, [](SetupDialogsBenchProject& bench) {
    // The options are fetched from the storepoint in each iteration, within the timed part.
    return new SchedulingOptionsDialog(bench.storepoint->getOptions(), nullptr);
  });
}
void BM_OpenCalculations(benchmark::State& state) {
  open_setup_dialog(state, [](SetupDialogsBenchProject& bench) { return new CalculationsDialog(&bench.project, nullptr); });
}
void BM_OpenBeginUpdate(benchmark::State& state) {
  open_setup_dialog(state, [](SetupDialogsBenchProject& bench) {
    return new BeginUpdateDlg(&bench.project, &bench.layout, nullptr);
  });
}
void BM_OpenUpdateOnSchedule(benchmark::State& state) {
  open_setup_dialog(state, [](SetupDialogsBenchProject& bench) { return new UpdateOnSchedDlg(&bench.layout, nullptr); });
}
BENCHMARK(BM_OpenNewProject)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCalendarRecurrence)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCalendarCreator)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenSchedulingOptions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCalculations)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenBeginUpdate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenUpdateOnSchedule)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tvx::ui::wx
