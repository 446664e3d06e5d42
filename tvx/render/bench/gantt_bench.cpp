#include "tvx/render/gantt/gantt_grid.hpp"
#include "tvx/render/gantt/gantt_model.hpp"
#include "tvx/render/platform/platform_specifics.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/date_period.hpp"
#include "tvx/core/layout/default_gantt_bars.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tvx::render {
namespace {

// Fixed metrics: the model only asks for heading font heights.
class FixedMetrics final : public PlatformSpecifics {
public:
  FontExtents fontExtents(const NativeFont&) override { return {10, 3, 13, 6, 13}; }
  TextExtents textExtents(std::string_view text, const NativeFont&) override {
    const double width = 6.0 * static_cast<double>(text.size());
    return {0, -10, width, 13, width, 0};
  }
  NativeFont toNativeFont(const Font& font) override { return NativeFont{1, font.points() / 72.0 * 96.0}; }
};

// A schedule of `count` activities under the default bars and columns,
// grouped two levels deep (20 groups of 25 subgroups) by description texts.
struct GroupedSchedule {
  explicit GroupedSchedule(int count) : layout(generate_uuid(), "Gantt") {
    storepoint = project.createStorepoint("Current", true);
    layout.setStorepoint(storepoint);
    layout.timescaling().setBars(default_gantt_bars(project));
    constexpr int groups = 20;
    constexpr int subgroups = 25;
    const GroupLevel level{ActivityDataTag{ActivityDataTarget::Description}, layout.row_font,
                           Color{0, 0, 0, 1}, Color{0.9f, 0.9f, 0.9f, 1}, 1};
    for (int g = 0; g < groups; ++g) {
      GroupNode& group = root.subgroups.emplace_back();
      group.key = ActivityData{"Area " + std::to_string(g)};
      group.level = level;
      for (int s = 0; s < subgroups; ++s) {
        GroupNode& sub = group.subgroups.emplace_back();
        sub.key = ActivityData{"Phase " + std::to_string(s)};
        sub.level = level;
      }
    }
    const boost::posix_time::ptime start(boost::gregorian::date(2024, 1, 1));
    for (int i = 0; i < count; ++i) {
      Activity activity("A" + std::to_string(i), storepoint);
      activity.setDescription("Activity " + std::to_string(i));
      const auto first = start + boost::gregorian::days(i % 400);
      activity.setCurrentDates(make_date_period(first, first + boost::gregorian::days(1 + i % 9)));
      const Activity* created = storepoint->createActivity(std::move(activity));
      GroupNode& sub = root.subgroups[static_cast<std::size_t>(i % groups)]
                           .subgroups[static_cast<std::size_t>((i / groups) % subgroups)];
      sub.activities.push_back(GroupedActivity{created, DataContext{created, &project, storepoint, &layout}});
    }
  }

  Project project;
  Storepoint* storepoint = nullptr;
  GanttLayout layout;
  GroupNode root;
  FixedMetrics platform;
};

// Argument 1: 1 with the default bars and columns (the evaluation of bar
// filters, bar expressions and cells dominates), 0 without either (the
// model's own walk, layout and bookkeeping).
void BM_GanttModelBuild(benchmark::State& state) {
  GroupedSchedule schedule(static_cast<int>(state.range(0)));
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
  GroupedSchedule schedule(static_cast<int>(state.range(0)));
  GanttModel model;
  model.build(schedule.root, schedule.platform, schedule.project, schedule.layout);
  RenderPack pack;
  pack.platform = std::make_unique<FixedMetrics>();
  const std::size_t middle = model.visibleRows[model.visibleRows.size() / 2];
  const Pane pane{"gantt_columns", {0, 0, 600, 800}, {0, span_begin(model.rows[middle])}};
  pack.mouse.position = {100, 400};
  pack.mouse.hasPosition = true;
  const std::vector<GroupLevel> levels(2, schedule.root.subgroups.front().level.value());
  const std::function<bool(const Activity&)> isSelected = [](const Activity&) { return false; };
  const std::function<bool(const ColumnDataTag&)> isFocusedColumn = [](const ColumnDataTag&) { return false; };
  const std::optional<std::string> editorText;
  UIActions actions;
  for (auto _ : state) {
    pack.clear();
    gantt_columns(actions, model, levels, schedule.layout.columns(), schedule.project, schedule.layout, isSelected,
                  nullptr, isFocusedColumn, editorText, pane, pack);
    pack.endRoot();
    benchmark::DoNotOptimize(pack.rootList().data());
  }
}
BENCHMARK(BM_GanttGridFrame)->Arg(1'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tvx::render
