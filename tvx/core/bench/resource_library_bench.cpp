// The resource library at import scale: 100,000 and 250,000 assignments over
// 200 resources, two or three resources per activity. Bulk loading, the
// look-up of every activity's assignments, the removal of the assignments of
// 10,000 activities at once, and for comparison the one-by-one paths whose
// cost grows with the library (one insertion or one removal moves the later
// elements of both indexes).

#include "tvx/core/resource/resource.hpp"
#include "tvx/core/resource/resource_library.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using Uuid = boost::uuids::uuid;

struct Load {
  std::vector<std::shared_ptr<tvx::Resource>> resources;
  std::vector<Uuid> activities;
  std::vector<tvx::ResourceAssignment> assignments;
};

// About `count` assignments: each activity uses two or three distinct
// resources; activities and resources come in random UUID order, as from a
// file.
Load make_load(std::size_t count) {
  Load load;
  std::mt19937 random(11);
  for (int i = 0; i < 200; ++i) {
    load.resources.push_back(std::make_shared<tvx::Resource>("Resource " + std::to_string(i)));
  }
  while (load.assignments.size() < count) {
    const Uuid activity = tvx::generate_uuid();
    load.activities.push_back(activity);
    const std::size_t uses = 2 + random() % 2;
    std::size_t first = random() % load.resources.size();
    for (std::size_t k = 0; k < uses && load.assignments.size() < count; ++k) {
      tvx::ResourceAssignment assignment;
      assignment.activity = activity;
      assignment.resource = load.resources[(first + k * 7) % load.resources.size()];
      assignment.allocation = static_cast<double>(random() % 80);
      load.assignments.push_back(assignment);
    }
  }
  return load;
}

const Load& shared_load(std::size_t count) {
  static const Load hundred = make_load(100000);
  static const Load two_fifty = make_load(250000);
  return count == 100000 ? hundred : two_fifty;
}

tvx::ResourceLibrary loaded_library(const Load& load) {
  tvx::ResourceLibrary library;
  library.addResources(load.resources);
  library.addAssignments(load.assignments);
  return library;
}

void BM_BulkLoad(benchmark::State& state) {
  const Load& load = shared_load(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    tvx::ResourceLibrary library;
    library.addResources(load.resources);
    std::vector<tvx::ResourceAssignment> batch = load.assignments;
    state.ResumeTiming();
    benchmark::DoNotOptimize(library.addAssignments(std::move(batch)));
    state.PauseTiming();
    library = tvx::ResourceLibrary();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BulkLoad)->Arg(100000)->Arg(250000)->Unit(benchmark::kMillisecond);

void BM_AssignmentsOfEveryActivity(benchmark::State& state) {
  const Load& load = shared_load(static_cast<std::size_t>(state.range(0)));
  const tvx::ResourceLibrary library = loaded_library(load);
  for (auto _ : state) {
    std::size_t found = 0;
    for (const Uuid& activity : load.activities) {
      found += library.assignmentsOfActivity(activity).size();
    }
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(load.activities.size()));
}
BENCHMARK(BM_AssignmentsOfEveryActivity)->Arg(100000)->Arg(250000)->Unit(benchmark::kMillisecond);

void BM_RemoveAssignmentsOf10000Activities(benchmark::State& state) {
  const Load& load = shared_load(static_cast<std::size_t>(state.range(0)));
  const tvx::ResourceLibrary full = loaded_library(load);
  std::vector<Uuid> doomed(load.activities.begin(), load.activities.begin() + 10000);
  std::shuffle(doomed.begin(), doomed.end(), std::mt19937(3));
  for (auto _ : state) {
    state.PauseTiming();
    tvx::ResourceLibrary library = full;
    state.ResumeTiming();
    library.removeAssignmentsOf(doomed);
    benchmark::DoNotOptimize(library.assignmentsByActivity().size());
    state.PauseTiming();
    library = tvx::ResourceLibrary();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RemoveAssignmentsOf10000Activities)->Arg(100000)->Arg(250000)->Unit(benchmark::kMillisecond);

// One call per activity, 1,000 activities: the per-call cost is one pass
// over each index.
void BM_RemoveAssignmentsOneActivityAtATime(benchmark::State& state) {
  const Load& load = shared_load(static_cast<std::size_t>(state.range(0)));
  const tvx::ResourceLibrary full = loaded_library(load);
  for (auto _ : state) {
    state.PauseTiming();
    tvx::ResourceLibrary library = full;
    state.ResumeTiming();
    for (std::size_t i = 0; i < 1000; ++i) {
      library.removeAssignmentsOf(load.activities[i * 7]);
    }
    state.PauseTiming();
    library = tvx::ResourceLibrary();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_RemoveAssignmentsOneActivityAtATime)->Arg(100000)->Arg(250000)->Unit(benchmark::kMillisecond);

// 1,000 assignments added one by one to a loaded library (an edit command's
// path, not an importer's).
void BM_AddAssignmentOneByOne(benchmark::State& state) {
  const Load& load = shared_load(static_cast<std::size_t>(state.range(0)));
  tvx::ResourceLibrary full;
  full.addResources(load.resources);
  full.addAssignments(std::vector<tvx::ResourceAssignment>(load.assignments.begin() + 1000, load.assignments.end()));
  for (auto _ : state) {
    state.PauseTiming();
    tvx::ResourceLibrary library = full;
    state.ResumeTiming();
    for (std::size_t i = 0; i < 1000; ++i) {
      library.addAssignment(load.assignments[i]);
    }
    state.PauseTiming();
    library = tvx::ResourceLibrary();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_AddAssignmentOneByOne)->Arg(100000)->Arg(250000)->Unit(benchmark::kMillisecond);

} // namespace
