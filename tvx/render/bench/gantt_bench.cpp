#include "bench_text_metrics.hpp"
#include "gantt_bench_schedule.hpp"

#include "tvx/render/gantt/gantt_diagram.hpp"
#include "tvx/render/gantt/gantt_grid.hpp"
#include "tvx/render/gantt/gantt_model.hpp"
#include "tvx/render/gantt/gantt_relationship_lines.hpp"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tvx::render {
namespace {

// The shared schedule, its activities spread round the subgroups, with the
// fixed metrics.
struct GroupedSchedule : bench::GanttBenchSchedule {
  explicit GroupedSchedule(std::int64_t count) : GanttBenchSchedule(count, bench::GanttBenchSpread::RoundRobin, false) {}

  bench::FixedTextMetrics platform;
};

// Argument 1: 1 with the default bars and columns (the evaluation of bar
// filters, bar expressions and cells dominates), 0 without either (the
// model's own walk, layout and bookkeeping).
void BM_GanttModelBuild(benchmark::State& state) {
  GroupedSchedule schedule(state.range(0));
  if (state.range(1) == 0) {
    schedule.layout.timescaling().setBars({});
    GanttColumns none;
    none.setColumns({});
    schedule.layout.setColumns(none);
  }
  GanttModel model;
  for (auto _ : state) {
    model.clear();
    model.build(schedule.root, schedule.platform, schedule.project, schedule.layout);
    benchmark::DoNotOptimize(model.rows.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GanttModelBuild)
    ->Args({10'000, 1})
    ->Args({100'000, 1})
    ->Args({100'000, 0})
    ->Unit(benchmark::kMillisecond);

// One frame of the grid scrolled to the middle of the rows, nothing
// selected, the mouse over a cell: the cost must not depend on the count.
void BM_GanttGridFrame(benchmark::State& state) {
  GroupedSchedule schedule(state.range(0));
  GanttModel model;
  model.build(schedule.root, schedule.platform, schedule.project, schedule.layout);
  RenderPack pack;
  pack.platform = std::make_unique<bench::FixedTextMetrics>();
  const std::size_t middle = model.visibleRows[model.visibleRows.size() / 2];
  const Pane pane{"gantt_columns", {0, 0, 600, 800}, {0, span_begin(model.rows[middle])}};
  pack.mouse.position = {100, 400};
  pack.mouse.hasPosition = true;
  const std::function<bool(const Activity&)> isSelected = [](const Activity&) { return false; };
  const std::function<bool(const ColumnDataTag&)> isFocusedColumn = [](const ColumnDataTag&) { return false; };
  const std::optional<std::string> editorText;
  UIActions actions;
  for (auto _ : state) {
    pack.clear();
    gantt_columns(actions, model, schedule.levels, schedule.layout.columns(), schedule.project, schedule.layout, isSelected,
                  nullptr, isFocusedColumn, editorText, pane, pack);
    pack.endRoot();
    benchmark::DoNotOptimize(pack.rootList().data());
  }
}
BENCHMARK(BM_GanttGridFrame)->Arg(1'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

// One frame of the diagram of an ungrouped schedule, so that selected rows
// run on without a heading between them. Argument 1: where the view is (0
// the first rows, 1 the middle); argument 2: 1 with every activity selected
// (its highlight merges into one band through the whole chart), 0 with none.
// The cost must not grow with the rows beyond the view.
void BM_GanttDiagramFrame(benchmark::State& state) {
  GroupedSchedule schedule(state.range(0));
  GroupNode flat;
  for (GroupNode& group : schedule.root.subgroups) {
    for (GroupNode& sub : group.subgroups) {
      flat.activities.insert(flat.activities.end(), sub.activities.begin(), sub.activities.end());
    }
  }
  GanttModel model;
  model.build(flat, schedule.platform, schedule.project, schedule.layout);
  GanttRelationshipLines lines;
  RenderPack pack;
  pack.platform = std::make_unique<bench::FixedTextMetrics>();
  const std::size_t line = state.range(1) == 0 ? 0 : model.visibleRows.size() / 2;
  const double top = span_begin(model.rows[model.visibleRows[line]]);
  const TimeScale scale{DateTime(boost::gregorian::date(2024, 1, 1)), 10};
  const Pane pane{"gantt_diagram", {600, 40, 1320, 1040}, {10.0 * 150, top}};
  const bool all = state.range(2) != 0;
  const std::function<bool(const Activity&)> isSelected = [all](const Activity&) { return all; };
  std::size_t rects = 0;
  for (auto _ : state) {
    pack.clear();
    UIActions actions = gantt_diagram(model, lines, {}, schedule.project, schedule.layout, isSelected, scale, pane, pack);
    pack.endRoot();
    benchmark::DoNotOptimize(actions.data());
    rects = pack.rootList().size();
  }
  state.counters["commands"] = static_cast<double>(rects);
}
BENCHMARK(BM_GanttDiagramFrame)
    ->Args({100'000, 0, 0})
    ->Args({100'000, 0, 1})
    ->Args({100'000, 1, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tvx::render
