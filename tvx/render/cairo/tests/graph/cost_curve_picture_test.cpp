// The timescaled graph of a real schedule as the Gantt chart's graph pane
// shows it: the cost-loaded sample file imported and scheduled, its labour
// cost per month as bars and as a running total (an S-curve) over the
// shaded non-working days, with both value axes, the month axis and the
// legend, drawn by the cairo back end and compared with a golden picture.

#include "testing/sample_schedule.hpp"
#include "testing/surface_testing.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/graph.hpp"
#include "tvx/core/layout/graph_element.hpp"
#include "tvx/core/layout/grouping.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/render/cairo/draw/draw.hpp"
#include "tvx/render/cairo/platform/cairo_platform_specifics.hpp"
#include "tvx/render/gantt/gantt_model.hpp"
#include "tvx/render/graph/timescaled_graph.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace tvx::render::cairo {
namespace {

using testing::compare_with_golden;
using testing::make_white_surface;

constexpr int picture_width = 900;
constexpr int picture_height = 320;
// Text edges may differ by a few levels between FreeType releases.
using testing::golden_tolerance;

TEST(CostCurvePicture, LabourCostOfTheCostLoadedSample) {
  const std::optional<std::filesystem::path> sample = testing::sample_file("xer/sp10-cost-loaded.xer");
  if (!sample) GTEST_SKIP() << "sample file sp10-cost-loaded.xer not found";
  const std::unique_ptr<Project> project = testing::scheduled_sample(*sample);
  ASSERT_TRUE(project);
  ASSERT_EQ(project->storepoints().size(), 1u);
  Storepoint& storepoint = *project->storepoints().front();

  // The graph a planner makes for it: labour cost per period, and its
  // running total, from each activity's current start to its finish.
  auto graph = testing::labour_cost_graph();
  Graph* shown = graph.get();
  project->addGraph(std::move(graph));
  GanttLayout layout(generate_uuid(), "Costs");
  layout.setStorepoint(&storepoint);
  layout.timescaling().setGraphs({shown});

  // The model of the chart, as the window builds it.
  std::vector<Activity*> all;
  storepoint.getActivities(all);
  const std::vector<const Activity*> activities(all.begin(), all.end());
  const GroupNode root = build_group_tree(activities, {}, project.get(), &layout, &storepoint);
  CairoPlatformSpecifics platform;
  GanttModel model;
  model.build(root, platform, *project, layout);
  ASSERT_EQ(model.graphData.size(), 2u);
  ASSERT_FALSE(model.graphData.front().data.front().periods().empty());

  // The whole cost from the month before it starts to the month after it
  // ends, across the picture; the weekends are too narrow to shade.
  const TimescaledGraphElementData& months = model.graphData.front().data[2];
  ASSERT_EQ(months.unit(), BaseUnit::Months);
  const DateTime origin(months.firstPeriodStart().date() - boost::gregorian::months(1));
  const DateTime end(months.firstPeriodStart().date() +
                     boost::gregorian::months(static_cast<int>(months.periods().size()) + 1));
  const TimeScale scale{origin, picture_width / static_cast<double>((end - origin).hours() / 24)};
  const Pane pane{"timescaled_graph", {0, 0, picture_width, picture_height}, {0, 0}};
  RenderPack pack;
  pack.platform = std::make_unique<CairoPlatformSpecifics>();
  pack.clear();
  timescaled_graph(shown, model.graphData, *project, layout, model.calendarSet, scale, pane, pack);
  pack.endRoot();

  const SurfaceHandle surface = make_white_surface(picture_width, picture_height);
  draw(surface.get(), pack, 1.0, 1.0, static_cast<int>(TextMode::cached), nullptr);
  EXPECT_EQ(compare_with_golden(surface.get(), "labour_cost_curve", golden_tolerance), "");
}

} // namespace
} // namespace tvx::render::cairo
