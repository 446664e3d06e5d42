#include "tvx/render/network/network_diagram.hpp"

#include "network/network_model_fixture.hpp"
#include "scene_testing/describe_actions.hpp"
#include "scene_testing/display_list_dump.hpp"
#include "scene_testing/fake_platform_specifics.hpp"
#include "scene_testing/frame_driver.hpp"
#include "scene_testing/text_runs.hpp"

#include "tvx/render/diagram/box_selection_drag.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace tvx::render::testing {
namespace {

using Texts = std::vector<std::string>;


// The diagram pane at (40, 20), 400 by 200, over 10 pixels a day from
// 1 March 2024; no sightlines.
class NetworkDiagramTest : public NetworkModelFixture {
protected:
  NetworkDiagramTest() { layout.timescaling().setSightlines({}); }

  void rebuild() {
    model = NetworkModel{};
    NetworkModel::build(model, root, &platform, project, layout);
  }

  UIActions frame(const FrameInput& input) {
    return driver.frame(input, [&](RenderPack& pack, UIActions& actions) {
      network_diagram(actions, model, levels, project, layout, isSelected, scale, pane, pack);
    });
  }

  std::string dump() const { return dump_display_list(driver.commands()); }

  const DrawShape* highlight() const {
    for (const DrawCommand& command : driver.commands()) {
      if (const auto* shape = std::get_if<DrawShape>(&command)) return shape;
    }
    return nullptr;
  }

  // A group "Build" with two activities on lines 2 and 3 (the label strip
  // above line 2), and an activity on line 1 outside any group.
  void grouped() {
    GroupNode build;
    build.key = ActivityData{std::string("Build")};
    build.level = level;
    build.assigned = 1;
    build.context = DataContext{nullptr, &project, storepoint, &layout, nullptr};
    activities.push_back(add(build, "B1", 3, 6, 2));
    activities.push_back(add(build, "B2", 5, 9, 3));
    activities.push_back(add(root, "R1", 2, 4, 1));
    root.subgroups.push_back(std::move(build));
    levels = {level};
    rebuild();
  }

  const GroupLevel level{ActivityDataTag{ActivityDataTarget::Description},
                         Font{"Segoe UI", 9, FontFamily::Swiss, FontWeight::Bold, FontStyle::Normal, false},
                         Color{0, 0, 0, 1}, Color{0.2f, 0.4f, 0.8f, 1}, 1};
  std::vector<const Activity*> activities;
  FakePlatformSpecifics platform;
  NetworkModel model;
  std::vector<GroupLevel> levels;
  std::set<const Activity*> selected;
  std::function<bool(const Activity&)> isSelected = [this](const Activity& a) { return selected.count(&a) > 0; };
  const TimeScale scale{march(1), 10};
  Pane pane{"network_diagram", {40, 20, 400, 200}, {0, 0}};
  FrameDriver driver;
};

TEST_F(NetworkDiagramTest, AModelWithoutNodesDrawsTheFrameOnly) {
  rebuild();
  EXPECT_EQ(describe_diagram_actions(frame({{100, 100}})), Texts{});
  EXPECT_EQ(driver.hot(), empty_diagram_area_id);
  EXPECT_EQ(dump(), R"(BeginGroup "root"
BeginSection "network diagram"
BeginSection "nonworking days"
BeginClip (40, 20, 400, 200) "common_nonworking_days_clipping"
BeginTranslate (40, 20) "common_nonworking_days_translation"
Path [] pen(rgba(0.902, 0.902, 0.902, 1), 1, style 0, aa 0) solid(rgba(0.973, 0.973, 0.973, 1))
EndTranslate "common_nonworking_days_translation"
EndClip "common_nonworking_days_clipping"
EndSection "nonworking days"
BeginClip (40, 20, 400, 200) "network_diagram_clipping"
BeginTranslate (40, 20) "network_diagram_translation"
BeginGroup "translated network diagram"
Shape [] r 2 pen(rgba(0, 0.47, 0.84, 1), 1, style 0, aa 0) solid(rgba(0, 0.47, 0.84, 0.2))
EndGroup "translated network diagram"
EndTranslate "network_diagram_translation"
EndClip "network_diagram_clipping"
EndSection "network diagram"
EndGroup "root"
)");
}

TEST_F(NetworkDiagramTest, GroupsDrawTheirBandLabelAndNodes) {
  layout.network_outlines_visible = true;
  layout.network_backgrounds_visible = true;
  grouped();
  frame({{0, 0}, false});
  // The band reaches 4 pixels beyond the group's dates and a label's
  // height above its first line; the label is drawn over the band, the
  // nodes after it.
  const std::string frame = dump();
  const std::string band =
      "Rectangle (16, 27, 78, 93) pen(rgba(0.2, 0.4, 0.8, 1), 1, style 0, aa 0) solid(rgba(0.84, 0.88, 0.96, 1))\n"
      "TextBox (18, 27, 74, 13) v1 h0 \"Build\" font(f3b51b2ddbb4495c, 12) rgba(0.2, 0.4, 0.8, 1) outline no pen "
      "clip true\n"
      "Rectangle (20, 50, 40, 20) pen(rgba(0.8, 0.8, 0.8, 1), 1, style 0, aa 0) solid(rgba(1, 1, 1, 1))\n"
      "Rectangle (40, 90, 50, 20) pen(rgba(0.8, 0.8, 0.8, 1), 1, style 0, aa 0) solid(rgba(1, 1, 1, 1))\n"
      "Rectangle (10, 10, 30, 20) pen(rgba(0.8, 0.8, 0.8, 1), 1, style 0, aa 0) solid(rgba(1, 1, 1, 1))\n";
  EXPECT_NE(frame.find(band), std::string::npos) << frame;
}

TEST_F(NetworkDiagramTest, WithoutOutlinesAndBackgroundsNoBandIsPushed) {
  grouped();
  frame({{0, 0}, false});
  EXPECT_EQ(dump().find("Rectangle (16, 27"), std::string::npos) << dump();
  EXPECT_NE(dump().find("TextBox (18, 27, 74, 13)"), std::string::npos) << dump();
}

TEST_F(NetworkDiagramTest, APressOnAGroupLabelSelectsTheGroupAndStartsALineDrag) {
  grouped();
  const NetworkGroup& build = model.root.children.at(0);
  const double labelY = model.lineTop(build.firstLine) - build.labelHeight * 0.5;
  const point_di onLabel{pane.rect.x + scale.toX(march(4)), pane.rect.y + labelY};
  EXPECT_EQ(describe_diagram_actions(frame({onLabel, true, true})), (Texts{"Clear", "Select B1", "Select B2"}));
  ASSERT_TRUE(driver.pack().active.payload);
  const auto* drag = std::get_if<NetworkLineDrag>(&*driver.pack().active.payload);
  ASSERT_NE(drag, nullptr);
  EXPECT_TRUE(drag->replacing);
  EXPECT_EQ(drag->activities.size(), 2u);
  EXPECT_EQ(driver.pack().active.capture, std::optional<std::string_view>("network_diagram"));
  // With a modifier the selection is extended, not replaced.
  driver.frame({onLabel}, [](RenderPack&, UIActions&) {});
  EXPECT_EQ(describe_diagram_actions(frame({onLabel, true, true, false, false, false, true})), (Texts{"Select B1", "Select B2"}));
}

// Labels that are not clipped to their bars run beside them; next to
// another node on the line they stop short of its labels: cut with "…"
// where the room between the nodes ends, never drawn over each other.
TEST_F(NetworkDiagramTest, LabelsOfNeighbouringNodesDoNotOverprint) {
  struct Case {
    const char* name;
    BarLabelPosition position;
    int nextDay; // the one day of the second node
    bool firstCut;
    bool nextCut;
  };
  // At 10 pixels a day the first node runs from 10 to 60; each description
  // is 96 pixels wide.
  const Case cases[] = {
      {"right of the bars: the first runs up to the next node", BarLabelPosition::MiddleRight, 14, true, false},
      {"centred on the bars: they share the gap", BarLabelPosition::TopBarCenter, 9, true, true},
  };
  int made = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bar bar = current_bar("Remaining", 1, 20);
    BarLabel label(activity_expression("[Description]"));
    label.position = c.position;
    bar.labels.push_back(std::move(label));
    layout.timescaling().setBars({bar});
    root = GroupNode();
    const std::string first = "F" + std::to_string(++made);
    const std::string next = "N" + std::to_string(made);
    add(root, first, 2, 6, 1);
    add(root, next, c.nextDay, c.nextDay, 1);
    storepoint->getActivityById(first)->setDescription("Excavation-North");
    storepoint->getActivityById(next)->setDescription("Foundations-East");
    rebuild();
    frame({{0, 0}, false});

    const std::vector<TextRun> runs = text_runs(driver.commands());
    ASSERT_EQ(runs.size(), 2u) << dump();
    EXPECT_FALSE(overprint(runs[0], runs[1])) << dump();
    const auto cut = [](const TextRun& run) { return run.text.ends_with("\xE2\x80\xA6"); };
    EXPECT_EQ(cut(runs[0]), c.firstCut) << runs[0].text;
    EXPECT_EQ(cut(runs[1]), c.nextCut) << runs[1].text;
  }
}

// A view 100 pixels wide over days 11 to 20 of line 1, which holds a node
// to its left (days 2 to 3), one in it (days 14 to 15) and one to its right
// (days 28 to 30). Nodes out of view are passed over, but never one whose
// label reaches into the view or a selected one, whose highlight leaves a
// sliver at the view's edge.
TEST_F(NetworkDiagramTest, NodesOutOfViewAreDrawnOnlyWhenSomethingOfThemShows) {
  struct Case {
    const char* name;
    std::optional<BarLabelPosition> position;
    bool leftSelected;
    Texts texts;           // the descriptions drawn, left to right
    std::size_t highlights; // rectangles of the selection highlight
  };
  const Case cases[] = {
      {"no labels: nothing of the outer nodes is drawn", std::nullopt, false, {}, 0},
      {"labels right of the bars: the left node's runs into the view", BarLabelPosition::MiddleRight, false,
       {"Left-Node-De\xE2\x80\xA6", "Node-In-View"}, 0},
      {"labels left of the bars: the right node's runs into the view", BarLabelPosition::MiddleLeft, false,
       {"Node-In-View", "Right-Node-Desc\xE2\x80\xA6"}, 0},
      {"a selected node to the left keeps its sliver of highlight", std::nullopt, true, {}, 1},
  };
  pane.rect.width = 100;
  pane.scroll.x = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bar bar = current_bar("Remaining", 1, 20);
    if (c.position) {
      BarLabel label(activity_expression("[Description]"));
      label.position = *c.position;
      bar.labels.push_back(std::move(label));
    }
    layout.timescaling().setBars({bar});
    root = GroupNode();
    const std::string made = std::to_string(&c - cases);
    const Activity* left = add(root, "L" + made, 2, 3, 1);
    add(root, "V" + made, 14, 15, 1);
    add(root, "R" + made, 28, 30, 1);
    storepoint->getActivityById("L" + made)->setDescription("Left-Node-Description");
    storepoint->getActivityById("V" + made)->setDescription("Node-In-View");
    storepoint->getActivityById("R" + made)->setDescription("Right-Node-Description");
    selected.clear();
    if (c.leftSelected) selected.insert(left);
    rebuild();
    frame({{0, 0}, false});

    Texts texts;
    for (const TextRun& run : text_runs(driver.commands())) texts.push_back(run.text);
    EXPECT_EQ(texts, c.texts) << dump();
    ASSERT_NE(highlight(), nullptr);
    EXPECT_EQ(highlight()->rects.size(), c.highlights) << dump();
  }
}

// Nodes are drawn group by group, each group's in its own order, however
// their lines run: here root nodes out of line order, a group beside them
// sharing their lines, and many nodes on lines below the view, which no
// frame in view needs to read.
TEST_F(NetworkDiagramTest, NodesOnTheLinesInViewAreDrawnInTheirGroupsOrder) {
  Bar bar = current_bar("Remaining", 1, 20);
  BarLabel label(activity_expression("[Description]"));
  label.position = BarLabelPosition::MiddleRight;
  bar.labels.push_back(std::move(label));
  layout.timescaling().setBars({bar});
  GroupNode build;
  build.key = ActivityData{std::string("Build")};
  build.level = level;
  build.assigned = 1;
  build.context = DataContext{nullptr, &project, storepoint, &layout, nullptr};
  const auto described = [this](GroupNode& group, const std::string& id, int firstDay, std::int32_t line) {
    add(group, id, firstDay, firstDay + 1, line);
    storepoint->getActivityById(id)->setDescription(id);
  };
  described(build, "P", 18, 2);
  described(build, "Q", 18, 1);
  described(root, "A", 2, 1);
  described(root, "B", 2, 3);
  described(root, "C", 2, 2);
  for (int i = 0; i < 20; ++i) {
    described(root, "Far" + std::to_string(i), 2 + i % 3, 20 + i);
  }
  root.subgroups.push_back(std::move(build));
  levels = {level};
  rebuild();
  frame({{0, 0}, false});

  Texts texts;
  for (const TextRun& run : text_runs(driver.commands())) texts.push_back(run.text);
  EXPECT_EQ(texts, (Texts{"Build", "P", "Q", "A", "B", "C"})) << dump();
}

TEST_F(NetworkDiagramTest, ABoxReleaseClearsTheSelectionAndARightClickAsksForTheMenu) {
  grouped();
  frame({{300, 200}, true, true});
  EXPECT_EQ(driver.activeId(), box_selection_id);
  frame({{350, 210}, true, true});
  EXPECT_NE(dump().find("RoundedRectangle (260, 180, 50, 10) r 2"), std::string::npos) << dump();
  EXPECT_EQ(describe_diagram_actions(frame({{350, 210}}))[0], "Clear");
  frame({{300, 200}, true, false, false, true});
  EXPECT_EQ(describe_diagram_actions(frame({{300, 200}})), Texts{"Menu network"});
}

} // namespace
} // namespace tvx::render::testing
