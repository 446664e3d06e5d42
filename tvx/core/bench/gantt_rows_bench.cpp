// The rows of a Gantt chart of 10,000 and 100,000 activities sorted by two
// columns (start, then description), so that the growth with project size
// can be read off the two sizes.

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/gantt_rows.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using boost::posix_time::ptime;

std::unique_ptr<tvx::Storepoint> make_storepoint(std::size_t count) {
  auto storepoint = std::make_unique<tvx::Storepoint>("Bench", tvx::BaseUnit::Days, nullptr);
  const ptime start(boost::gregorian::date(2024, 1, 1));
  for (std::size_t i = 0; i < count; ++i) {
    // 7919 shares no factor with 10,000 or 100,000, so each ID occurs exactly once, out of
    // creation order: at 10,000 the first three are A0, A7919 and A5838. A count divisible by 7919
    // would produce duplicates.
    tvx::Activity activity("A" + std::to_string((i * 7919) % count), storepoint.get());
    // Only 1,000 different descriptions exist, so each is shared by 10 activities at the small
    // size and 100 at the large one.
    activity.setDescription("Work package " + std::to_string((i * 104729) % 1000));
    // Starts spread over 700 days, so many activities share one (i = 100 falls on day 300) and the
    // second sort column has ties to settle.
    const ptime first = start + boost::gregorian::days(static_cast<long>((i * 31) % 700));
    activity.setCurrentDates(tvx::make_date_period(first, first + boost::gregorian::days(3)));
    storepoint->createActivity(std::move(activity));
  }
  return storepoint;
}

void gantt_rows_two_sort_columns(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  const std::unique_ptr<tvx::Storepoint> storepoint = make_storepoint(count);
  tvx::GanttLayout layout(tvx::generate_uuid(), "Gantt");
  layout.setSortColumns(
      {tvx::SortColumn{tvx::ColumnDataTag{tvx::ActivityDataTag{tvx::ActivityDataTarget::Description}}, 0},
       tvx::SortColumn{tvx::ColumnDataTag{tvx::ActivityDataTag{tvx::ActivityDataTarget::CurrentStart}}, 0}});
  // These pointers are borrowed from the storepoint, which has to outlive the loop.
  std::vector<const tvx::Activity*> activities;
  for (const auto& activity : storepoint->activities()) {
    activities.push_back(activity.get());
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(tvx::group_gantt_activities(activities, layout, *storepoint));
  }
  // Supplies the N for the N log N fit requested at registration.
  state.SetComplexityN(state.range(0));
}
BENCHMARK(gantt_rows_two_sort_columns)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

} // namespace
