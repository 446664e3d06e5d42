/*
 * Measures writing and reading the code assignments of a storepoint: in bulk, as a whole map, one
 * at a time, and by matching or counting values. Each benchmark makes its own CodedStorepoint
 * before its timed loop, so creating activities and codes is not measured. The writing benchmarks
 * start from a storepoint without assignments, while the reading ones first load the fixture's
 * batch and then leave it unchanged.
 */
#include "tvx/core/storepoint/storepoint.hpp"

#include "tvx/core/utilities/uuid.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using boost::uuids::uuid;

// A storepoint of `count` activities and two codes: "Area" with the values
// North and South, "Phase" with Design and Build.
struct CodedStorepoint {
  // The codes go in before any activity, and the UUID of each stored activity is kept in creation
  // order, so the benchmarks can address activities without searching the storepoint.
  explicit CodedStorepoint(std::size_t count)
      : storepoint(std::make_unique<tvx::Storepoint>("Planned", tvx::BaseUnit::Days, nullptr)) {
    tvx::ActivityCode area_code("Area", area);
    area_code.addValue(tvx::ActivityCodeValue("North", north));
    area_code.addValue(tvx::ActivityCodeValue("South", south));
    storepoint->addActivityCode(std::move(area_code));
    tvx::ActivityCode phase_code("Phase", phase);
    phase_code.addValue(tvx::ActivityCodeValue("Design", design));
    phase_code.addValue(tvx::ActivityCodeValue("Build", build));
    storepoint->addActivityCode(std::move(phase_code));
    activities.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
      std::string id = "A";
      id += std::to_string(i);
      activities.push_back(storepoint->createActivity(tvx::Activity(std::move(id), storepoint.get()))->getUuid());
    }
  }

  // Every activity holds the value; every second one Design as well.
  std::vector<tvx::CodeAssignment> batch() const {
    std::vector<tvx::CodeAssignment> assignments;
    // One entry per activity and one more for every second: 10,000 activities give 15,000
    // assignments.
    assignments.reserve(activities.size() + activities.size() / 2);
    for (std::size_t i = 0; i < activities.size(); ++i) {
      assignments.push_back(tvx::CodeAssignment{activities[i], area, north});
      // Even indexes only, so half the activities hold one value and half hold two. South and
      // Build are never used by the batch.
      if (i % 2 == 0) {
        assignments.push_back(tvx::CodeAssignment{activities[i], phase, design});
      }
    }
    return assignments;
  }

  // Drawn anew for each fixture and constant afterwards, so ids from one fixture mean nothing in
  // another.
  const uuid area = tvx::generate_uuid();
  const uuid north = tvx::generate_uuid();
  const uuid south = tvx::generate_uuid();
  const uuid phase = tvx::generate_uuid();
  const uuid design = tvx::generate_uuid();
  const uuid build = tvx::generate_uuid();
  std::unique_ptr<tvx::Storepoint> storepoint;
  std::vector<uuid> activities;
};

// What an importer does: every assignment in one call.
void assign_in_bulk(benchmark::State& state) {
  CodedStorepoint fixture(static_cast<std::size_t>(state.range(0)));
  const std::vector<tvx::CodeAssignment> batch = fixture.batch();
  for (auto _ : state) {
    state.PauseTiming();
    // Emptied with the clock stopped, so that each pass adds to a storepoint without assignments.
    // Otherwise later passes would only meet assignments that are already there.
    fixture.storepoint->setCodeAssignments({});
    state.ResumeTiming();
    benchmark::DoNotOptimize(fixture.storepoint->addCodeAssignments(batch));
  }
  // Counts assignments, while the other benchmarks that report a rate count activities.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(batch.size()));
}
BENCHMARK(assign_in_bulk)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// What the project-file reader does: the whole map at once.
void set_all_assignments(benchmark::State& state) {
  CodedStorepoint fixture(static_cast<std::size_t>(state.range(0)));
  // Activity to code to value, built once outside the loop so that only the handing over is timed.
  // The first pass fills an empty storepoint, later ones replace equal content.
  tvx::ActivityCodeAssignments assignments;
  for (const tvx::CodeAssignment& assignment : fixture.batch()) {
    assignments[assignment.activity][assignment.code] = assignment.value;
  }
  for (auto _ : state) {
    fixture.storepoint->setCodeAssignments(assignments);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(set_all_assignments)->Arg(100'000)->Unit(benchmark::kMillisecond);

// What a command assigning a value to a selection does: one at a time.
void assign_one_by_one(benchmark::State& state) {
  CodedStorepoint fixture(static_cast<std::size_t>(state.range(0)));
  bool toggle = false;
  for (auto _ : state) {
    // South in the first pass, North in the next, and so on. The flag lives outside the loop, so
    // each later pass changes the value each activity holds instead of assigning the same one
    // again.
    const uuid value = toggle ? fixture.north : fixture.south;
    toggle = !toggle;
    for (const uuid& activity : fixture.activities) {
      fixture.storepoint->assignCode(activity, fixture.area, value);
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(assign_one_by_one)->Arg(100'000)->Unit(benchmark::kMillisecond);

// The costliest answer for one value: the batch gives North to each activity, so the match covers
// all 100,000.
void match_one_value(benchmark::State& state) {
  CodedStorepoint fixture(static_cast<std::size_t>(state.range(0)));
  fixture.storepoint->addCodeAssignments(fixture.batch());
  for (auto _ : state) {
    benchmark::DoNotOptimize(fixture.storepoint->getMatchingCodedActivities(fixture.area, fixture.north));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(match_one_value)->Arg(100'000)->Unit(benchmark::kMillisecond);

void match_two_values(benchmark::State& state) {
  CodedStorepoint fixture(static_cast<std::size_t>(state.range(0)));
  fixture.storepoint->addCodeAssignments(fixture.batch());
  // Asks for North and Design together, which only the even-numbered half of the activities hold.
  // The reported rate still counts all activities, not the matches.
  const tvx::CodeAssignmentMap both{{fixture.area, fixture.north}, {fixture.phase, fixture.design}};
  for (auto _ : state) {
    benchmark::DoNotOptimize(fixture.storepoint->getMatchingCodedActivities(both));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(match_two_values)->Arg(100'000)->Unit(benchmark::kMillisecond);

// With 100,000 activities there are 100,000 uses of North and 50,000 of Design to count. No item
// rate is set, so only the time per call is reported.
void count_usage(benchmark::State& state) {
  CodedStorepoint fixture(static_cast<std::size_t>(state.range(0)));
  fixture.storepoint->addCodeAssignments(fixture.batch());
  for (auto _ : state) {
    benchmark::DoNotOptimize(fixture.storepoint->codeValueUsageCounts());
  }
}
// Without a unit given, the time is shown in the library's default, nanoseconds, unlike the
// milliseconds of the others.
BENCHMARK(count_usage)->Arg(100'000);

} // namespace
