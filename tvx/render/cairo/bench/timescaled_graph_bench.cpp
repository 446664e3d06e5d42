#include "tvx/core/activity/activity.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/calendar/default_calendars.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/graph.hpp"
#include "tvx/core/layout/graph_element.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/render/cairo/platform/cairo_platform_specifics.hpp"
#include "tvx/render/graph/timescaled_graph.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace tvx::render::cairo {
namespace {

// 100,000 one- to five-day activities with a budgeted cost, starting over
// two years from Monday 1 January 2024 on the "5 Day" calendar, and a graph
// of their cost as a histogram and a running total.
struct CostGraph {
  CostGraph() : storepoint("S", BaseUnit::Days, nullptr), layout(generate_uuid(), "Gantt"), graph("Costs") {
    auto calendars = default_calendars();
    Calendar* calendar = calendars.front().get();
    storepoint.addCalendar(std::move(calendars.front()));
    storepoint.setDefaultCalendar(calendar);
    const DateTime start(boost::gregorian::date(2024, 1, 1));
    storepoint.setStartDate(start);
    layout.setStorepoint(&storepoint);
    std::vector<const Activity*> activities;
    activities.reserve(activity_count);
    for (int i = 0; i < activity_count; ++i) {
      Activity activity("A" + std::to_string(i), &storepoint);
      const DateTime first = start + boost::gregorian::days(i % 730);
      activity.setCurrentDates(make_date_period(first, first + boost::gregorian::days(1 + i % 5)));
      activity.setBudgetedCost(currency_t{1'000'000 + 1000 * (i % 97)});
      activities.push_back(storepoint.createActivity(std::move(activity)));
    }
    const ActivityDataTag startTag{ActivityDataTarget::CurrentStart};
    const ActivityDataTag finishTag{ActivityDataTarget::CurrentFinish};
    const ActivityDataTag cost{ActivityDataTarget::BudgetedCost};
    graph.addElement(std::make_unique<TimescaledHistogramGraphElement>(
        "Cost", startTag, finishTag, cost, std::nullopt, Color{0.2f, 0.4f, 0.8f, 1.0f},
        std::vector<InheritedGraphElement>{}));
    graph.addElement(std::make_unique<TimescaledLineGraphElement>("Total cost", startTag, finishTag, cost,
                                                                  Color{0.8f, 0.2f, 0.2f, 1.0f}, true,
                                                                  std::vector<InheritedGraphElement>{}));
    for (const auto& element : graph.elements()) {
      const auto* timescaled = dynamic_cast<const TimescaledGraphElement*>(element.get());
      GanttGraphData entry{timescaled, {}};
      for (const BaseUnit unit : {BaseUnit::Days, BaseUnit::Weeks, BaseUnit::Months, BaseUnit::Years}) {
        entry.data.emplace_back(timescaled, activities, unit, nullptr, nullptr);
      }
      data.push_back(std::move(entry));
    }
  }

  static constexpr int activity_count = 100'000;
  Project project;
  Storepoint storepoint;
  GanttLayout layout;
  Graph graph;
  std::vector<GanttGraphData> data;
};

// One frame of the graph pane scrolled to the middle of the two years, with
// the mouse over it.
void BM_TimescaledGraphFrame(benchmark::State& state) {
  static CostGraph& model = *new CostGraph();
  RenderPack pack;
  pack.platform = std::make_unique<CairoPlatformSpecifics>();
  const double pixelsPerDay = static_cast<double>(state.range(0));
  const TimeScale scale{DateTime(boost::gregorian::date(2024, 1, 1)), pixelsPerDay};
  const Pane pane{"timescaled_graph", {0, 600, 1600, 250}, {365 * pixelsPerDay, 0}};
  pack.mouse.position = {800, 700};
  pack.mouse.hasPosition = true;
  for (auto _ : state) {
    pack.clear();
    timescaled_graph(&model.graph, model.data, model.project, model.layout, scale, pane, pack);
    pack.endRoot();
    benchmark::DoNotOptimize(pack.rootList().data());
  }
  state.counters["commands"] = static_cast<double>(pack.rootList().size());
}
BENCHMARK(BM_TimescaledGraphFrame)->Arg(2)->Arg(20)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tvx::render::cairo
