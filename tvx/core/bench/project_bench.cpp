#include "tvx/core/activity/activity.hpp"
#include "tvx/core/project/project.hpp"

#include <benchmark/benchmark.h>

#include <string>
#include <utility>

namespace {

// Two storepoints created in the same second with the same data date (as an
// import makes them): their age ties and is decided by their activities.
void current_storepoint_of_tied_storepoints(benchmark::State& state) {
  tvx::Project project;
  tvx::Storepoint* planned = project.createStorepoint("Planned", true);
  for (std::int64_t i = 0; i < state.range(0); ++i) {
    std::string id("A");
    id += std::to_string(i * 10);
    planned->createActivity(tvx::Activity(std::move(id), planned));
  }
  tvx::Storepoint* update = project.duplicateStorepoint("Update 1", planned->getUuid());
  update->setCreationTime(planned->getCreationTime());
  for (auto _ : state) {
    benchmark::DoNotOptimize(project.currentStorepoint());
    benchmark::DoNotOptimize(project.firstStorepoint());
  }
}
BENCHMARK(current_storepoint_of_tied_storepoints)->Arg(100'000);

void revision_hash(benchmark::State& state) {
  tvx::Project project;
  for (std::int64_t i = 0; i < state.range(0); ++i) {
    std::string name("Storepoint ");
    name += std::to_string(i);
    project.createStorepoint(std::move(name), false);
  }
  project.addDefaultLayoutIfNecessary();
  for (auto _ : state) {
    benchmark::DoNotOptimize(project.revisionHash());
  }
}
BENCHMARK(revision_hash)->Arg(100);

} // namespace
