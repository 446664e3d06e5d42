// Scheduling runs of generated storepoints in Days: random layered networks
// of 1,000, 10,000 and 100,000 activities with about 2.5 relationships each
// (FS 80 %, SS 10 %, FF 8 %, SF 2 %; a third with lags of -2 to 5 days), four
// calendars (five days with public holidays, six days, seven days, five days
// with a summer shutdown), some constraints, a finished front, work in
// progress and out-of-sequence progress; the same networks with durations
// 25 times as long, whose dates reach far from the data date (a finish a
// century ahead, late dates decades back through the negative float of their
// finish-no-later constraints); and a single chain of 100,000 one-day
// activities (the longest path through every activity, 274 years on the
// seven-day calendar). Beside them, the lines of the activities every run
// reads and writes, walked alone.
//
// Before the timed runs each network is scheduled twice by one scheduler, the
// second time with the stage timings shown; the timed runs log warnings only.

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/calendar/daily.hpp"
#include "tvx/core/calendar/default_calendars.hpp"
#include "tvx/core/calendar/yearly.hpp"
#include "tvx/core/schedule/schedule_cpm.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/clock.hpp"

#include <benchmark/benchmark.h>
#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

namespace gr = boost::gregorian;

const tvx::DateTime project_start(gr::date(2024, 1, 1));

class FixedClock final : public tvx::Clock {
public:
  tvx::DateTime localNow() const override { return project_start; }
  tvx::DateTime universalNow() const override { return project_start; }
};

std::unique_ptr<tvx::Calendar> holiday_calendar(const std::string& name, bool shutdown) {
  // The "5 Day" rules under a name of its own: a calendar of an existing
  // name is refused.
  const auto five_day = std::move(tvx::default_calendars()[0]);
  auto named = std::make_unique<tvx::Calendar>(name);
  for (const auto& rule : five_day->nonWork()) {
    named->addNonWork(rule->clone());
  }
  // New Year's Day and Christmas every year; a two-week shutdown each August.
  named->addNonWork(std::make_unique<tvx::Yearly>(gr::date(2000, 1, 1), gr::date(9999, 1, 1), 1, 0, false, 0));
  named->addNonWork(std::make_unique<tvx::Yearly>(gr::date(2000, 12, 25), gr::date(9999, 1, 1), 1, 0, false, 0));
  if (shutdown) {
    for (int year = 2024; year < 2070; ++year) {
      named->addNonWork(std::make_unique<tvx::Daily>(gr::date(static_cast<unsigned short>(year), 8, 5),
                                                     gr::date(static_cast<unsigned short>(year), 8, 19), 1, 0));
    }
  }
  return named;
}

tvx::Activity make_activity(tvx::Storepoint& storepoint, std::size_t i, std::int32_t duration,
                            tvx::ActivityType type, tvx::Calendar* calendar) {
  tvx::Activity activity(fmt::format("A{}", i), &storepoint);
  activity.setType(type);
  activity.setCalendar(calendar);
  if (tvx::has_duration_type(type)) {
    activity.setOriginalDurationValue(tvx::BaseSpan{duration, tvx::BaseUnit::Days});
    activity.setRemainingDuration(tvx::BaseSpan{duration, tvx::BaseUnit::Days}, 0);
  }
  return activity;
}

std::unique_ptr<tvx::Storepoint> make_storepoint() {
  tvx::set_clock(std::make_shared<FixedClock>());
  auto storepoint = std::make_unique<tvx::Storepoint>("Benchmark", tvx::BaseUnit::Days, nullptr);
  for (auto& calendar : tvx::default_calendars()) {
    storepoint->addCalendar(std::move(calendar));
  }
  storepoint->addCalendar(holiday_calendar("5 Day Holidays", false));
  storepoint->addCalendar(holiday_calendar("5 Day Shutdown", true));
  storepoint->setDefaultCalendar(storepoint->getCalendar("5 Day Holidays"));
  storepoint->setStartDate(project_start);
  return storepoint;
}

// A random layered network, as wide as a large project is: 150 layers
// whatever the size, each activity taking 1 to 4 predecessors from the three
// layers before its own (2.5 on average), so that the project runs about five
// years. The first 15 % of the layers are finished, the next 5 % in progress,
// and a few later activities started out of sequence; the data date lies in
// the second year. Far-reaching networks take every duration 25 times.
std::unique_ptr<tvx::Storepoint> random_network(std::size_t count, bool far_reaching) {
  const std::int32_t scale = far_reaching ? 25 : 1;
  constexpr std::size_t layers = 150;
  auto storepoint = make_storepoint();
  std::mt19937 random(20240101);
  const std::vector<tvx::Calendar*> calendars = {
      storepoint->getCalendar("5 Day Holidays"), storepoint->getCalendar("6 Day"),
      storepoint->getCalendar("7 Day"), storepoint->getCalendar("5 Day Shutdown")};
  const std::size_t width = (count + layers - 1) / layers;
  std::vector<tvx::Activity*> activities;
  activities.reserve(count);
  storepoint->setDataDate(project_start + gr::days(400));
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t layer = i / width;
    const unsigned kind = random() % 100;
    const tvx::ActivityType type = kind < 3   ? tvx::ActivityType::StartMilestone
                                   : kind < 6 ? tvx::ActivityType::FinishMilestone
                                              : tvx::ActivityType::Task;
    const auto duration = static_cast<std::int32_t>(1 + random() % 10) * scale;
    tvx::Activity activity = make_activity(*storepoint, i, duration, type, calendars[random() % calendars.size()]);
    const unsigned constraint = random() % 200;
    const tvx::DateTime on = project_start + gr::days(static_cast<long>(layer * 12 + random() % 60));
    if (constraint < 3) {
      activity.setConstraint(tvx::constraints::StartNoEarlier{on});
    } else if (constraint < 5) {
      activity.setConstraint(tvx::constraints::FinishNoLater{on + gr::days(200)});
    } else if (constraint < 6) {
      activity.setConstraint(tvx::constraints::MustStartOn{on});
    } else if (constraint < 8) {
      activity.setConstraint(tvx::constraints::AsLateAsPossible{});
    }
    // Progress: a finished front, then work in progress.
    if (layer < layers * 20 / 100 || random() % 1000 < 5) {
      const tvx::DateTime start = project_start + gr::days(static_cast<long>(layer * 12));
      activity.setActualStart(start);
      if (layer < layers * 15 / 100) {
        activity.setActualNext(start + gr::days(duration));
      }
    }
    activities.push_back(storepoint->createActivity(std::move(activity)));
  }
  const tvx::RelationshipType types[] = {tvx::RelationshipType::FinishToStart, tvx::RelationshipType::StartToStart,
                                         tvx::RelationshipType::FinishToFinish, tvx::RelationshipType::StartToFinish};
  for (std::size_t i = width; i < count; ++i) {
    const std::size_t layer = i / width;
    const unsigned links = 1 + random() % 4;
    for (unsigned k = 0; k < links; ++k) {
      const std::size_t from_layer = layer - 1 - random() % std::min<std::size_t>(layer, 3);
      const std::size_t predecessor = from_layer * width + random() % width;
      const unsigned pick = random() % 100;
      const tvx::RelationshipType type = pick < 80 ? types[0] : pick < 90 ? types[1] : pick < 98 ? types[2] : types[3];
      const auto lag = static_cast<std::int32_t>(random() % 8) - 2;
      storepoint->createRelationship(tvx::Relationship(activities[predecessor], activities[i], type,
                                                       tvx::BaseSpan{random() % 3 == 0 ? lag : 0, tvx::BaseUnit::Days},
                                                       false),
                                     false);
    }
  }
  return storepoint;
}

std::unique_ptr<tvx::Storepoint> chain(std::size_t count) {
  auto storepoint = make_storepoint();
  storepoint->setDataDate(project_start);
  tvx::Activity* previous = nullptr;
  for (std::size_t i = 0; i < count; ++i) {
    tvx::Activity* activity = storepoint->createActivity(
        make_activity(*storepoint, i, 1, tvx::ActivityType::Task, storepoint->getCalendar("7 Day")));
    if (previous) {
      storepoint->createRelationship(tvx::Relationship(previous, activity), false);
    }
    previous = activity;
  }
  return storepoint;
}

enum class Shape { Network, FarReaching, Chain };

tvx::Storepoint& network(std::size_t count, Shape shape) {
  static std::map<std::pair<std::size_t, Shape>, std::unique_ptr<tvx::Storepoint>> networks;
  auto& slot = networks[{count, shape}];
  if (!slot) {
    slot = shape == Shape::Chain ? chain(count) : random_network(count, shape == Shape::FarReaching);
    // A first run fills the calendars' caches and the scheduler's storage; a
    // second one shows the scheduler's own stage timings.
    tvx::CpmScheduler scheduler;
    spdlog::set_level(spdlog::level::warn);
    scheduler.schedule(*slot, slot->getDataDate());
    spdlog::set_level(spdlog::level::info);
    const char* names[] = {"Network", "Far-reaching network", "Chain"};
    spdlog::info("{} of {} activities:", names[static_cast<int>(shape)], count);
    scheduler.schedule(*slot, slot->getDataDate());
    spdlog::info("Project finish {}", boost::posix_time::to_simple_string(slot->getFinishDate()));
  }
  return *slot;
}

enum class Storage { Fresh, Kept };

void run_schedule(benchmark::State& state, Shape shape, Storage storage) {
  const auto count = static_cast<std::size_t>(state.range(0));
  tvx::Storepoint& storepoint = network(count, shape);
  std::size_t relationships = 0;
  for (const auto& activity : storepoint.activities()) {
    relationships += activity->successorLinks().size();
  }
  tvx::CpmScheduler scheduler;
  spdlog::set_level(spdlog::level::warn);
  if (storage == Storage::Kept) {
    // The scheduler's storage grows to the storepoint's size once.
    scheduler.schedule(storepoint, storepoint.getDataDate());
  }
  for (auto _ : state) {
    if (storage == Storage::Fresh) {
      tvx::schedule_cpm(storepoint, storepoint.getDataDate());
    } else {
      scheduler.schedule(storepoint, storepoint.getDataDate());
    }
  }
  spdlog::set_level(spdlog::level::info);
  state.counters["relationships"] = static_cast<double>(relationships);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * count));
}

// schedule_cpm: working storage allocated afresh for every run.
void BM_ScheduleNetwork(benchmark::State& state) { run_schedule(state, Shape::Network, Storage::Fresh); }
void BM_ScheduleFarReachingNetwork(benchmark::State& state) {
  run_schedule(state, Shape::FarReaching, Storage::Fresh);
}
void BM_ScheduleChain(benchmark::State& state) { run_schedule(state, Shape::Chain, Storage::Fresh); }
// One CpmScheduler for all runs, as the project view keeps it.
void BM_ScheduleNetworkKeptStorage(benchmark::State& state) { run_schedule(state, Shape::Network, Storage::Kept); }
void BM_ScheduleChainKeptStorage(benchmark::State& state) { run_schedule(state, Shape::Chain, Storage::Kept); }

// The first run of a storepoint just made, as after an import: argument 1
// is 0 when the storepoints made before stay alive (the first work of a
// process hands out fresh memory), 1 when a scheduled storepoint of the same
// size was freed just before this one was made (the memory handed out is
// what the freed one left). The run must not depend on which.
void BM_ScheduleFreshStorepoint(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  const bool afterFreed = state.range(1) != 0;
  std::vector<std::unique_ptr<tvx::Storepoint>> kept;
  spdlog::set_level(spdlog::level::err);
  for (auto _ : state) {
    state.PauseTiming();
    if (afterFreed) {
      auto earlier = random_network(count, false);
      tvx::schedule_cpm(*earlier, earlier->getDataDate());
    }
    std::unique_ptr<tvx::Storepoint> fresh = random_network(count, false);
    state.ResumeTiming();
    tvx::schedule_cpm(*fresh, fresh->getDataDate());
    state.PauseTiming();
    if (afterFreed) {
      fresh.reset();
    } else {
      kept.push_back(std::move(fresh));
    }
    state.ResumeTiming();
  }
  spdlog::set_level(spdlog::level::info);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * count));
}

// The memory a run cannot avoid: each activity's lines from the fields a run
// reads to the end of its successor links (those the write-back touches),
// walked once in storepoint order, read only (argument 1 is 0) or read and
// written back unchanged (1). At 10,000 activities the lines stay in the
// cache from one run to the next; at 100,000 they come from memory every
// run: a share of a run's time that grows faster than its activities.
void BM_ScheduleActivityLines(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  const bool write = state.range(1) != 0;
  tvx::Storepoint& storepoint = network(count, Shape::Network);
  std::uint64_t sum = 0;
  for (auto _ : state) {
    for (const auto& activity : storepoint.activities()) {
      auto* first =
          reinterpret_cast<volatile std::uint8_t*>(const_cast<tvx::Constraint*>(&activity->getConstraint()));
      auto* end = reinterpret_cast<volatile std::uint8_t*>(
          const_cast<tvx::SuccessorList*>(&activity->successorLinks() + 1));
      for (volatile std::uint8_t* line = first; line < end; line += 64) {
        const std::uint8_t value = *line;
        sum += value;
        if (write) {
          *line = value;
        }
      }
    }
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * count));
}

BENCHMARK(BM_ScheduleNetwork)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScheduleNetworkKeptStorage)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScheduleFarReachingNetwork)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScheduleChain)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScheduleChainKeptStorage)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScheduleFreshStorepoint)
    ->Args({100'000, 0})
    ->Args({100'000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4);
BENCHMARK(BM_ScheduleActivityLines)->ArgsProduct({{10'000, 100'000}, {0, 1}})->Unit(benchmark::kMillisecond);

} // namespace
