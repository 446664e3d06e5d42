// Reading one activity field of every activity, as a column, a filter or a
// sort does: each of the 89 built-in fields over 10,000, 100,000 and 200,000
// activities (so growth can be read off the sizes), and with its display
// text over 100,000. The network is what a large schedule looks like: work
// packages of 100 activities, each activity leading to the next, the one
// after and the seventh after within its package; a third complete, a third
// in progress; two labor and one material assignment per activity; a cost
// account tree, a code and schedule dates from a run.
//
// The deep predecessor and successor lists hold every activity reachable,
// so reading them for all activities costs the sum of their lengths: linear
// for the packages above, quadratic on one long chain, where the lists
// themselves hold N * (N - 1) / 2 entries. The chain benchmark shows that
// the cost follows the length of the lists and nothing more.

#include "bench_schedule.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/activity_data/activity_data_getter.hpp"
#include "tvx/core/activity_data/activity_data_target.hpp"
#include "tvx/core/activity_data/activity_data_text.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/cost/cost_account.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/resource/resource_assignment.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using boost::posix_time::ptime;
using tvx::BaseSpan;
using tvx::BaseUnit;

const bool keep_freed_memory = [] {
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  mallopt(M_MMAP_THRESHOLD, 1 << 30);
  return true;
}();

using tvx::bench::context_of;
using tvx::bench::numbered;
using tvx::bench::package_size;
using tvx::bench::Schedule;
using tvx::bench::schedule_of;

template <std::size_t Count>
void read_field(benchmark::State& state) {
  const auto target = static_cast<tvx::ActivityDataTarget>(state.range(0));
  Schedule& schedule = schedule_of(Count);
  state.SetLabel(std::string(tvx::activity_data_target_name(target)));
  for (auto _ : state) {
    std::size_t present = 0;
    for (const auto& activity : schedule.storepoint->activities()) {
      const std::optional<tvx::ActivityData> value = tvx::activity_data_get(target, context_of(schedule, activity.get()));
      present += value.has_value();
      benchmark::DoNotOptimize(value);
    }
    benchmark::DoNotOptimize(present);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * Count));
}

template <std::size_t Count>
void read_field_text(benchmark::State& state) {
  const auto target = static_cast<tvx::ActivityDataTarget>(state.range(0));
  Schedule& schedule = schedule_of(Count);
  state.SetLabel(std::string(tvx::activity_data_target_name(target)));
  for (auto _ : state) {
    std::size_t length = 0;
    for (const auto& activity : schedule.storepoint->activities()) {
      const tvx::DataContext context = context_of(schedule, activity.get());
      length += tvx::activity_data_text(tvx::activity_data_get(target, context), target, context).size();
    }
    benchmark::DoNotOptimize(length);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * Count));
}

// 10,000 activities fit the processor's caches, 100,000 and 200,000 do not:
// growth reads best between the two larger sizes.
BENCHMARK_TEMPLATE(read_field, 10'000)->DenseRange(0, tvx::activity_data_target_count - 1)->Unit(benchmark::kMillisecond)->MinTime(0.2);
BENCHMARK_TEMPLATE(read_field, 100'000)->DenseRange(0, tvx::activity_data_target_count - 1)->Unit(benchmark::kMillisecond)->MinTime(0.2);
BENCHMARK_TEMPLATE(read_field, 200'000)->DenseRange(0, tvx::activity_data_target_count - 1)->Unit(benchmark::kMillisecond)->MinTime(0.2);
BENCHMARK_TEMPLATE(read_field_text, 100'000)->DenseRange(0, tvx::activity_data_target_count - 1)->Unit(benchmark::kMillisecond)->MinTime(0.2);

// Deep successors of every activity of one chain: the lists hold
// N * (N - 1) / 2 activities in all.
void deep_successors_of_a_chain(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  tvx::Storepoint storepoint("Chain", BaseUnit::Days, nullptr);
  for (std::size_t i = 0; i < count; ++i) {
    storepoint.createActivity(tvx::Activity(numbered("C", i), &storepoint));
  }
  const auto& activities = storepoint.activities();
  for (std::size_t i = 0; i + 1 < count; ++i) {
    activities[i]->addSuccessor(tvx::Successor{activities[i + 1].get()}, 0);
  }
  for (auto _ : state) {
    std::size_t total = 0;
    for (const auto& activity : activities) {
      const std::optional<tvx::ActivityData> value = tvx::activity_data_get(
          tvx::ActivityDataTarget::DeepSuccessors, tvx::DataContext{activity.get(), nullptr, &storepoint});
      total += std::get<std::vector<const tvx::Activity*>>(*value).size();
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetComplexityN(state.range(0));
  state.counters["entries"] = static_cast<double>(count * (count - 1) / 2);
}
BENCHMARK(deep_successors_of_a_chain)->Arg(2'000)->Arg(4'000)->Arg(8'000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace
