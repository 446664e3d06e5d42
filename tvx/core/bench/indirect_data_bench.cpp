#include "tvx/core/activity/activity.hpp"
#include "tvx/core/expression/activity_symbols.hpp"
#include "tvx/core/filter/indirect_data.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// A list of every activity of a storepoint, as deep predecessors or a group
// key may hold, made storable and resolved again.
void activity_list_round_trip(benchmark::State& state) {
  tvx::Project project;
  tvx::Storepoint* storepoint = project.createStorepoint("Planned", false);
  std::vector<const tvx::Activity*> activities;
  const auto count = static_cast<std::size_t>(state.range(0));
  activities.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    activities.push_back(storepoint->createActivity(tvx::Activity("A" + std::to_string(i), storepoint)));
  }
  const tvx::ActivityData list{activities};
  for (auto _ : state) {
    std::optional<tvx::IndirectData> indirect = tvx::to_indirect(std::optional<tvx::ActivityData>(list));
    benchmark::DoNotOptimize(tvx::to_direct(indirect, project, *storepoint));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(activity_list_round_trip)->Range(1000, 100000)->Complexity();

// Reading back the key of every activity field, as a layout with many
// columns and criteria does when a project opens.
void read_every_activity_key(benchmark::State& state) {
  std::vector<std::string> keys;
  for (int number = 0; number < tvx::activity_data_target_count; ++number) {
    keys.push_back(tvx::serialize_v1(static_cast<tvx::ActivityDataTarget>(number)));
  }
  for (auto _ : state) {
    for (const std::string& key : keys) {
      benchmark::DoNotOptimize(tvx::deserialize_v1<tvx::ActivityDataTag>(key));
    }
  }
}
BENCHMARK(read_every_activity_key);

} // namespace
