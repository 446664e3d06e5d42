// The columns of a Gantt grid over a project of 100,000 activities: sorting
// by one column of each value kind (each activity's cell computed once,
// then a stable sort), the group row of the whole project over 20 columns
// computed column by column and as one row (the columns sharing the folds
// they build on), and the same row served from the group-cell cache as a
// repaint gets it. The schedule is a plain one: tasks of five days in
// packages of 100, a third complete and a third in progress, with costs,
// floats, descriptions, a code and a baseline copy.

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/column/column_reduction.hpp"
#include "tvx/core/column/sort_by_column.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using boost::posix_time::ptime;
using T = tvx::ActivityDataTarget;

constexpr std::size_t activity_count = 100000;

std::string numbered(const char* prefix, std::size_t number) {
  std::string text = prefix;
  text += std::to_string(number);
  return text;
}

struct Schedule {
  std::unique_ptr<tvx::Project> project = std::make_unique<tvx::Project>();
  std::unique_ptr<tvx::GanttLayout> layout = std::make_unique<tvx::GanttLayout>(tvx::generate_uuid(), "Bench");
  tvx::Storepoint* storepoint = nullptr;
  boost::uuids::uuid phase{};
  std::vector<const tvx::Activity*> activities;
};

const Schedule& schedule() {
  static const Schedule* made = [] {
    auto* schedule = new Schedule();
    const ptime start(boost::gregorian::date(2024, 1, 1));
    tvx::Storepoint* storepoint = schedule->project->createStorepoint("Bench", true);
    schedule->storepoint = storepoint;
    storepoint->setStartDate(start);
    storepoint->setDataDate(start + boost::gregorian::days(200));
    schedule->layout->setStorepoint(storepoint);

    tvx::ActivityCode code("Phase", tvx::generate_uuid());
    for (std::size_t i = 0; i < 10; ++i) {
      code.addValue(tvx::ActivityCodeValue(numbered("P", i), tvx::generate_uuid()));
    }
    schedule->phase = code.uuid();
    storepoint->addActivityCode(code);
    const tvx::ActivityCode* phase = storepoint->findActivityCode(code.uuid());

    std::vector<tvx::CodeAssignment> codes;
    for (std::size_t i = 0; i < activity_count; ++i) {
      // IDs and descriptions out of creation order, so sorts move rows.
      tvx::Activity activity(numbered("A", (i * 7919) % activity_count), storepoint);
      const std::size_t package = i / 100;
      const ptime first = start + boost::gregorian::days(static_cast<long>(package % 300 + (i % 100) * 3));
      const ptime next = first + boost::gregorian::days(5);
      activity.setCurrentDates(tvx::make_date_period(first, next));
      activity.setOriginalDurationValue(tvx::BaseSpan{5, tvx::BaseUnit::Days});
      activity.setAtCompletionDuration(tvx::BaseSpan{5, tvx::BaseUnit::Days});
      activity.setBudgetedCost(tvx::currency_t{static_cast<std::int64_t>((i * 104729) % 10000000)});
      activity.setDescription(numbered("Work item ", (i * 104729) % activity_count));
      activity.setPhysicalPercentComplete(tvx::percent_t{static_cast<double>(i % 101) / 100.0});
      if (i % 3 == 1) {
        activity.setActualStart(first);
        activity.setActualDuration(tvx::BaseSpan{2, tvx::BaseUnit::Days});
        activity.setRemainingDuration(tvx::BaseSpan{3, tvx::BaseUnit::Days});
      } else if (i % 3 == 2) {
        activity.setActualDates(tvx::make_date_period(first, next));
        activity.setActualDuration(tvx::BaseSpan{5, tvx::BaseUnit::Days});
        activity.setRemainingDuration(tvx::BaseSpan{0, tvx::BaseUnit::Days});
      }
      activity.setEarlyDates(tvx::make_date_period(first, next));
      activity.setLateDates(tvx::make_date_period(first + boost::gregorian::days(2), next + boost::gregorian::days(2)));
      activity.setEarlyPathDates(activity.earlyPeriod());
      activity.setLatePathDates(activity.latePeriod());
      activity.setTotalFloat(tvx::BaseSpan{static_cast<std::int32_t>(i % 17), tvx::BaseUnit::Days});
      activity.setFreeFloat(tvx::BaseSpan{0, tvx::BaseUnit::Days});
      activity.setPathFloat(tvx::BaseSpan{static_cast<std::int32_t>(i % 5), tvx::BaseUnit::Days});
      activity.setTopologicalIndex(static_cast<std::int32_t>(i));
      tvx::Activity* stored = storepoint->createActivity(std::move(activity));
      codes.push_back(tvx::CodeAssignment{stored->getUuid(), phase->uuid(), phase->values()[i % 10].uuid()});
    }
    storepoint->addCodeAssignments(codes);
    for (const auto& activity : storepoint->activities()) {
      schedule->activities.push_back(activity.get());
    }
    tvx::Storepoint* baseline = schedule->project->duplicateStorepoint("Baseline", storepoint->getUuid());
    schedule->layout->setBaseline(baseline);
    return schedule;
  }();
  return *made;
}

struct SortColumn {
  const char* name;
  tvx::ColumnDataTag tag;
};

std::vector<SortColumn> sort_columns() {
  const auto plain = [](T target) { return tvx::ColumnDataTag{tvx::ActivityDataTag{target}}; };
  return {
      {"Id", plain(T::Id)},
      {"Description (text)", plain(T::Description)},
      {"Early Start (date)", plain(T::EarlyStart)},
      {"Current Period (period)", plain(T::CurrentPeriod)},
      {"Total Float (span)", plain(T::TotalFloat)},
      {"Budgeted Cost (money)", plain(T::BudgetedCost)},
      {"Physical Percent Complete (percent)", plain(T::PhysicalPercentComplete)},
      {"Completed (yes/no)", plain(T::Completed)},
      {"Early Start Working Ordinal (ordinal)", plain(T::EarlyStartWorkingOrdinal)},
      {"Activity Type (enumeration)", plain(T::ActivityType)},
      {"Calendar (reference)", plain(T::Calendar)},
      {"Topological Index (integer)", plain(T::TopologicalIndex)},
      {"Phase (code value)", tvx::ColumnDataTag{tvx::ActivityDataTag{tvx::CodeAssignmentTag{schedule().phase}}}},
      {"Baseline Early Start (other storepoint)",
       tvx::ColumnDataTag{tvx::AlternativeStorepointActivityDataTag{tvx::ActivityDataTag{T::EarlyStart}, false}}},
  };
}

void BM_SortByColumn(benchmark::State& state) {
  const Schedule& project = schedule();
  const SortColumn column = sort_columns()[static_cast<std::size_t>(state.range(0))];
  state.SetLabel(column.name);
  const tvx::CellContext context{*project.layout, {}};
  std::vector<const tvx::Activity*> activities;
  for (auto _ : state) {
    state.PauseTiming();
    activities = project.activities;
    state.ResumeTiming();
    tvx::sort_by_data_tag(activities, column.tag, 0, context);
    benchmark::DoNotOptimize(activities.data());
  }
}
BENCHMARK(BM_SortByColumn)->DenseRange(0, 13)->Unit(benchmark::kMillisecond);

// Twenty columns a schedule grid shows, with the cell functions that fold
// several times (durations, floats, percents, current dates).
std::vector<tvx::ColumnDataTag> group_columns() {
  std::vector<tvx::ColumnDataTag> columns;
  for (const T target : {T::Id, T::Description, T::OriginalDuration, T::DurationAtCompletion, T::ActualDuration,
                         T::RemainingDuration, T::CurrentStart, T::CurrentFinish, T::ActualStart, T::ActualFinish,
                         T::EarlyStart, T::EarlyFinish, T::LateStart, T::LateFinish, T::TotalFloat,
                         T::BudgetedCost, T::CostToDate, T::AtCompletionPercentComplete,
                         T::PhysicalPercentComplete, T::Completed}) {
    columns.emplace_back(tvx::ActivityDataTag{target});
  }
  return columns;
}

// Each column's group cell on its own, every fold made again.
void BM_GroupTotalsColumnByColumn(benchmark::State& state) {
  const Schedule& project = schedule();
  const std::vector<tvx::ColumnDataTag> columns = group_columns();
  const tvx::CellContext context{*project.layout, {}};
  for (auto _ : state) {
    for (const tvx::ColumnDataTag& column : columns) {
      benchmark::DoNotOptimize(tvx::reduce_column(column, project.activities, context));
    }
  }
}
BENCHMARK(BM_GroupTotalsColumnByColumn)->Unit(benchmark::kMillisecond);

// The group row computed afresh, as after a change of the model: the
// columns share the folds they build on.
void BM_GroupTotals(benchmark::State& state) {
  const Schedule& project = schedule();
  const std::vector<tvx::ColumnDataTag> columns = group_columns();
  const tvx::CellContext context{*project.layout, {}};
  for (auto _ : state) {
    tvx::GroupCellCache cache;
    for (const tvx::ColumnDataTag& column : columns) {
      benchmark::DoNotOptimize(cache.cell("Project", column, project.activities, context));
    }
  }
}
BENCHMARK(BM_GroupTotals)->Unit(benchmark::kMillisecond);

// The same row asked for as a whole, as a grid draws a group row: the folds
// of all twenty columns made in one pass over the activities.
void BM_GroupTotalsRow(benchmark::State& state) {
  const Schedule& project = schedule();
  const std::vector<tvx::ColumnDataTag> columns = group_columns();
  const tvx::CellContext context{*project.layout, {}};
  for (auto _ : state) {
    tvx::GroupCellCache cache;
    benchmark::DoNotOptimize(cache.cells("Project", columns, project.activities, context));
  }
}
BENCHMARK(BM_GroupTotalsRow)->Unit(benchmark::kMillisecond);

void BM_GroupTotalsCached(benchmark::State& state) {
  const Schedule& project = schedule();
  const std::vector<tvx::ColumnDataTag> columns = group_columns();
  const tvx::CellContext context{*project.layout, {}};
  tvx::GroupCellCache cache;
  for (auto _ : state) {
    for (const tvx::ColumnDataTag& column : columns) {
      benchmark::DoNotOptimize(cache.cell("Project", column, project.activities, context));
    }
  }
}
BENCHMARK(BM_GroupTotalsCached)->Unit(benchmark::kMicrosecond);

} // namespace
