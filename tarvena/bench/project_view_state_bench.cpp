// The project view's work after a change, without windows, over the render
// benchmarks' schedule (100,000 activities, 250,000 relationships): menu
// state and the six status texts with one and with every activity
// selected, and the update steps of Schedule Now (scheduling, then the
// status texts of the reorganisation).

#include "tvx/app/menu/menu_state.hpp"
#include "tvx/app/view/status_texts.hpp"
#include "tvx/app/view/view_updates.hpp"
#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/schedule/schedule_cpm.hpp"
#include "tvx/core/utilities/log.hpp"

#include "gantt_bench_schedule.hpp"

#include <benchmark/benchmark.h>

namespace {

// Sizes the schedule and also serves as the larger benchmark argument, so "every activity
// selected" stays in step with the schedule when this changes.
constexpr std::int64_t view_bench_activities = 100'000;

// One schedule, built on first use, serves both benchmarks. BM_ViewScheduleNowUpdate runs the
// scheduler on its storepoint, so the two do not work on separate copies.
tvx::render::bench::GanttBenchSchedule& view_bench_schedule() {
  static tvx::render::bench::GanttBenchSchedule schedule(view_bench_activities,
                                                         tvx::render::bench::GanttBenchSpread::Consecutive, true);
  return schedule;
}

void BM_ViewMenuStateAndStatusTexts(benchmark::State& state) {
  auto& schedule = view_bench_schedule();
  tvx::ActivitySelection selection;
  selection.setStorepoint(schedule.storepoint);
  const auto selected = static_cast<std::size_t>(state.range(0));
  // Selects the first activities of the schedule before timing starts. The index is not checked,
  // so an argument must not exceed the schedule's activity count.
  for (std::size_t index = 0; index < selected; ++index) {
    selection.add(schedule.activities[index]);
  }
  for (auto _ : state) {
    // The inputs are gathered anew in each iteration, so reading the selection and the layout is
    // part of the figure. The selection reaches the menu state only as a count, and the status
    // texts get the total number of activities, not the selected number.
    tvx::app::MenuStateInputs inputs;
    inputs.chart = tvx::app::ChartKind::Gantt;
    inputs.has_selection = true;
    inputs.selected = selection.size();
    inputs.revealed = schedule.layout.revealedActivities().size();
    inputs.hide_completed = schedule.layout.workRemaining();
    inputs.only_critical = schedule.layout.showOnlyCritical();
    benchmark::DoNotOptimize(tvx::app::compute_menu_state(inputs));
    benchmark::DoNotOptimize(tvx::app::compute_tool_state(inputs));
    benchmark::DoNotOptimize(
        tvx::app::status_texts_for(schedule.layout, tvx::app::ChartKind::Gantt, schedule.activities.size()));
  }
  state.counters["selected"] = static_cast<double>(selection.size());
}
BENCHMARK(BM_ViewMenuStateAndStatusTexts)->Arg(1)->Arg(view_bench_activities)->Unit(benchmark::kMicrosecond);

// The view's side of the update steps over the schedule.
class BenchUpdateTarget : public tvx::app::UpdateTarget {
public:
  // Keeps a reference only, so the schedule must outlive the target; the static one does.
  explicit BenchUpdateTarget(tvx::render::bench::GanttBenchSchedule& schedule) : schedule_(schedule) {}
  // With automatic scheduling reported off, the request to schedule comes from the ForceReschedule
  // hint.
  bool autoScheduling() const override { return false; }
  // Calls the scheduler directly from the storepoint's data date, with no command or window around
  // it, and reports success each time.
  bool scheduleActiveStorepoint() override {
    tvx::schedule_cpm(*schedule_.storepoint, schedule_.storepoint->getDataDate());
    return true;
  }
  void showAutoSchedulingState() override {}
  // Only the status texts of a reorganisation are computed; no pages are laid out.
  void reorganizePages() override {
    benchmark::DoNotOptimize(
        tvx::app::status_texts_for(schedule_.layout, tvx::app::ChartKind::Gantt, schedule_.activities.size()));
  }
  // Apart from the chart kind the inputs keep their defaults, so this does not depend on a
  // selection.
  void updateMenus() override {
    tvx::app::MenuStateInputs inputs;
    inputs.chart = tvx::app::ChartKind::Gantt;
    benchmark::DoNotOptimize(tvx::app::compute_menu_state(inputs));
  }
  // No selection is reported, and scrolling and refreshing do nothing, so no window is needed and
  // no painting is counted.
  bool hasSelectedActivity() const override { return false; }
  void scrollToFocusedActivity() override {}
  void refreshAllPages() override {}

private:
  tvx::render::bench::GanttBenchSchedule& schedule_;
};

void BM_ViewScheduleNowUpdate(benchmark::State& state) {
  auto& schedule = view_bench_schedule();
  BenchUpdateTarget target(schedule);
  // The queue is given the target, which is declared first and therefore destroyed after it.
  tvx::app::ViewUpdateQueue queue(target);
  const tvx::app::ProjectViewUpdateHints hints(tvx::app::ProjectViewUpdateHints::ForceReschedule |
                                                   tvx::app::ProjectViewUpdateHints::SyncUI |
                                                   tvx::app::ProjectViewUpdateHints::RefreshAllWindows,
                                               "schedule now");
  for (auto _ : state) {
    // Nothing is reset between iterations, so from the second one on the scheduler works on a
    // network it has already scheduled.
    queue.onUpdate(hints);
  }
}
BENCHMARK(BM_ViewScheduleNowUpdate)->Unit(benchmark::kMillisecond);

} // namespace
