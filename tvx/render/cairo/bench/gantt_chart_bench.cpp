#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/date_period.hpp"
#include "tvx/core/layout/default_gantt_bars.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/render/cairo/draw/draw.hpp"
#include "tvx/render/cairo/platform/cairo_platform_specifics.hpp"
#include "tvx/render/gantt/gantt_diagram.hpp"
#include "tvx/render/gantt/gantt_grid.hpp"
#include "tvx/render/gantt/gantt_model.hpp"
#include "tvx/render/gantt/gantt_relationship_lines.hpp"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tvx::render::cairo {
namespace {

// A schedule of `count` activities under the default bars and columns,
// grouped two levels deep (20 groups of 25 subgroups) by description texts,
// with two and a half relationships per activity: to the next rows, one in
// fifty reaching up to 5,000 activities ahead.
struct RelatedSchedule {
  explicit RelatedSchedule(std::int64_t count) : layout(generate_uuid(), "Gantt") {
    storepoint = project.createStorepoint("Current", true);
    layout.setStorepoint(storepoint);
    layout.timescaling().setBars(default_gantt_bars(project));
    constexpr int groups = 20;
    constexpr int subgroups = 25;
    const GroupLevel level{ActivityDataTag{ActivityDataTarget::Description}, layout.row_font,
                           Color{0, 0, 0, 1}, Color{0.9f, 0.9f, 0.9f, 1}, 1};
    levels.assign(2, level);
    for (int g = 0; g < groups; ++g) {
      GroupNode& group = root.subgroups.emplace_back();
      group.key = ActivityData{fmt::format("Area {}", g)};
      group.level = level;
      for (int s = 0; s < subgroups; ++s) {
        GroupNode& sub = group.subgroups.emplace_back();
        sub.key = ActivityData{fmt::format("Phase {}", s)};
        sub.level = level;
      }
    }
    const DateTime start(boost::gregorian::date(2024, 1, 1));
    std::vector<Activity*> activities;
    activities.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) {
      Activity activity(fmt::format("A{}", i), storepoint);
      activity.setDescription(fmt::format("Activity {}", i));
      const DateTime first = start + boost::gregorian::days(i % 400);
      const DateTime next = first + boost::gregorian::days(1 + i % 9);
      activity.setCurrentDates(make_date_period(first, next));
      activity.setEarlyDates(make_date_period(first, next));
      Activity* created = storepoint->createActivity(std::move(activity));
      activities.push_back(created);
      // Consecutive activities share a subgroup, so most relationships
      // join nearby rows, as in a planned schedule.
      const std::int64_t slot = i * groups * subgroups / count;
      GroupNode& sub = root.subgroups[static_cast<std::size_t>(slot / subgroups)]
                           .subgroups[static_cast<std::size_t>(slot % subgroups)];
      sub.activities.push_back(GroupedActivity{created, DataContext{created, &project, storepoint, &layout}});
    }
    const auto relate = [&](std::int64_t from, std::int64_t to, bool driving) {
      if (to >= count) return;
      storepoint->createRelationship(Relationship(activities[static_cast<std::size_t>(from)],
                                                  activities[static_cast<std::size_t>(to)],
                                                  RelationshipType::FinishToStart, BaseSpan{0, BaseUnit::Days},
                                                  driving),
                                     false);
    };
    for (std::int64_t i = 0; i < count; ++i) {
      relate(i, i + 1, true);
      relate(i, i + 2, false);
      if (i % 2 == 0) relate(i, i % 100 == 0 ? i + 100 + (i * 7919) % 5000 : i + 5, false);
    }
    platform = std::make_unique<CairoPlatformSpecifics>();
    model.build(root, *platform, project, layout);
    lines.build(model, layout);
  }

  Project project;
  Storepoint* storepoint = nullptr;
  GanttLayout layout;
  GroupNode root;
  std::vector<GroupLevel> levels;
  std::unique_ptr<CairoPlatformSpecifics> platform;
  GanttModel model;
  GanttRelationshipLines lines;
};

constexpr int frame_width = 1600;
constexpr int frame_height = 1000;

// One frame of the whole chart, grid and diagram with relationship lines,
// scrolled to the middle of the rows with the mouse over the diagram:
// building the scene and drawing it with cairo. The cost must not depend on
// the activity count.
void BM_GanttChartFrame(benchmark::State& state) {
  RelatedSchedule schedule(state.range(0));
  const GanttModel& model = schedule.model;
  RenderPack pack;
  pack.platform = std::make_unique<CairoPlatformSpecifics>();
  const std::size_t middle = model.visibleRows[model.visibleRows.size() / 2];
  const double top = span_begin(model.rows[middle]);
  const Pane grid{"gantt_columns", {0, 40, 600, frame_height - 40}, {0, top}};
  const TimeScale scale{DateTime(boost::gregorian::date(2024, 1, 1)), 10};
  // The diagram shows the dates of the middle rows.
  const Pane diagram{"gantt_diagram", {600, 40, frame_width - 600, frame_height - 40}, {10.0 * 150, top}};
  pack.mouse.position = {1000, 500};
  pack.mouse.hasPosition = true;
  const std::function<bool(const Activity&)> isSelected = [](const Activity&) { return false; };
  const std::function<bool(const ColumnDataTag&)> isFocusedColumn = [](const ColumnDataTag&) { return false; };
  const std::optional<std::string> editorText;
  const SurfaceHandle surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, frame_width, frame_height));
  UIActions actions;
  std::size_t commands = 0;
  for (auto _ : state) {
    pack.clear();
    gantt_columns(actions, model, schedule.levels, schedule.layout.columns(), schedule.project, schedule.layout,
                  isSelected, nullptr, isFocusedColumn, editorText, grid, pack);
    UIActions diagramActions = gantt_diagram(model, schedule.lines, schedule.levels, schedule.project,
                                             schedule.layout, isSelected, scale, diagram, pack);
    pack.endRoot();
    const ContextHandle clear(cairo_create(surface.get()));
    cairo_set_source_rgb(clear.get(), 1, 1, 1);
    cairo_paint(clear.get());
    benchmark::DoNotOptimize(draw(surface.get(), pack.rootList(), 1.0, 1.0, 1, nullptr));
    benchmark::DoNotOptimize(diagramActions.data());
    commands = pack.rootList().size();
  }
  state.counters["commands"] = static_cast<double>(commands);
}
BENCHMARK(BM_GanttChartFrame)->Arg(1'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tvx::render::cairo
