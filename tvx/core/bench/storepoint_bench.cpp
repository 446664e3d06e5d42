// Storepoint operations on networks of 10,000 and 100,000 activities with
// three relationships each, so that growth with project size can be read
// off the two sizes. Each runs warm: the first touch of fresh memory is not
// what these measure.

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using boost::posix_time::ptime;

// Freed memory stays with the process, so that a run after a warm-up reuses
// it: fresh pages cost a page fault each on first touch, which on a busy
// virtual machine outweighs the model's own work and hides its growth.
const bool keep_freed_memory = [] {
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  mallopt(M_MMAP_THRESHOLD, 1 << 30);
  return true;
}();

const ptime start(boost::gregorian::date(2024, 1, 1));

std::string id_of(std::size_t i) {
  std::string id = "A";
  id += std::to_string(i * 10);
  return id;
}

// Activity i leads to i + 1, i + 2 and i + 7 (an acyclic network).
std::unique_ptr<tvx::Storepoint> make_network(std::size_t count, bool relate = true) {
  auto storepoint = std::make_unique<tvx::Storepoint>("Bench", tvx::BaseUnit::Days, nullptr);
  storepoint->setDataDate(start);
  for (std::size_t i = 0; i < count; ++i) {
    tvx::Activity activity(id_of(i), storepoint.get());
    const ptime first = start + boost::gregorian::days(static_cast<long>(i % 500));
    activity.setCurrentDates(tvx::make_date_period(first, first + boost::gregorian::days(3)));
    storepoint->createActivity(std::move(activity));
  }
  if (relate) {
    const auto& activities = storepoint->activities();
    for (std::size_t i = 0; i < count; ++i) {
      for (std::size_t step : {1u, 2u, 7u}) {
        if (i + step < count) {
          activities[i]->addSuccessor(tvx::Successor{activities[i + step].get()}, 0);
        }
      }
    }
  }
  return storepoint;
}

// A real link edit that leaves the network as it was: the next-to-last
// activity's one link, to the last, removed and added again. The caches
// derived from the links are then stale.
void touch_links(tvx::Storepoint& storepoint) {
  const auto& activities = storepoint.activities();
  tvx::Activity* last = activities.back().get();
  tvx::Activity* before_last = activities[activities.size() - 2].get();
  before_last->removeSuccessorsTo(last);
  before_last->addSuccessor(tvx::Successor{last}, 0);
}

void create_activities(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  for (auto _ : state) {
    auto storepoint = make_network(count, false);
    benchmark::DoNotOptimize(storepoint->activityCount());
    state.PauseTiming();
    storepoint.reset();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(create_activities)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5)->Complexity();

void create_relationships_validated(benchmark::State& state) {
  // Validated creation in the order a planner or an import relates
  // activities (each link to an activity with no successors yet), with the
  // loop test on every link.
  const auto count = static_cast<std::size_t>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto storepoint = make_network(count, false);
    const auto& activities = storepoint->activities();
    state.ResumeTiming();
    for (std::size_t i = 0; i < count; ++i) {
      for (std::size_t step : {1u, 2u, 7u}) {
        if (i + step < count) {
          storepoint->createRelationship(
              tvx::Relationship(activities[i].get(), activities[i + step].get()), true);
        }
      }
    }
    state.PauseTiming();
    storepoint.reset();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(create_relationships_validated)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5)->Complexity();

void find_loop(benchmark::State& state) {
  // The one-pass check that bulk commands run instead of a loop test per
  // link.
  const auto count = static_cast<std::size_t>(state.range(0));
  const auto storepoint = make_network(count);
  const auto& activities = storepoint->activities();
  const tvx::Relationship first(activities[0].get(), activities[1].get());
  for (auto _ : state) {
    // A link taken out and put back: the storepoint remembers a network
    // found without a loop until its links change.
    state.PauseTiming();
    storepoint->deleteRelationship(first);
    storepoint->createRelationship(first, false);
    state.ResumeTiming();
    benchmark::DoNotOptimize(storepoint->findLoop().size());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(find_loop)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5)->Complexity();

void look_up_by_id_and_uuid(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  const auto storepoint = make_network(count);
  std::vector<std::string> ids;
  std::vector<boost::uuids::uuid> uuids;
  for (const auto& activity : storepoint->activities()) {
    ids.push_back(activity->getId());
    uuids.push_back(activity->getUuid());
  }
  for (auto _ : state) {
    for (std::size_t i = 0; i < count; ++i) {
      benchmark::DoNotOptimize(storepoint->findActivityById(ids[i]));
      benchmark::DoNotOptimize(storepoint->findActivity(uuids[i]));
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(look_up_by_id_and_uuid)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5)->Complexity();

void list_every_activitys_predecessors(benchmark::State& state) {
  // What a predecessor column does: every row asks for its predecessors. The
  // first row after a change rebuilds the reverse-link index.
  const auto count = static_cast<std::size_t>(state.range(0));
  const auto storepoint = make_network(count);
  for (auto _ : state) {
    touch_links(*storepoint);
    std::size_t total = 0;
    for (const auto& activity : storepoint->activities()) {
      total += storepoint->getPredecessors(*activity).size();
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(list_every_activitys_predecessors)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5)->Complexity();

void loop_test_across_the_network(benchmark::State& state) {
  // Relating the last activity to the first: the test walks the whole
  // network from the first.
  const auto count = static_cast<std::size_t>(state.range(0));
  const auto storepoint = make_network(count);
  const tvx::Activity& first = *storepoint->activities().front();
  const tvx::Activity& last = *storepoint->activities().back();
  for (auto _ : state) {
    benchmark::DoNotOptimize(tvx::reaches_through_successors(last, first));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(loop_test_across_the_network)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5)->Complexity();

void transitive_closures(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  const auto storepoint = make_network(count);
  const boost::uuids::uuid middle = storepoint->activities()[count / 2]->getUuid();
  for (auto _ : state) {
    touch_links(*storepoint);
    benchmark::DoNotOptimize(storepoint->allSuccessors(middle).size());
    benchmark::DoNotOptimize(storepoint->allPredecessors(middle).size());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(transitive_closures)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5)->Complexity();

void closures_of_a_chain(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  tvx::Storepoint storepoint("Chain", tvx::BaseUnit::Days, nullptr);
  tvx::Activity* previous = nullptr;
  for (std::size_t i = 0; i < count; ++i) {
    tvx::Activity* activity = storepoint.createActivity(tvx::Activity(id_of(i), &storepoint));
    if (previous) {
      previous->addSuccessor(tvx::Successor{activity}, 0);
    }
    previous = activity;
  }
  const boost::uuids::uuid first = storepoint.activities().front()->getUuid();
  const boost::uuids::uuid last = storepoint.activities().back()->getUuid();
  for (auto _ : state) {
    touch_links(storepoint);
    benchmark::DoNotOptimize(storepoint.allSuccessors(first).size());
    benchmark::DoNotOptimize(storepoint.allPredecessors(last).size());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(closures_of_a_chain)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5)->Complexity();

void mark_retained_logic(benchmark::State& state) {
  // Every third activity of the first half is finished, so most unfinished
  // activities there bridge over finished ones.
  const auto count = static_cast<std::size_t>(state.range(0));
  const auto storepoint = make_network(count);
  const auto& activities = storepoint->activities();
  for (std::size_t i = 0; i < count / 2; i += 3) {
    activities[i]->setActualDates(tvx::make_date_period(start, start + boost::gregorian::days(2)));
  }
  for (auto _ : state) {
    storepoint->clearRetainedLogic();
    storepoint->markRetainedLogic(start + boost::gregorian::days(10));
    benchmark::DoNotOptimize(storepoint->retainedLogicCount());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(mark_retained_logic)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5)->Complexity();

// The marking with the first look-up a repaint makes after it: the look-ups
// by activity are built then.
void mark_retained_logic_then_look_up(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  const auto storepoint = make_network(count);
  const auto& activities = storepoint->activities();
  for (std::size_t i = 0; i < count / 2; i += 3) {
    activities[i]->setActualDates(tvx::make_date_period(start, start + boost::gregorian::days(2)));
  }
  for (auto _ : state) {
    storepoint->clearRetainedLogic();
    storepoint->markRetainedLogic(start + boost::gregorian::days(10));
    benchmark::DoNotOptimize(storepoint->hasRetainedLogicFrom(*activities[1]));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(mark_retained_logic_then_look_up)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond)
    ->MinWarmUpTime(0.5)
    ->Complexity();

void delete_a_tenth_at_once(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto storepoint = make_network(count);
    std::vector<const tvx::Activity*> doomed;
    for (std::size_t i = 0; i < count; i += 10) {
      doomed.push_back(storepoint->activities()[i].get());
    }
    state.ResumeTiming();
    benchmark::DoNotOptimize(storepoint->deleteActivities(doomed));
    state.PauseTiming();
    storepoint.reset();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(delete_a_tenth_at_once)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5)->Complexity();

// The first question for the project's start and finish after a load, as a
// newly opened chart asks it for its timescale: the loaded dates still wait
// to be indexed. A set number of runs: each makes a network, untimed, many
// times longer than the question.
void project_start_after_a_load(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto storepoint = make_network(count, false);
    state.ResumeTiming();
    benchmark::DoNotOptimize(storepoint->projectStart());
    benchmark::DoNotOptimize(storepoint->projectFinish());
    state.PauseTiming();
    storepoint.reset();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(project_start_after_a_load)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(20)->Complexity();

void duplicate_storepoint(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  const auto storepoint = make_network(count);
  for (auto _ : state) {
    auto copy = storepoint->duplicate("Copy");
    benchmark::DoNotOptimize(copy->activityCount());
    state.PauseTiming();
    copy.reset();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(duplicate_storepoint)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5)->Complexity();

} // namespace
