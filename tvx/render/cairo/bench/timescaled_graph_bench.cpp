/*
 * Times a timescaled cost graph, once for building its commands alone and once with drawing them
 * as well, at 2 and 20 pixels a day. All runs share one CostGraph, made on first use, whose
 * activities and graph data are ready before the timed loops start. A GraphFrame adds the view and
 * the RenderPack; its build() refills the pack and must run before the commands are read or drawn.
 */
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/calendar/default_calendars.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/graph.hpp"
#include "tvx/core/layout/graph_element.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/render/cairo/draw/draw.hpp"
#include "tvx/render/cairo/platform/cairo_platform_specifics.hpp"
#include "tvx/render/cairo/utilities/cairo_handles.hpp"
#include "tvx/render/graph/timescaled_graph.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace tvx::render::cairo {
namespace {

// 100,000 one- to five-day activities with a budgeted cost, starting over
// two years from Monday 1 January 2024 on the "5 Day" calendar, and a graph
// of their cost as a histogram and a running total over shaded weekends.
struct CostGraph {
  CostGraph() : storepoint("S", BaseUnit::Days, nullptr), layout(generate_uuid(), "Gantt"), graph("Costs") {
    auto calendars = default_calendars();
    Calendar* calendar = calendars.front().get();
    storepoint.addCalendar(std::move(calendars.front()));
    storepoint.setDefaultCalendar(calendar);
    calendarSet.push_back(calendar);
    const DateTime start(boost::gregorian::date(2024, 1, 1));
    storepoint.setStartDate(start);
    layout.setStorepoint(&storepoint);
    std::vector<const Activity*> activities;
    activities.reserve(activity_count);
    for (int i = 0; i < activity_count; ++i) {
      Activity activity("A" + std::to_string(i), &storepoint);
      // Starts wrap round after 730 days, so each day has 136 or 137 activities. As 730 is a
      // multiple of 5, the length depends on the start day alone: i = 4 and i = 734 both start on
      // 5 January and last five days. These are plain calendar days, so some starts fall on
      // weekends.
      const DateTime first = start + boost::gregorian::days(i % 730);
      activity.setCurrentDates(make_date_period(first, first + boost::gregorian::days(1 + i % 5)));
      // Costs run from 1,000,000 to 1,096,000. As 97 shares no factor with 730, the activities of
      // one start day take on all 97 values.
      activity.setBudgetedCost(currency_t{1'000'000 + 1000 * (i % 97)});
      activities.push_back(storepoint.createActivity(std::move(activity)));
    }
    const ActivityDataTag startTag{ActivityDataTarget::CurrentStart};
    const ActivityDataTag finishTag{ActivityDataTarget::CurrentFinish};
    const ActivityDataTag cost{ActivityDataTarget::BudgetedCost};
    graph.setShowNonWorkingDays(true);
    graph.addElement(std::make_unique<TimescaledHistogramGraphElement>(
        "Cost", startTag, finishTag, cost, std::nullopt, Color{0.2f, 0.4f, 0.8f, 1.0f},
        std::vector<InheritedGraphElement>{}));
    graph.addElement(std::make_unique<TimescaledLineGraphElement>("Total cost", startTag, finishTag, cost,
                                                                  Color{0.8f, 0.2f, 0.2f, 1.0f}, true,
                                                                  std::vector<InheritedGraphElement>{}));
    for (const auto& element : graph.elements()) {
      // The entry keeps a bare pointer to an element held by graph, so the element must outlive
      // data. The cast gives null for an element of another kind; both added above are timescaled.
      const auto* timescaled = dynamic_cast<const TimescaledGraphElement*>(element.get());
      GanttGraphData entry{timescaled, {}};
      // Makes four data sets per element, each from all 100,000 activities; doing it here keeps
      // that work out of the measured frames.
      for (const BaseUnit unit : {BaseUnit::Days, BaseUnit::Weeks, BaseUnit::Months, BaseUnit::Years}) {
        entry.data.emplace_back(timescaled, activities, unit, nullptr, nullptr);
      }
      data.push_back(std::move(entry));
    }
  }

  static constexpr int activity_count = 100'000;
  Project project;
  // Declared before layout, graph and data, so it is destroyed after them; layout and the
  // activities are given its address.
  Storepoint storepoint;
  GanttLayout layout;
  Graph graph;
  std::vector<GanttGraphData> data;
  std::vector<const Calendar*> calendarSet;
};

CostGraph& shared_cost_graph() {
  // The object is never deleted, so the reference stays valid to the end of the program. The
  // library may call a benchmark several times to settle its iteration count, and each call reuses
  // this model.
  static CostGraph& model = *new CostGraph();
  return model;
}

constexpr int frame_width = 1600;
constexpr int frame_height = 850;

// The graph pane scrolled to the middle of the two years, with the mouse
// over it.
struct GraphFrame {
  // Day 365 is the middle of the 730: the scroll is 730 pixels at 2 a day and 7300 at 20. The 1600
  // pixels of the pane then span 800 or 80 days.
  explicit GraphFrame(double pixelsPerDay)
      : scale{DateTime(boost::gregorian::date(2024, 1, 1)), pixelsPerDay},
        pane{"timescaled_graph", {0, 600, frame_width, 250}, {365 * pixelsPerDay, 0}} {
    pack.platform = std::make_unique<CairoPlatformSpecifics>();
    pack.mouse.position = {800, 700};
    pack.mouse.hasPosition = true;
  }

  void build(CostGraph& model) {
    pack.clear();
    timescaled_graph(&model.graph, model.data, model.project, model.layout, model.calendarSet, scale, pane, pack);
    pack.endRoot();
  }

  TimeScale scale;
  Pane pane;
  RenderPack pack;
};

// The scene of one frame.
void BM_TimescaledGraphFrame(benchmark::State& state) {
  CostGraph& model = shared_cost_graph();
  GraphFrame frame(static_cast<double>(state.range(0)));
  for (auto _ : state) {
    frame.build(model);
    benchmark::DoNotOptimize(frame.pack.rootList().data());
  }
  state.counters["commands"] = static_cast<double>(frame.pack.rootList().size());
}
BENCHMARK(BM_TimescaledGraphFrame)->Arg(2)->Arg(20)->Unit(benchmark::kMillisecond);

// One whole frame: the scene, then its execution on a window-sized image
// surface (the text caches warm, as between two frames of a window).
void BM_TimescaledGraphFrameDrawn(benchmark::State& state) {
  CostGraph& model = shared_cost_graph();
  GraphFrame frame(static_cast<double>(state.range(0)));
  const SurfaceHandle surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, frame_width, frame_height));
  // This frame and its drawing fill the caches before the loop, so the first measured frame does
  // not pay for that.
  frame.build(model);
  draw(surface.get(), frame.pack, 1.0, 1.0, static_cast<int>(TextMode::cached), nullptr);
  for (auto _ : state) {
    frame.build(model);
    benchmark::DoNotOptimize(draw(surface.get(), frame.pack, 1.0, 1.0, static_cast<int>(TextMode::cached), nullptr));
  }
  state.counters["commands"] = static_cast<double>(frame.pack.rootList().size());
}
BENCHMARK(BM_TimescaledGraphFrameDrawn)->Arg(2)->Arg(20)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tvx::render::cairo
