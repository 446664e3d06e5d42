// A whole Gantt chart of a sample schedule drawn with cairo: the file is
// imported and scheduled, shown in a new Gantt layout (default bars,
// columns and timescale, no code shown as bands, rows in ID order) and
// compared with a golden picture.
// The folder sorts after the platform tests, which count the process-wide
// text caches from empty: the chart fills them.

#include "testing/sample_schedule.hpp"
#include "testing/surface_testing.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/layout/default_gantt_bars.hpp"
#include "tvx/core/layout/gantt_rows.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/grouping.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/render/cairo/draw/draw.hpp"
#include "tvx/render/cairo/platform/cairo_platform_specifics.hpp"
#include "tvx/render/gantt/gantt_diagram.hpp"
#include "tvx/render/gantt/gantt_grid.hpp"
#include "tvx/render/gantt/gantt_model.hpp"
#include "tvx/render/gantt/gantt_relationship_lines.hpp"
#include "tvx/render/timescale/timescale.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace tvx::render::cairo {
namespace {

using testing::golden_tolerance;
// The golden picture has this size, and the panes below are cut from it, so a change here needs a
// new golden picture.
constexpr int gantt_width = 1000;
constexpr int gantt_height = 400;

TEST(GanttChartPicture, AScheduledSampleFileDrawsItsGridTimescaleAndDiagram) {
  // A missing sample skips the test, while one that is found but yields no project fails it.
  const std::optional<std::filesystem::path> path = testing::sample_file("xer/percent-complete-8.4.xer");
  if (!path) GTEST_SKIP() << "sample file percent-complete-8.4.xer not found";
  const std::unique_ptr<Project> project = testing::scheduled_sample(*path);
  ASSERT_TRUE(project);
  Storepoint& storepoint = *project->storepoints().front();

  GanttLayout layout(generate_uuid(), "Gantt");
  layout.setStorepoint(&storepoint);
  layout.timescaling().setBars(default_gantt_bars(*project));
  // The grid and the diagram both get these levels, so the two sides treat the group bands alike.
  const std::vector<GroupLevel> levels = group_levels(layout.codeOptions());
  const GroupNode root = gantt_group_tree(testing::all_activities(storepoint), layout, storepoint, project.get());

  RenderPack pack;
  // Set before the model is built, because the model is given the pack's own platform.
  pack.platform = std::make_unique<CairoPlatformSpecifics>();
  GanttModel model;
  model.build(root, *pack.platform, *project, layout);
  GanttRelationshipLines lines;
  // The lines are worked out from the finished model, so this has to follow model.build.
  lines.build(model, layout);
  ASSERT_FALSE(model.rows.empty());

  // Starts a week before the data date at 5 pixels a day: the data date falls 35 pixels into the
  // diagram, whose 600 pixels show 120 days.
  const TimeScale scale{storepoint.getDataDate() - boost::gregorian::days(7), 5};
  // Grid and diagram share their top and height, so rows line up across them; strip and diagram
  // share their left edge, width and scale, so dates line up. No pane covers the 400 by 40 corner
  // above the grid.
  const Pane grid{"gantt_columns", {0, 40, 400, gantt_height - 40}, {0, 0}};
  const Pane strip{"timescale", {400, 0, gantt_width - 400, 40}, {0, 0}};
  const Pane diagram{"gantt_diagram", {400, 40, gantt_width - 400, gantt_height - 40}, {0, 0}};
  // Nothing is selected, focused or being edited, so the picture depends on the schedule and the
  // layout and not on a user's state.
  const std::function<bool(const Activity&)> isSelected = [](const Activity&) { return false; };
  const std::function<bool(const ColumnDataTag&)> isFocusedColumn = [](const ColumnDataTag&) { return false; };
  const std::optional<std::string> editorText;
  UIActions actions;
  double stretchAnchor = 0.0;
  // The three panes record into one pack between clear and endRoot; nothing reaches the surface
  // until draw replays the root list.
  pack.clear();
  gantt_columns(actions, model, levels, layout.columns(), *project, layout, isSelected, nullptr, isFocusedColumn,
                editorText, grid, pack);
  timescale(layout.timescaling().tiers(), scale, layout, stretchAnchor, strip, actions, pack);
  gantt_diagram(model, lines, levels, *project, layout, isSelected, scale, diagram, pack);
  pack.endRoot();

  const SurfaceHandle surface = testing::make_white_surface(gantt_width, gantt_height);
  // Both scales are 1, so one layout unit is one pixel, and no image cache is passed.
  draw(surface.get(), pack.rootList(), 1.0, 1.0, 1, nullptr);
  EXPECT_EQ(testing::compare_with_golden(surface.get(), "gantt_chart_sample", golden_tolerance), "");
}

} // namespace
} // namespace tvx::render::cairo
