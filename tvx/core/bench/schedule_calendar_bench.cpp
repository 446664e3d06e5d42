// A scheduling run's calendar questions in Days at midnights, the questions
// a storepoint kept in days asks for every activity and relationship: one
// kind of question a benchmark, on the "5 Day" calendar with yearly holidays,
// about dates spread over four years (the run's table of working days is read
// before the timing starts).

#include "tvx/core/calendar/default_calendars.hpp"
#include "tvx/core/calendar/yearly.hpp"
#include "tvx/core/schedule/schedule_calendar.hpp"

#include <benchmark/benchmark.h>
#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <memory>
#include <random>
#include <vector>

namespace {

namespace gr = boost::gregorian;

enum class RunQuestion : long { Add, FinishFromStart, NextWorkingEnd, PreviousWorkingEnd, Between };

struct RunQuestionSet {
  std::unique_ptr<tvx::Calendar> calendar;
  std::unique_ptr<tvx::ScheduleCalendar> view;
  std::vector<tvx::DateTime> dates;
  std::vector<tvx::DateTime> others;
  std::vector<tvx::BaseSpan> spans;

  RunQuestionSet() {
    calendar = std::move(tvx::default_calendars()[0]);
    calendar->addNonWork(std::make_unique<tvx::Yearly>(gr::date(2000, 12, 25), gr::date(9999, 1, 1), 1, 0, false, 0));
    view = std::make_unique<tvx::ScheduleCalendar>(*calendar);
    const tvx::DateTime first(gr::date(2024, 1, 1));
    std::mt19937 random(5);
    for (int i = 0; i < 4096; ++i) {
      const tvx::DateTime t = first + gr::days(static_cast<long>(random() % (4 * 365)));
      dates.push_back(t);
      others.push_back(t + gr::days(static_cast<long>(random() % 60) - 20));
      spans.push_back(tvx::BaseSpan{static_cast<std::int32_t>(random() % 40) - 5, tvx::BaseUnit::Days});
    }
    // Reads the table.
    benchmark::DoNotOptimize(view->nextWorkingStart(first, tvx::BaseUnit::Days));
  }
};

void BM_ScheduleCalendarQuestion(benchmark::State& state) {
  RunQuestionSet set;
  const auto kind = static_cast<RunQuestion>(state.range(0));
  tvx::ScheduleCalendar& view = *set.view;
  std::size_t i = 0;
  for (auto _ : state) {
    const tvx::DateTime t = set.dates[i];
    switch (kind) {
    case RunQuestion::Add:
      benchmark::DoNotOptimize(view.addWorkingTime(t, set.spans[i]));
      break;
    case RunQuestion::FinishFromStart:
      benchmark::DoNotOptimize(view.finishFromStart(t, set.spans[i]));
      break;
    case RunQuestion::NextWorkingEnd:
      benchmark::DoNotOptimize(view.nextWorkingEnd(t, tvx::BaseUnit::Days));
      break;
    case RunQuestion::PreviousWorkingEnd:
      benchmark::DoNotOptimize(view.previousWorkingEnd(t, tvx::BaseUnit::Days));
      break;
    case RunQuestion::Between:
      benchmark::DoNotOptimize(view.workingTimeBetween(t, set.others[i], tvx::BaseUnit::Days));
      break;
    }
    i = (i + 1) % set.dates.size();
  }
  state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(BM_ScheduleCalendarQuestion)
    ->ArgNames({"question"})
    ->DenseRange(static_cast<long>(RunQuestion::Add), static_cast<long>(RunQuestion::Between));
