// Working-time arithmetic on the "5 Day" calendar, the calls the scheduler
// makes for every activity, in Days and in Hours. The calendar's mask of
// working days is first filled for 1, 10 or 40 years from 2024; the questions
// then start within the first year or anywhere in the first ten years, so the
// figures show how the cost of one call depends on the cached length (it
// should not). Filling the mask itself is measured with many holidays.

#include "tvx/core/calendar/daily.hpp"
#include "tvx/core/calendar/default_calendars.hpp"
#include "tvx/core/utilities/clock.hpp"

#include <benchmark/benchmark.h>
#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace {

namespace pt = boost::posix_time;
namespace gr = boost::gregorian;

const tvx::DateTime first_day(gr::date(2024, 1, 1));

class FixedClock final : public tvx::Clock {
public:
  pt::ptime localNow() const override { return first_day; }
  pt::ptime universalNow() const override { return first_day; }
};

struct Question {
  tvx::DateTime start;
  tvx::DateTime finish;
  tvx::BaseSpan span;
};

// A "5 Day" calendar whose day mask covers `years` years from 2024, and
// questions that start within the first `range_years` years (periods up to
// 60 days long).
struct Setup {
  std::unique_ptr<tvx::Calendar> calendar;
  std::vector<Question> questions;

  Setup(int years, int range_years, tvx::BaseUnit unit) {
    tvx::set_clock(std::make_shared<FixedClock>());
    calendar = std::move(tvx::default_calendars()[0]);
    const tvx::DateTime end(gr::date(static_cast<unsigned short>(2024 + years), 1, 1));
    calendar->workingDuration(tvx::Period(first_day, end, tvx::BaseUnit::Days));
    std::mt19937 random(42);
    const int units_per_day = unit == tvx::BaseUnit::Hours ? 24 : 1;
    for (int i = 0; i < 4096; ++i) {
      // Far enough from the ends of the cached years that no question grows the mask.
      const auto offset = 14 + random() % static_cast<unsigned>(range_years * 365 - 120);
      const tvx::DateTime start =
          first_day + gr::days(static_cast<long>(offset)) + pt::hours(unit == tvx::BaseUnit::Hours ? random() % 24 : 0);
      const auto count = static_cast<std::int32_t>(random() % 40 * units_per_day) - 5 * units_per_day;
      const tvx::DateTime finish = start + gr::days(static_cast<long>(random() % 60));
      questions.push_back(Question{start, finish, tvx::BaseSpan{count, unit}});
    }
    tvx::set_clock(nullptr);
  }
};

Setup setup_of(const benchmark::State& state) {
  return Setup(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
               static_cast<tvx::BaseUnit>(state.range(2)));
}

void report(benchmark::State& state, const Setup& setup) {
  state.SetItemsProcessed(state.iterations());
  state.counters["mask_days"] = static_cast<double>(setup.calendar->workingDayMask().size());
}

void BM_AddWorkingTime(benchmark::State& state) {
  const Setup setup = setup_of(state);
  std::size_t i = 0;
  for (auto _ : state) {
    const Question& q = setup.questions[i++ & 4095];
    benchmark::DoNotOptimize(setup.calendar->addWorkingTime(q.start, q.span));
  }
  report(state, setup);
}

void BM_FinishFromStart(benchmark::State& state) {
  const Setup setup = setup_of(state);
  std::size_t i = 0;
  for (auto _ : state) {
    const Question& q = setup.questions[i++ & 4095];
    benchmark::DoNotOptimize(setup.calendar->finishFromStart(q.start, q.span));
  }
  report(state, setup);
}

void BM_WorkingDuration(benchmark::State& state) {
  const Setup setup = setup_of(state);
  std::vector<tvx::Period> periods;
  for (const Question& q : setup.questions) periods.emplace_back(q.start, q.finish, q.span.unit);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(setup.calendar->workingDuration(periods[i++ & 4095]));
  }
  report(state, setup);
}

// Periods anywhere in the ten cached years, up to ten years long.
void BM_WorkingDurationLongPeriods(benchmark::State& state) {
  const Setup setup(10, 10, static_cast<tvx::BaseUnit>(state.range(0)));
  std::mt19937 random(7);
  std::vector<tvx::Period> periods;
  for (int k = 0; k < 4096; ++k) {
    const tvx::DateTime a = first_day + gr::days(static_cast<long>(random() % 3650));
    const tvx::DateTime b = first_day + gr::days(static_cast<long>(random() % 3650));
    periods.emplace_back(a, b, static_cast<tvx::BaseUnit>(state.range(0)));
  }
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(setup.calendar->workingDuration(periods[i++ & 4095]));
  }
  report(state, setup);
}

// Filling the day mask of a "5 Day" calendar holding a one-day holiday rule
// for every tenth day of the 45 years the scheduler's table covers: the cost
// should follow the days and the holidays, not their product.
void BM_FillDayMaskWithHolidays(benchmark::State& state) {
  tvx::set_clock(std::make_shared<FixedClock>());
  const auto holidays = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto calendar = std::move(tvx::default_calendars()[0]);
    for (int k = 0; k < holidays; ++k) {
      const gr::date day = first_day.date() + gr::days(10L * k);
      calendar->addNonWork(std::make_unique<tvx::Daily>(day, day + gr::days(1), 1, 1));
    }
    state.ResumeTiming();
    const tvx::DateTime end(gr::date(2069, 1, 1));
    benchmark::DoNotOptimize(calendar->workMask(tvx::Period(first_day, end, tvx::BaseUnit::Days)));
  }
  state.counters["holidays"] = static_cast<double>(holidays);
}

// unit: 3 Days, 2 Hours.
void mask_lengths(benchmark::internal::Benchmark* b) {
  b->ArgNames({"mask_years", "range_years", "unit"});
  for (const auto unit : {tvx::BaseUnit::Days, tvx::BaseUnit::Hours}) {
    for (const auto& [years, range] : {std::pair{1, 1}, {10, 1}, {40, 1}, {10, 10}, {40, 10}}) {
      b->Args({years, range, static_cast<long>(unit)});
    }
  }
}

} // namespace

BENCHMARK(BM_AddWorkingTime)->Apply(mask_lengths);
BENCHMARK(BM_FinishFromStart)->Apply(mask_lengths);
BENCHMARK(BM_WorkingDuration)->Apply(mask_lengths);
BENCHMARK(BM_FillDayMaskWithHolidays)->ArgNames({"holidays"})->Arg(0)->Arg(100)->Arg(1600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorkingDurationLongPeriods)
    ->ArgNames({"unit"})
    ->Arg(static_cast<long>(tvx::BaseUnit::Days))
    ->Arg(static_cast<long>(tvx::BaseUnit::Hours));
