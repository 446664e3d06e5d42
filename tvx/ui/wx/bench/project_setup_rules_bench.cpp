// The window-free work of the project setup dialogs at their largest
// inputs: the calendars dialog's OK removing a calendar used by 50,000
// activities, and the begin-update proposal and gauge over 100,000
// activities.
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/ui/wx/dialogs/calendar_creator_edits.hpp"
#include "tvx/ui/wx/dialogs/schedule_update_values.hpp"

#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <memory>

namespace {

// Times two pieces of dialog logic without a window. The calendar benchmark changes its
// storepoint, so it builds a fresh project and a pending removal per iteration with the clock
// paused, and resumes it for the apply step. The begin-update benchmark builds its project once
// and repeats its queries on it.
void BM_CalendarCreatorOkRemovingACalendarOf50000Activities(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    tvx::Project project;
    tvx::Storepoint* storepoint = project.createStorepoint("Planned", true);
    tvx::Calendar* six = storepoint->getCalendar("6 Day");
    for (int i = 0; i < 100000; ++i) {
      tvx::Activity* activity = storepoint->createActivity(tvx::Activity(fmt::format("A{}", i), storepoint));
      if (i % 2 == 0) {
        activity->setCalendar(six);
      }
    }
    auto edits = std::make_unique<tvx::ui::wx::CalendarCreatorEdits>(*storepoint);
    // The position picks the calendar here, not the name, so entry 1 has to be the "6 Day"
    // calendar given to the even-numbered activities above.
    edits->removeCalendar(*edits->entries().at(1));
    state.ResumeTiming();
    benchmark::DoNotOptimize(tvx::ui::wx::apply_calendar_creator(*storepoint, *edits));
  }
}
// The count is fixed because the library would otherwise choose it from the timed part alone and
// repeat the far longer paused setup many times.
BENCHMARK(BM_CalendarCreatorOkRemovingACalendarOf50000Activities)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_BeginUpdateProposalAndGaugeAt100000Activities(benchmark::State& state) {
  tvx::Project project;
  tvx::Storepoint* storepoint = project.createStorepoint("Planned", true);
  for (int i = 0; i < 100000; ++i) {
    storepoint->createActivity(tvx::Activity(fmt::format("A{}", i), storepoint));
  }
  storepoint->setStartDate(boost::posix_time::ptime(boost::gregorian::date(2024, 1, 1)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(tvx::ui::wx::begin_update_storepoint_name(project));
    // The first date feeds the gauge, so both are worked out in each iteration.
    benchmark::DoNotOptimize(tvx::ui::wx::begin_update_gauge(
        *storepoint, tvx::ui::wx::begin_update_first_date(*storepoint, boost::gregorian::date(2024, 6, 1))));
  }
}
BENCHMARK(BM_BeginUpdateProposalAndGaugeAt100000Activities)->Unit(benchmark::kMillisecond);

} // namespace
