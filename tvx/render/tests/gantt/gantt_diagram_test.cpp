#include "tvx/render/gantt/gantt_diagram.hpp"

#include "gantt/gantt_model_fixture.hpp"
#include "scene_testing/compiled_activity_expression.hpp"
#include "scene_testing/describe_actions.hpp"
#include "scene_testing/display_list_dump.hpp"
#include "scene_testing/frame_driver.hpp"
#include "scene_testing/text_count.hpp"

#include "tvx/render/diagram/box_selection_drag.hpp"
#include "tvx/render/diagram/gantt_item_ids.hpp"
#include "tvx/render/gantt/gantt_relationship_lines.hpp"
#include "tvx/render/geometry/rect_operations.hpp"
#include "tvx/render/interaction/interaction.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace tvx::render::testing {
namespace {

using Texts = std::vector<std::string>;


// What the highlight's rectangles show within the view, in order.
std::vector<rect_di> shown_in(const DrawShape* shape, const rect_di& view) {
  std::vector<rect_di> shown;
  if (shape == nullptr) return shown;
  for (const rect_di& r : shape->rects) {
    const double left = std::max(r.x, view.x);
    const double top = std::max(r.y, view.y);
    const double right = std::min(r.x + r.width, view.x + view.width);
    const double bottom = std::min(r.y + r.height, view.y + view.height);
    if (left < right && top < bottom) shown.push_back({left, top, right - left, bottom - top});
  }
  std::sort(shown.begin(), shown.end(), [](const rect_di& a, const rect_di& b) {
    return std::tie(a.y, a.x, a.height, a.width) < std::tie(b.y, b.x, b.height, b.width);
  });
  return shown;
}

// The diagram pane at (100, 20), 400 by 300, over a time scale of 10 pixels
// a day from 1 January 2024; the layout draws no sightlines.
class GanttDiagramTest : public GanttModelFixture {
protected:
  GanttDiagramTest() { layout.timescaling().setSightlines({}); }

  // Activities A1..An starting on day n of 2024 for two days, one bar each.
  void flat(int count) {
    layout.timescaling().setBars({expression_bar("Bar", "[Current Start]", "[Current Finish]")});
    activities.clear();
    for (int i = 1; i <= count; ++i) activities.push_back(add("A" + std::to_string(i), i));
    build(flat_root(activities));
    lines.build(model, layout);
  }

  UIActions frame(const FrameInput& input) {
    return driver.frame(input, [&](RenderPack& pack, UIActions& actions) {
      actions = gantt_diagram(model, lines, levels, project, layout, isSelected, scale, pane, pack, inputs);
    });
  }

  std::string dump() const { return dump_display_list(driver.commands()); }

  // The highlight shape of the last frame.
  const DrawShape* highlight() const {
    for (const DrawCommand& command : driver.commands()) {
      if (const auto* shape = std::get_if<DrawShape>(&command)) return shape;
    }
    return nullptr;
  }

  std::vector<const Activity*> activities;
  std::vector<GroupLevel> levels;
  GanttRelationshipLines lines;
  std::set<const Activity*> selected;
  std::function<bool(const Activity&)> isSelected = [this](const Activity& a) { return selected.count(&a) > 0; };
  TimeScale scale{DateTime(boost::gregorian::date(2024, 1, 1)), 10};
  Pane pane{"gantt_diagram", {100, 20, 400, 300}, {0, 0}};
  // Nothing is reused from frame to frame unless a test names its inputs.
  GanttFrameInputs inputs;
  FrameDriver driver;
};

TEST_F(GanttDiagramTest, AnEmptyModelDrawsTheFrameAndTheEmptyAreaIsHot) {
  lines.build(model, layout);
  EXPECT_EQ(describe_diagram_actions(frame({{200, 100}})), Texts{});
  EXPECT_EQ(driver.hot(), empty_diagram_area_id);
  // Without a calendar in use both shadings run, with nothing to shade.
  EXPECT_EQ(dump(), R"(BeginGroup "root"
BeginSection "gantt diagram"
BeginSection "nonworking days"
BeginClip (100, 20, 400, 300) "common_nonworking_days_clipping"
BeginTranslate (100, 20) "common_nonworking_days_translation"
Path [] pen(rgba(0.902, 0.902, 0.902, 1), 1, style 0, aa 0) solid(rgba(0.973, 0.973, 0.973, 1))
EndTranslate "common_nonworking_days_translation"
EndClip "common_nonworking_days_clipping"
BeginClip (100, 20, 400, 300) "gantt_activities_nonworking_days_clipping"
BeginTranslate (100, 20) "gantt_activities_nonworking_days_translation"
Path [] pen(rgba(0.902, 0.902, 0.902, 1), 1, style 0, aa 0) solid(rgba(0.973, 0.973, 0.973, 1))
EndTranslate "gantt_activities_nonworking_days_translation"
EndClip "gantt_activities_nonworking_days_clipping"
EndSection "nonworking days"
BeginClip (100, 20, 400, 300) "gantt_diagram_clipping"
BeginTranslate (100, 20) "gantt_diagram_translation"
BeginGroup "translated gantt diagram"
BeginSection "gantt relationships"
EndSection "gantt relationships"
Shape [] r 2 pen(rgba(0, 0.47, 0.84, 1), 1, style 0, aa 0) solid(rgba(0, 0.47, 0.84, 0.1))
EndGroup "translated gantt diagram"
EndTranslate "gantt_diagram_translation"
EndClip "gantt_diagram_clipping"
EndSection "gantt diagram"
EndGroup "root"
)");
}

TEST_F(GanttDiagramTest, RowsDrawTheirBarsAndSelectedBarsAPaddedHighlight) {
  flat(3);
  selected = {activities[1]};
  frame({{0, 0}, false});
  // Weekends shaded, no relationships; the highlight of A2's bar is padded
  // by 12 and 6 pixels and lies under the bars.
  EXPECT_EQ(dump(), R"(BeginGroup "root"
BeginSection "gantt diagram"
BeginSection "nonworking days"
BeginClip (100, 20, 400, 300) "common_nonworking_days_clipping"
BeginTranslate (100, 20) "common_nonworking_days_translation"
Path [rect (50, -1, 10, 302); rect (60, -1, 10, 302); rect (120, -1, 10, 302); rect (130, -1, 10, 302); rect (190, -1, 10, 302); rect (200, -1, 10, 302); rect (260, -1, 10, 302); rect (270, -1, 10, 302); rect (330, -1, 10, 302); rect (340, -1, 10, 302); rect (400, -1, 10, 302)] pen(rgba(0.902, 0.902, 0.902, 1), 1, style 0, aa 0) solid(rgba(0.973, 0.973, 0.973, 1))
EndTranslate "common_nonworking_days_translation"
EndClip "common_nonworking_days_clipping"
EndSection "nonworking days"
BeginClip (100, 20, 400, 300) "gantt_diagram_clipping"
BeginTranslate (100, 20) "gantt_diagram_translation"
BeginGroup "translated gantt diagram"
BeginSection "gantt relationships"
EndSection "gantt relationships"
Shape [(8, 19, 44, 22)] r 2 pen(rgba(0, 0.47, 0.84, 1), 1, style 0, aa 0) solid(rgba(0, 0.47, 0.84, 0.1))
Rectangle (10, 5, 20, 10) pen(rgba(0.8, 0.8, 0.8, 1), 1, style 0, aa 0) solid(rgba(1, 1, 1, 1))
Rectangle (20, 25, 20, 10) pen(rgba(0.8, 0.8, 0.8, 1), 1, style 0, aa 0) solid(rgba(1, 1, 1, 1))
Rectangle (30, 45, 20, 10) pen(rgba(0.8, 0.8, 0.8, 1), 1, style 0, aa 0) solid(rgba(1, 1, 1, 1))
EndGroup "translated gantt diagram"
EndTranslate "gantt_diagram_translation"
EndClip "gantt_diagram_clipping"
EndSection "gantt diagram"
EndGroup "root"
)");
}

TEST_F(GanttDiagramTest, ASelectedBarLeftOfTheViewShowsASliverSevenPixelsIntoIt) {
  flat(3);
  selected = {activities[1]};
  pane.scroll = {1000, 0};
  frame({{0, 0}, false});
  ASSERT_NE(highlight(), nullptr);
  ASSERT_EQ(highlight()->rects.size(), 1u);
  EXPECT_EQ(highlight()->rects[0].x + highlight()->rects[0].width, 1007.0);
}

TEST_F(GanttDiagramTest, OnlyTheRowsInViewAreDrawn) {
  flat(200);
  // Rows 51 to 65 are in view (20 pixels each), their bars too.
  pane.scroll = {450, 1000};
  frame({{0, 0}, false});
  const std::string shown = dump();
  EXPECT_EQ(count_of(shown, "Rectangle ("), 15u) << shown;
  EXPECT_NE(shown.find("Rectangle (510, 1005, 20, 10)"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Rectangle (650, 1285, 20, 10)"), std::string::npos) << shown;
}

// Selected rows beyond the view whose padded highlights merge, row by row,
// into one reaching the view widen the merged box: they are drawn too.
TEST_F(GanttDiagramTest, SelectedRowsBeyondTheViewWhoseHighlightsMergeIntoOneInViewAreKept) {
  flat(200);
  pane.scroll = {450, 1000}; // rows of A51 to A65 in view
  // A49 and A50 above the view, A66 and A67 below it, each touching its
  // neighbour's highlight; A71 is selected too but far from any.
  for (const std::size_t index : {48, 49, 50, 64, 65, 66, 70}) selected.insert(activities[index]);
  frame({{0, 0}, false});
  ASSERT_NE(highlight(), nullptr);
  // Each bar is 20 wide (less the tick its finish ends before the day), 10
  // high, padded by 12 and 6: A49 to A51 and A65 to A67 merge into one box
  // each, with the width of all three bars.
  std::vector<rect_di> rects = highlight()->rects;
  for (rect_di& r : rects) r.width = std::round(r.width);
  EXPECT_EQ(rects, (std::vector<rect_di>{{478, 959, 64, 62}, {638, 1279, 64, 62}}));
  // Nothing is selected between A51 and A65: the boxes stay apart.
}

// Selected rows far beyond the view are left out once the highlight in view
// is settled: what it shows there is what drawing every row shows (a pane
// tall enough for all rows, same horizontal span), whether the highlights
// merge into one band, stay apart, or merge into a band that reaches the
// view only far below it.
TEST_F(GanttDiagramTest, TheHighlightInViewIsThatOfEveryRowDrawn) {
  struct Case {
    const char* name;
    // Every step-th activity is selected.
    std::size_t step;
    point_di scroll;
  };
  const Case cases[] = {
      {"all selected, view at the top", 1, {0, 0}},
      {"all selected, view in the middle", 1, {2000, 4000}},
      {"every other selected: highlights stay apart", 2, {0, 0}},
      {"all selected, view right of the first rows' bars", 1, {2000, 0}},
      {"none selected", 0, {0, 0}},
  };
  flat(400);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    selected.clear();
    for (std::size_t i = 0; c.step != 0 && i < activities.size(); i += c.step) selected.insert(activities[i]);
    const Pane view{"gantt_diagram", {100, 20, 400, 300}, c.scroll};
    const rect_di visible{c.scroll.x, c.scroll.y, 400, 300};
    pane = view;
    frame({{0, 0}, false});
    const std::vector<rect_di> shown = shown_in(highlight(), visible);
    const std::size_t drawnRects = highlight() != nullptr ? highlight()->rects.size() : 0;
    pane = Pane{"gantt_diagram", {100, 20, 400, 20.0 * 401}, {c.scroll.x, 0}};
    frame({{0, 0}, false});
    EXPECT_EQ(shown, shown_in(highlight(), visible));
    if (c.step != 0) {
      EXPECT_FALSE(shown.empty());
    }
    if (c.step == 2) {
      // Apart, the rows far below the view add no rectangles.
      EXPECT_LT(drawnRects, highlight()->rects.size());
    }
  }
}

// With every row selected, the label of a row far above the view widens
// the band that reaches into it: the rows there count for the highlight
// with their labels (bold, as selected) though they are not drawn.
TEST_F(GanttDiagramTest, TheLabelOfASelectedRowFarAboveTheViewWidensTheBandInIt) {
  Bar bar = expression_bar("Bar", "[Current Start]", "[Current Finish]");
  BarLabel described(render::testing::compiled_activity_expression("Description"));
  described.position = BarLabelPosition::MiddleRight;
  bar.labels.push_back(described);
  layout.timescaling().setBars({bar});
  activities.clear();
  for (int i = 1; i <= 600; ++i) activities.push_back(add("A" + std::to_string(i), 1));
  // Only the first row has a text, far wider than every bar.
  const_cast<Activity*>(activities[0])->setDescription(std::string(60, 'x'));
  build(flat_root(activities));
  lines.build(model, layout);
  selected.insert(activities.begin(), activities.end());

  const rect_di visible{200, 10000, 400, 300};
  const auto right_edge_in_view = [&] {
    double right = 0.0;
    for (const rect_di& r : highlight()->rects) {
      if (intersects(r, visible)) right = std::max(right, r.x + r.width);
    }
    return right;
  };
  pane = Pane{"gantt_diagram", {100, 20, 400, 300}, {visible.x, visible.y}};
  frame({{0, 0}, false});
  ASSERT_NE(highlight(), nullptr);
  const double shown = right_edge_in_view();
  pane = Pane{"gantt_diagram", {100, 20, 400, 20.0 * 601}, {visible.x, 0}};
  frame({{0, 0}, false});
  EXPECT_EQ(shown, right_edge_in_view());
  // Well past the bars' ends (day 3, x 20 and the padding).
  EXPECT_GT(shown, visible.x);
  EXPECT_LT(shown, visible.x + visible.width);
}

// A run of selected rows starting above, inside or below the view shows
// in it as when every row is drawn, and no activity is looked up in the
// selection twice in one frame (after a Select All the rows above the view
// are many).
TEST_F(GanttDiagramTest, ARunOfSelectedRowsShowsAsWhenEveryRowIsDrawnEachLookedUpOnce) {
  struct Case {
    const char* name;
    // The selected activities: [first, end).
    std::size_t first;
    std::size_t end;
  };
  // Rows of A51 to A65 in view.
  const Case cases[] = {
      {"from far above into the view", 0, 55},
      {"from far above through the view to far below", 0, 200},
      {"from just above the view to below it", 48, 70},
      {"inside the view", 52, 60},
      {"from inside the view to far below", 60, 200},
      {"below the view", 66, 120},
      {"above the view only", 10, 48},
  };
  flat(200);
  const rect_di visible{450, 1000, 400, 300};
  // With the room for the highlight's corners and outline.
  const auto shown_in_view = [&] { return shown_in(highlight(), inflated(visible, 4, 4)); };
  std::map<const Activity*, int> lookups;
  isSelected = [&](const Activity& a) {
    ++lookups[&a];
    return selected.count(&a) > 0;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    selected = std::set<const Activity*>(activities.begin() + static_cast<std::ptrdiff_t>(c.first),
                                         activities.begin() + static_cast<std::ptrdiff_t>(c.end));
    pane = Pane{"gantt_diagram", {100, 20, 400, 300}, {visible.x, visible.y}};
    lookups.clear();
    frame({{0, 0}, false});
    ASSERT_NE(highlight(), nullptr);
    const auto most = std::max_element(lookups.begin(), lookups.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    ASSERT_NE(most, lookups.end());
    EXPECT_EQ(most->second, 1) << most->first->getId();
    const std::vector<rect_di> shown = shown_in_view();
    pane = Pane{"gantt_diagram", {100, 20, 400, 20.0 * 201}, {visible.x, 0}};
    frame({{0, 0}, false});
    EXPECT_EQ(shown, shown_in_view());
  }
}

// With every row selected, the rows beyond the view count for the highlight
// in it with each bar of the shown storepoint they have, whatever the bars:
// several on one line, a second line that makes the rows taller, a bar of
// another storepoint (never highlighted) beside them; as when every row is
// drawn, for runs crossing the view's top, its bottom or both.
TEST_F(GanttDiagramTest, EveryBarOfTheRowsBeyondTheViewCountsForTheHighlightInIt) {
  const Bar current = expression_bar("Bar", "[Current Start]", "[Current Finish]");
  Storepoint* other = project.createStorepoint("Other", true);
  Bar ofOther = expression_bar("Other", "[Current Start]", "[Current Finish]");
  ofOther.storepoint_filter = other->getUuid();
  struct Case {
    const char* name;
    std::vector<Bar> bars;
  };
  const Case cases[] = {
      {"one bar", {current}},
      {"two bars on one line", {current, expression_bar("Finish", "[Current Finish]", "[Current Finish]", 1, 14)}},
      {"a second line", {current, expression_bar("Below", "[Current Start]", "[Current Finish]", 2, 16)}},
      {"a bar of another storepoint first", {ofOther, current}},
  };
  // Rows of 400 activities that jump about the year, some beside one
  // another and some far apart, all selected.
  activities.clear();
  for (int i = 0; i < 400; ++i) activities.push_back(add("A" + std::to_string(i), (i * 7) % 61, 1 + i % 4));
  selected.insert(activities.begin(), activities.end());
  const point_di scrolls[] = {{0, 2000}, {150, 0}, {300, 6000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    layout.timescaling().setBars(c.bars);
    build(flat_root(activities));
    lines.build(model, layout);
    const double height = model.rows.empty() ? 0.0 : span_end(model.rows.back());
    for (const point_di& scroll : scrolls) {
      SCOPED_TRACE(scroll.y);
      const rect_di visible{scroll.x, scroll.y, 400, 300};
      pane = Pane{"gantt_diagram", {100, 20, 400, 300}, scroll};
      frame({{0, 0}, false});
      const std::vector<rect_di> shown = shown_in(highlight(), inflated(visible, 4, 4));
      EXPECT_FALSE(shown.empty());
      pane = Pane{"gantt_diagram", {100, 20, 400, height + 20}, {scroll.x, 0}};
      frame({{0, 0}, false});
      EXPECT_EQ(shown, shown_in(highlight(), inflated(visible, 4, 4)));
    }
  }
}

// Clicking a row after a Select All: while the grid cell is pressed, the
// selected rows above the view count for the highlight as when nothing is
// pressed; a bar out of view that the captured mouse reaches beyond the
// pane still takes it.
TEST_F(GanttDiagramTest, APressedGridCellLeavesTheHighlightAndTheBarsOutOfViewAsTheyWere) {
  struct Case {
    const char* name;
    point_di mouse;
    // The activity whose bar the mouse is over, or none.
    std::optional<std::size_t> hot;
  };
  // Rows of A51 to A65 in view; A50's bar lies just above it.
  const Case cases[] = {
      {"mouse in the view", {150, 100}, std::nullopt},
      {"mouse above the pane over a bar above the view", {155, 10}, 49},
  };
  flat(200);
  selected.insert(activities.begin(), activities.end());
  const rect_di visible{450, 1000, 400, 300};
  const auto shown_in_view = [&] { return shown_in(highlight(), inflated(visible, 4, 4)); };
  pane = Pane{"gantt_diagram", {100, 20, 400, 300}, {visible.x, visible.y}};
  frame({{150, 100}});
  ASSERT_NE(highlight(), nullptr);
  const std::vector<rect_di> unpressed = shown_in_view();
  ASSERT_FALSE(unpressed.empty());
  const auto body_id = [&](std::size_t row) {
    return make_id(diagram_activity_id(activities[row]->getUuid(), "Bar"), "bar");
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Active& active = driver.pack().active;
    active = Active{};
    active.id = 77;
    active.button = ActiveButton::Left;
    active.payload = GanttCellDrag{0, {}, 0};
    active.capture = "gantt_columns";
    frame({c.mouse, true, true});
    EXPECT_EQ(shown_in_view(), unpressed);
    if (c.hot) {
      EXPECT_EQ(driver.hot(), body_id(*c.hot));
    } else {
      EXPECT_NE(driver.hot(), body_id(49));
    }
  }
}

// A frame drawn from the model and the selection of the frame before (the
// numbers naming them unchanged) reuses the highlight the selected rows
// above the view left, looking none of them up; whatever else those rows
// are boxed from changes, the highlight in view is worked out again, as a
// frame that reuses nothing shows it.
TEST_F(GanttDiagramTest, AFrameOfTheSameInputsReusesTheHighlightOfTheRowsAboveTheView) {
  struct Case {
    const char* name;
    std::function<void()> change;
    bool reused;
  };
  // Rows of A51 to A65 in view at first.
  const rect_di visible{450, 1000, 400, 300};
  const Pane shown{"gantt_diagram", {100, 20, 400, 300}, {visible.x, visible.y}};
  const Case cases[] = {
      {"nothing changed", [] {}, true},
      {"a grid cell pressed with the mouse in the view",
       [&] {
         Active& active = driver.pack().active;
         active.id = 77;
         active.button = ActiveButton::Left;
         active.payload = GanttCellDrag{0, {}, 0};
         active.capture = "gantt_columns";
       },
       true},
      {"the selection changed",
       [&] {
         selected.erase(activities[20]);
         ++inputs.selection;
       },
       false},
      {"scrolled", [&] { pane.scroll.y += 60; }, false},
      {"the time scale zoomed", [&] { scale.pixelsPerDay = 12; }, false},
      // Changed in place: the model's rows name the bars they were built
      // with, which a new list would free.
      {"the layout's bars changed", [&] { layout.timescaling().mutableBars().front().height = 14; }, false},
      {"the model built again, the rows in another order",
       [&] {
         build(flat_root(std::vector<const Activity*>(activities.rbegin(), activities.rend())));
         lines.build(model, layout);
         ++inputs.model;
       },
       false},
  };
  std::map<const Activity*, int> lookups;
  isSelected = [&](const Activity& a) {
    ++lookups[&a];
    return selected.count(&a) > 0;
  };
  // The look-ups of the activities of the first 40 rows, well above the view.
  const auto looked_up_above = [&] {
    int count = 0;
    for (std::size_t line = 0; line < 40; ++line) {
      count += lookups[std::get<GanttActivityRow>(model.rows[model.visibleRows[line]]).activity];
    }
    return count;
  };
  const auto shown_in_view = [&] { return shown_in(highlight(), inflated(rect_di{pane.scroll.x, pane.scroll.y, 400, 300}, 4, 4)); };
  flat(200);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    layout.timescaling().setBars({expression_bar("Bar", "[Current Start]", "[Current Finish]")});
    build(flat_root(activities));
    lines.build(model, layout);
    scale = TimeScale{DateTime(boost::gregorian::date(2024, 1, 1)), 10};
    selected = std::set<const Activity*>(activities.begin(), activities.end());
    driver.pack().active = Active{};
    pane = shown;
    inputs = {1, 1};
    frame({{150, 100}});
    c.change();
    // The left button stays down while a grid cell is pressed.
    const FrameInput mouse{{150, 100}, true, driver.pack().active.id != 0};
    lookups.clear();
    frame(mouse);
    EXPECT_EQ(looked_up_above() == 0, c.reused);
    const std::vector<rect_di> drawn = shown_in_view();
    ASSERT_FALSE(drawn.empty());
    const GanttFrameInputs named = inputs;
    inputs = {};
    frame(mouse);
    EXPECT_EQ(drawn, shown_in_view());
    // Kept again for the next frame of the same inputs.
    inputs = named;
    frame(mouse);
    lookups.clear();
    frame(mouse);
    EXPECT_EQ(looked_up_above(), 0);
    EXPECT_EQ(drawn, shown_in_view());
  }
}

TEST_F(GanttDiagramTest, ABoxReleaseSelectsTheBarsInsideIt) {
  flat(5);
  frame({{105, 22}, true, true});
  frame({{160, 60}, true, true});
  EXPECT_EQ(describe_diagram_actions(frame({{160, 60}})), (Texts{"Clear", "Select A1", "Select A2"}));
}

TEST_F(GanttDiagramTest, ABoxReleasedWithControlKeepsTheSelectedActivitiesOutsideItEvenBeyondTheView) {
  flat(200);
  selected = {activities[150]};
  frame({{105, 22}, true, true, false, false, false, true});
  frame({{160, 60}, true, true, false, false, false, true});
  // A151 lies far below the view and the box: the release still keeps it.
  EXPECT_EQ(describe_diagram_actions(frame({{160, 60}, true, false, false, false, false, true})),
            (Texts{"Clear", "Select A1", "Select A2", "Select A151"}));
}

TEST_F(GanttDiagramTest, ABoxDragShowsItsRectangleAndItsReleaseClearsTheSelection) {
  flat(3);
  frame({{200, 100}, true, true});
  EXPECT_EQ(driver.activeId(), box_selection_id);
  EXPECT_EQ(describe_diagram_actions(frame({{300, 200}, true, true})), Texts{});
  const std::string dragging = dump();
  EXPECT_NE(dragging.find("RoundedRectangle (100, 80, 100, 100) r 2"), std::string::npos) << dragging;
  // Scrolling during the drag keeps the start corner where it was.
  pane.scroll = {0, 20};
  frame({{300, 200}, true, true});
  EXPECT_NE(dump().find("RoundedRectangle (100, 80, 100, 120) r 2"), std::string::npos) << dump();
  pane.scroll = {0, 0};
  EXPECT_EQ(describe_diagram_actions(frame({{300, 200}})), Texts{"Clear"});
  EXPECT_EQ(driver.activeId(), 0u);
}

TEST_F(GanttDiagramTest, ARightClickOnTheEmptyAreaAsksForItsMenu) {
  flat(1);
  frame({{200, 100}, true, false, false, true});
  EXPECT_EQ(describe_diagram_actions(frame({{200, 100}})), Texts{"Menu diagram"});
}

TEST_F(GanttDiagramTest, ARelateDragDroppedOnTheEmptyAreaAsksForRelationshipsOnce) {
  flat(2);
  Active relate;
  relate.id = 42;
  relate.button = ActiveButton::Left;
  relate.payload = RelateDrag{activities[0]->getUuid(), 20, 1, std::nullopt};
  driver.pack().active = relate;
  EXPECT_EQ(describe_diagram_actions(frame({{450, 250}})), Texts{"Relate from end 1"});
  EXPECT_EQ(driver.activeId(), 0u);
  EXPECT_EQ(describe_diagram_actions(frame({{450, 250}})), Texts{});
}

TEST_F(GanttDiagramTest, WithoutAMouseNothingIsHoveredOrReported) {
  flat(2);
  EXPECT_EQ(describe_diagram_actions(frame({{0, 0}, false})), Texts{});
  EXPECT_EQ(driver.hot(), 0u);
}

} // namespace
} // namespace tvx::render::testing
