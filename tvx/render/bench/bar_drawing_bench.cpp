/*
 * A project with 60 activities is built once, and drawing all their bars is then timed frame by
 * frame. One benchmark empties the bar memo before each frame, the other fills it beforehand and
 * keeps it, so the gap between the two is what the memo saves. Both run once with days and once
 * with hours as base unit. The render pack lives outside the loop, which lets the memo last from
 * frame to frame.
 */
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/date_period.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/expression/activity_expression.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/render/diagram/bar_drawing.hpp"
#include "tvx/render/diagram/bar_memo.hpp"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <string>
#include <vector>

namespace tvx::render {
namespace {

// A screen of bars: 60 activities of three weeks on the "5 Day" calendar,
// each drawn as a necked bar with three labels, in the storepoint's base
// unit (0 days, 1 hours).
struct BarScreen {
  explicit BarScreen(BaseUnit unit) : layout(generate_uuid(), "Gantt") {
    storepoint = project.createStorepoint("Current", true);
    storepoint->setBaseUnit(unit);
    storepoint->setDefaultCalendar(storepoint->getCalendar("5 Day"));
    layout.setStorepoint(storepoint);
    const DateTime firstDay(boost::gregorian::date(2024, 3, 4));
    for (int i = 0; i < 60; ++i) {
      Activity activity(fmt::format("A{}", 1000 + i * 10), storepoint);
      activity.setDescription(fmt::format("Activity number {}", i));
      // 4 March 2024 is a Monday. The remainder spreads the starts over 20 days, so activities 0,
      // 20 and 40 share a start date and weekend starts occur as well.
      const DateTime first = firstDay + boost::gregorian::days(i % 20);
      activity.setCurrentDates(make_date_period(first, first + boost::gregorian::days(21)));
      // The storepoint takes over the activity, and the pointer it returns is kept for drawing;
      // the vector owns nothing.
      activities.push_back(storepoint->createActivity(std::move(activity)));
    }
    bar.name = "Current";
    bar.style = BarStyle::NeckedBar;
    for (const char* text : {"Id", "Description", "[Current Start]"}) {
      // std::get throws if the text did not compile to an expression, so a bad label stops the
      // set-up instead of being timed.
      BarLabel label(std::get<ActivityExpression>(compile_activity_expression(text)));
      // The choice looks at the labels added so far: "Id" finds the list empty and goes to the
      // right of the bar, and the other two go to the top left.
      label.position = bar.labels.empty() ? BarLabelPosition::MiddleRight : BarLabelPosition::TopBarLeft;
      bar.labels.push_back(label);
    }
  }

  // Clearing comes first and endRoot last, so each call leaves one complete display list in the
  // pack. The actions are dropped with the frame.
  void frame(RenderPack& pack) {
    pack.clear();
    UIActions actions;
    const TimeScale scale{DateTime(boost::gregorian::date(2024, 3, 1)), 20.0};
    for (std::size_t row = 0; row < activities.size(); ++row) {
      const Activity* activity = activities[row];
      BarSubject subject{activity, activity->currentStart(), activity->currentFinish(), scale, &project, &layout, {}};
      // Rows are 20 high, so row 59 spans 1180 to 1200 and the last bar ends just at the pane's
      // lower edge.
      const double top = 20.0 * static_cast<double>(row);
      draw_bar(bar, {scale.toX(activity->currentStart()), scale.toX(activity->currentFinish()), top, top + 20},
               {}, {}, subject, DrawnLabelList::shared_empty(), pane, actions, pack);
    }
    pack.endRoot();
  }

  // Declared before the layout and the pointers because members are destroyed in reverse order:
  // the project, from which the storepoint and activities come, goes last.
  Project project;
  Storepoint* storepoint = nullptr;
  GanttLayout layout;
  std::vector<Activity*> activities;
  Bar bar;
  const Pane pane{"gantt_diagram", {0, 0, 1200, 1200}, {0, 0}};
};

BaseUnit unit_of(const benchmark::State& state) { return state.range(0) == 0 ? BaseUnit::Days : BaseUnit::Hours; }

// A frame after a revision: every label evaluated, every work mask taken.
void BM_BarScreenFirstFrame(benchmark::State& state) {
  BarScreen screen(unit_of(state));
  RenderPack pack;
  for (auto _ : state) {
    // Without the reset, frames after the first would find the memo filled and measure the same as
    // BM_BarScreenNextFrame. The reset lies inside the timed loop, so its cost is counted.
    pack.barMemo.reset();
    screen.frame(pack);
    benchmark::DoNotOptimize(pack.rootList().data());
  }
  // One item is one bar, so the rate reads as bars per second; the 60 must match the loop in
  // BarScreen.
  state.SetItemsProcessed(state.iterations() * 60);
}
BENCHMARK(BM_BarScreenFirstFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The frames that follow while nothing changes.
void BM_BarScreenNextFrame(benchmark::State& state) {
  BarScreen screen(unit_of(state));
  RenderPack pack;
  // This untimed frame fills the memo, so the first timed one already finds it warm.
  screen.frame(pack);
  for (auto _ : state) {
    screen.frame(pack);
    benchmark::DoNotOptimize(pack.rootList().data());
  }
  state.SetItemsProcessed(state.iterations() * 60);
}
BENCHMARK(BM_BarScreenNextFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tvx::render
