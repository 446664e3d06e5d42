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

const ptime start(boost::gregorian::date(2024, 1, 1));

// A prefix and a number; appended rather than concatenated, which GCC 12
// warns about wrongly at -O3.
std::string numbered(const char* prefix, std::size_t number) {
  std::string text = prefix;
  text += std::to_string(number);
  return text;
}
constexpr std::size_t package_size = 100;

struct Schedule {
  std::unique_ptr<tvx::Project> project = std::make_unique<tvx::Project>();
  std::unique_ptr<tvx::GanttLayout> layout = std::make_unique<tvx::GanttLayout>(tvx::generate_uuid(), "Bench");
  tvx::Storepoint* storepoint = nullptr;
};

std::unique_ptr<Schedule> make_schedule(std::size_t count) {
  auto schedule = std::make_unique<Schedule>();
  tvx::Storepoint* storepoint = schedule->project->createStorepoint("Bench", true);
  schedule->storepoint = storepoint;
  schedule->layout->setStorepoint(storepoint);
  storepoint->setStartDate(start);
  storepoint->setDataDate(start + boost::gregorian::days(200));

  std::vector<boost::uuids::uuid> accounts;
  for (int i = 0; i < 20; ++i) {
    tvx::CostAccount& area = storepoint->costAccounts().addChild(tvx::CostAccount(numbered("Area ", static_cast<std::size_t>(i))));
    for (int j = 0; j < 10; ++j) {
      accounts.push_back(area.addChild(tvx::CostAccount(numbered("Package ", static_cast<std::size_t>(j)))).uuid());
    }
  }
  std::vector<std::shared_ptr<tvx::Resource>> resources;
  for (int i = 0; i < 30; ++i) {
    const auto type = i % 3 == 2 ? tvx::ResourceType::Material : tvx::ResourceType::Labor;
    resources.push_back(std::make_shared<tvx::Resource>(numbered("R", static_cast<std::size_t>(i)), type, "h", 10.0, BaseUnit::Hours,
                                                         8, tvx::currency_t{45000}, tvx::currency_t{10000}));
  }
  storepoint->resources().addResources(resources);
  tvx::ActivityCode code("Phase", tvx::generate_uuid());
  for (int i = 0; i < 10; ++i) {
    code.addValue(tvx::ActivityCodeValue(numbered("P", static_cast<std::size_t>(i)), tvx::generate_uuid()));
  }
  storepoint->addActivityCode(code);
  const tvx::ActivityCode* phase = storepoint->findActivityCode(code.uuid());

  std::vector<tvx::ResourceAssignment> assignments;
  std::vector<tvx::CodeAssignment> codes;
  for (std::size_t i = 0; i < count; ++i) {
    tvx::Activity activity(numbered("A", i * 10), storepoint);
    const std::size_t package = i / package_size;
    const std::size_t step = i % package_size;
    const ptime first = start + boost::gregorian::days(static_cast<long>(package % 300 + step * 3));
    const ptime next = first + boost::gregorian::days(5);
    activity.setCurrentDates(tvx::make_date_period(first, next));
    activity.setOriginalDurationValue(BaseSpan{5, BaseUnit::Days});
    activity.setAtCompletionDuration(BaseSpan{5, BaseUnit::Days});
    activity.setBudgetedCost(tvx::currency_t{static_cast<std::int64_t>(1000000 + i)});
    activity.setCostAccount(accounts[i % accounts.size()]);
    activity.setDescription(numbered("Work item ", i));
    if (i % 3 == 1) {
      activity.setActualStart(first);
      activity.setActualDuration(BaseSpan{2, BaseUnit::Days});
      activity.setRemainingDuration(BaseSpan{3, BaseUnit::Days});
    } else if (i % 3 == 2) {
      activity.setActualDates(tvx::make_date_period(first, next));
      activity.setActualDuration(BaseSpan{5, BaseUnit::Days});
      activity.setRemainingDuration(BaseSpan{0, BaseUnit::Days});
    }
    activity.setEarlyDates(tvx::make_date_period(first, next));
    activity.setLateDates(tvx::make_date_period(first + boost::gregorian::days(2), next + boost::gregorian::days(2)));
    activity.setEarlyPathDates(activity.earlyPeriod());
    activity.setLatePathDates(activity.latePeriod());
    activity.setTotalFloat(BaseSpan{static_cast<std::int32_t>(i % 4), BaseUnit::Days});
    activity.setFreeFloat(BaseSpan{0, BaseUnit::Days});
    activity.setPathFloat(BaseSpan{static_cast<std::int32_t>(i % 5), BaseUnit::Days});
    activity.setTopologicalIndex(static_cast<std::int32_t>(i));
    tvx::Activity* stored = storepoint->createActivity(std::move(activity));
    for (std::size_t r : {i % 30, (i + 1) % 30, (i + 2) % 30}) {
      assignments.push_back(tvx::ResourceAssignment{stored->getUuid(), resources[r],
                                                    tvx::ResourceAssignment::FixedType::Base, 1.0 + double(r),
                                                    tvx::ResourceAssignmentAccrueAt::Prorated});
    }
    codes.push_back(tvx::CodeAssignment{stored->getUuid(), phase->uuid(), phase->values()[i % 10].uuid()});
  }
  storepoint->resources().addAssignments(std::move(assignments));
  storepoint->addCodeAssignments(codes);

  const auto& activities = storepoint->activities();
  for (std::size_t i = 0; i < count; ++i) {
    for (std::size_t step : {1u, 2u, 7u}) {
      if (i % package_size + step < package_size && i + step < count) {
        activities[i]->addSuccessor(tvx::Successor{activities[i + step].get()}, 0);
      }
    }
    if (!activities[i]->successorLinks().empty()) {
      activities[i]->setSuccessorDriving(0, true);
    }
  }
  return schedule;
}

// One schedule per size, built once.
Schedule& schedule_of(std::size_t count) {
  static std::map<std::size_t, std::unique_ptr<Schedule>> schedules;
  auto& schedule = schedules[count];
  if (!schedule) {
    schedule = make_schedule(count);
  }
  return *schedule;
}

tvx::DataContext context_of(const Schedule& schedule, const tvx::Activity* activity) {
  return tvx::DataContext{activity, schedule.project.get(), schedule.storepoint, schedule.layout.get(), nullptr};
}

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
