// Scenes read the document, they do not write it: every scene of a sample
// schedule (Gantt model, grid and diagram, relationship lines, graph,
// timescale, network model, diagram and line numbers) is built and drawn,
// and the project's revision stays as it was. The one write is the network
// model handing out lines to activities new to its layout.

#include "testing/sample_schedule.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/layout/default_gantt_bars.hpp"
#include "tvx/core/layout/default_network_bars.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/gantt_rows.hpp"
#include "tvx/core/layout/graph.hpp"
#include "tvx/core/layout/grouping.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/render/cairo/platform/cairo_platform_specifics.hpp"
#include "tvx/render/gantt/gantt_diagram.hpp"
#include "tvx/render/gantt/gantt_grid.hpp"
#include "tvx/render/gantt/gantt_model.hpp"
#include "tvx/render/gantt/gantt_relationship_lines.hpp"
#include "tvx/render/graph/timescaled_graph.hpp"
#include "tvx/render/network/network_diagram.hpp"
#include "tvx/render/network/network_model.hpp"
#include "tvx/render/timescale/timescale.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace tvx::render::cairo {
namespace {

// The sample with a Gantt layout showing a cost graph and a network layout
// without lines, both held by the project.
struct SceneRevisionModel {
  explicit SceneRevisionModel(std::unique_ptr<Project> sample) : project(std::move(sample)) {
    storepoint = project->storepoints().front().get();
    auto graph = testing::labour_cost_graph();
    this->graph = graph.get();
    project->addGraph(std::move(graph));

    auto gantt_layout = std::make_unique<GanttLayout>(generate_uuid(), "Scene Gantt");
    gantt_layout->setStorepoint(storepoint);
    gantt_layout->timescaling().setBars(default_gantt_bars(*project));
    gantt_layout->timescaling().setGraphs({this->graph});
    gantt = static_cast<GanttLayout*>(project->addLayout(std::move(gantt_layout)));

    auto network_layout = std::make_unique<NetworkLayout>(generate_uuid(), "Scene Network");
    network_layout->setStorepoint(storepoint);
    network_layout->timescaling().setBars(default_network_bars(*project));
    network = static_cast<NetworkLayout*>(project->addLayout(std::move(network_layout)));
    activities = testing::all_activities(*storepoint);
    if (!gantt || !network) {
      ADD_FAILURE() << "the sample already holds a layout of that name";
    }
  }

  std::unique_ptr<Project> project;
  Storepoint* storepoint = nullptr;
  Graph* graph = nullptr;
  GanttLayout* gantt = nullptr;
  NetworkLayout* network = nullptr;
  std::vector<const Activity*> activities;
};

// Builds and draws every scene of the Gantt chart. The group tree takes
// what it reads as the layout manager holds it; the scenes take it const.
void draw_gantt_scenes(Project& project, GanttLayout& layout, Storepoint& storepoint, const Graph& graph,
                       const std::vector<const Activity*>& activities) {
  const std::vector<GroupLevel> levels = group_levels(layout.codeOptions());
  const GroupNode root = gantt_group_tree(activities, layout, storepoint, &project);
  RenderPack pack;
  pack.platform = std::make_unique<CairoPlatformSpecifics>();
  const Project& reader = project;
  GanttModel model;
  model.build(root, *pack.platform, reader, layout);
  GanttRelationshipLines lines;
  lines.build(model, layout);
  ASSERT_FALSE(model.rows.empty());

  const TimeScale scale{storepoint.getDataDate() - boost::gregorian::days(7), 5};
  const Pane grid{"gantt_columns", {0, 40, 400, 360}, {0, 0}};
  const Pane strip{"timescale", {400, 0, 600, 40}, {0, 0}};
  const Pane diagram{"gantt_diagram", {400, 40, 600, 360}, {0, 0}};
  const Pane graph_pane{"timescaled_graph", {400, 400, 600, 200}, {0, 0}};
  const std::function<bool(const Activity&)> isSelected = [](const Activity&) { return true; };
  const std::function<bool(const ColumnDataTag&)> isFocusedColumn = [](const ColumnDataTag&) { return false; };
  const std::optional<std::string> editorText;
  UIActions actions;
  double stretchAnchor = 0.0;
  pack.clear();
  gantt_columns(actions, model, levels, layout.columns(), reader, layout, isSelected, nullptr, isFocusedColumn,
                editorText, grid, pack);
  timescale(layout.timescaling().tiers(), scale, layout, stretchAnchor, strip, actions, pack);
  gantt_diagram(model, lines, levels, reader, layout, isSelected, scale, diagram, pack);
  timescaled_graph(&graph, model.graphData, reader, layout, model.calendarSet, scale, graph_pane, pack);
  pack.endRoot();
}

// Builds and draws every scene of the network diagram; whether the build
// handed out lines.
bool draw_network_scenes(Project& project, NetworkLayout& layout, Storepoint& storepoint,
                         const std::vector<const Activity*>& activities) {
  const std::vector<GroupLevel> levels;
  const GroupNode root = build_group_tree(activities, levels, &project, &layout, &storepoint);
  RenderPack pack;
  pack.platform = std::make_unique<CairoPlatformSpecifics>();
  const Project& reader = project;
  NetworkModel model;
  NetworkModel::build(model, root, pack.platform.get(), reader, layout);
  EXPECT_EQ(model.nodesByActivity.size(), activities.size());

  const TimeScale scale{model.root.earliest - boost::gregorian::days(7), 2};
  const Pane lines{"network_lines", {0, 40, 24, 360}, {0, 0}};
  const Pane strip{"timescale", {24, 0, 976, 40}, {0, 0}};
  const Pane diagram{"network_diagram", {24, 40, 976, 360}, {0, 0}};
  const std::function<bool(const Activity&)> isSelected = [](const Activity&) { return true; };
  UIActions actions;
  double stretchAnchor = 0.0;
  pack.clear();
  timescale(layout.timescaling().tiers(), scale, layout, stretchAnchor, strip, actions, pack);
  model.drawNetworkLines(lines, pack);
  network_diagram(actions, model, levels, reader, layout, isSelected, scale, diagram, pack);
  pack.endRoot();
  return model.linesAssigned;
}

std::unique_ptr<Project> cost_loaded_sample() {
  const std::optional<std::filesystem::path> path = testing::sample_file("xer/sp10-cost-loaded.xer");
  return path ? testing::scheduled_sample(*path) : nullptr;
}

TEST(SceneRevision, EveryGanttSceneLeavesTheRevision) {
  std::unique_ptr<Project> sample = cost_loaded_sample();
  if (!sample) GTEST_SKIP() << "sample file sp10-cost-loaded.xer not found";
  SceneRevisionModel model(std::move(sample));
  ASSERT_TRUE(model.gantt && model.network);
  const std::uint64_t before = model.project->revisionHash();
  for (int pass = 0; pass < 2; ++pass) {
    draw_gantt_scenes(*model.project, *model.gantt, *model.storepoint, *model.graph, model.activities);
    EXPECT_EQ(model.project->revisionHash(), before) << "pass " << pass;
  }
}

TEST(SceneRevision, TheNetworkModelWritesOnlyTheLinesItHandsOut) {
  std::unique_ptr<Project> sample = cost_loaded_sample();
  if (!sample) GTEST_SKIP() << "sample file sp10-cost-loaded.xer not found";
  SceneRevisionModel model(std::move(sample));
  ASSERT_TRUE(model.gantt && model.network);
  const std::int32_t layout_revision = model.network->revision();
  const std::uint64_t before = model.project->revisionHash();

  // The first build numbers every activity: a change of the layout (the
  // lines are saved with it), though no revision of its own.
  EXPECT_TRUE(draw_network_scenes(*model.project, *model.network, *model.storepoint, model.activities));
  const std::uint64_t numbered = model.project->revisionHash();
  EXPECT_NE(numbered, before);
  EXPECT_EQ(model.network->revision(), layout_revision);
  EXPECT_EQ(model.network->activityLines().size(), model.activities.size());

  // Every line is stored now: building and drawing again writes nothing.
  EXPECT_FALSE(draw_network_scenes(*model.project, *model.network, *model.storepoint, model.activities));
  EXPECT_EQ(model.project->revisionHash(), numbered);
}

TEST(SceneRevision, HandingOutTheLinesIsTheNetworkModelsOnlyChange) {
  std::unique_ptr<Project> sample = cost_loaded_sample();
  if (!sample) GTEST_SKIP() << "sample file sp10-cost-loaded.xer not found";
  SceneRevisionModel model(std::move(sample));
  ASSERT_TRUE(model.gantt && model.network);
  // The same lines, in the order the build would meet the activities.
  const NetworkLayout::LineMap lines = model.network->handOutActivityLines(model.activities);
  const std::uint64_t numbered = model.project->revisionHash();
  EXPECT_FALSE(draw_network_scenes(*model.project, *model.network, *model.storepoint, model.activities));
  EXPECT_EQ(model.project->revisionHash(), numbered);
  EXPECT_EQ(model.network->activityLines().size(), lines.size());
  draw_gantt_scenes(*model.project, *model.gantt, *model.storepoint, *model.graph, model.activities);
  EXPECT_EQ(model.project->revisionHash(), numbered);
}

} // namespace
} // namespace tvx::render::cairo
