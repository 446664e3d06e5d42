/*
 * Checks how single Gantt rows are turned into draw commands, highlight rectangles and selection
 * actions, mostly without a frame driver. A test calls begin(), which clears the pack and pushes
 * an empty highlight shape, then builds a context and passes group or activity rows to the row
 * functions. Bars are appended behind that shape, while selected rows add their padded rectangles
 * to it, so drawn() and highlight() read the two results apart. Rows of one frame share a context;
 * a new frame needs begin() and a new context. The tests on rolled-up lines compare two ways of
 * drawing the same row instead of spelling out the commands.
 */
#include "tvx/render/gantt/gantt_diagram_rows.hpp"

#include "gantt/gantt_model_fixture.hpp"
#include "scene_testing/actions_of.hpp"
#include "scene_testing/display_list_dump.hpp"
#include "scene_testing/fake_platform_specifics.hpp"
#include "scene_testing/frame_driver.hpp"

#include "tvx/core/activity/date_period.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/render/diagram/gantt_item_ids.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace tvx::render {
namespace {

using testing::actions_of;

const Color bar_blue{0.0f, 0.5f, 1.0f, 1.0f};
const Color highlight_color{0.2f, 0.4f, 0.8f, 1.0f};

using tvx::testing::day_of_2024;

// Holds the inputs of a frame as members, so that a test can change the scroll, the selection or
// the box before it calls begin() and context(). The storepoint, project and layout come from the
// base fixture.
class GanttDiagramRowsTest : public testing::GanttModelFixture {
protected:
  GanttDiagramRowsTest() {
    pack.platform = testing::make_fake_platform();
    Bar bar = testing::expression_bar("Current", "[Current Start]", "[Current Finish]", 1, 10);
    bar.brush = SolidBrush{bar_blue};
    layout.timescaling().setBars({bar});
    levels.push_back(testing::text_level());
    levels.push_back(testing::text_level());
    // Only the second level gets a colour, and the band test draws a group of tree depth 1 to pick
    // it up.
    levels[1].color = Color{0.5f, 1.0f, 0.5f, 1.0f};
  }

  // A frame as the diagram opens it: the empty highlight shape first.
  void begin() {
    pack.clear();
    actions.clear();
    // Kept as an index because the command list grows as rows are drawn, which could invalidate a
    // pointer to the shape.
    highlightIndex = pack.currentCommands().size();
    // Pushed before the bars so that the highlight lies behind them. It starts without rectangles,
    // and selected rows fill it in later.
    pack.push(DrawShape{{}, 2.0, Pen{highlight_color, 1.0, 0, 0}, SolidBrush{highlight_color}});
  }

  // Call it after begin(), which sets highlightIndex. The last two values are the view's vertical
  // range in content coordinates: 0 to 200 unscrolled, 100 to 300 with a scroll of 100.
  GanttRowContext context() {
    return GanttRowContext{layout,   pane,  levels,  pack,  box,   released,      relateDrag, isSelected,
                           project, storepoint, scale, actions, model, highlightIndex,
                           pane.scroll.y, pane.scroll.y + pane.rect.height};
  }

  // An activity row of the storepoint's activity with its "Current" bar.
  GanttActivityRow activity_row(const Activity* activity, double top, double bottom,
                                std::initializer_list<std::uint8_t> lineHeights = {10}) {
    // Gives every bar of the layout a segment with the activity's own current dates, in the order
    // of the bars. A test that wants other dates or names has to overwrite the segments
    // afterwards.
    GanttActivityRow row;
    row.activity = activity;
    row.top = top;
    row.bottom = bottom;
    row.lineHeights.assign(lineHeights.begin(), lineHeights.end());
    for (const Bar& bar : layout.timescaling().bars()) {
      row.segments.push_back(
          GanttBarSegment{bar.name, 0, activity->currentStart(), 0, activity->currentFinish()});
    }
    return row;
  }

  // The highlight rectangles to 0.001 (finish dates end one tick before
  // their day).
  std::vector<rect_di> highlight() const {
    // Both at() and std::get throw if the index does not lead to the shape that begin() pushed, so
    // a misplaced highlight fails loudly.
    std::vector<rect_di> rects = std::get<DrawShape>(pack.rootList().at(highlightIndex)).rects;
    const auto round = [](double v) { return std::round(v * 1000) / 1000; };
    for (rect_di& r : rects) r = {round(r.x), round(r.y), round(r.width), round(r.height)};
    return rects;
  }

  // The commands after the highlight shape.
  // The row drawn as a line of its own, which is returned, then as part of
  // a rolled-up heading line, which drawn() then gives.
  std::string drawOwnThenRolledUp(GanttActivityRow& row) {
    begin();
    auto own = context();
    gantt_diagram_activity_row(row, own);
    const std::string ownLine = drawn();
    // Changes the caller's row and leaves it rolled up; a test that draws the row again afterwards
    // relies on that. The pack and the actions likewise hold the second frame on return.
    row.ownLine = false;
    begin();
    auto rolled = context();
    gantt_diagram_activity_row(row, rolled);
    return ownLine;
  }

  std::string drawn() const {
    std::string lines;
    const CommandList& list = pack.rootList();
    // Starts one past the highlight shape, so an empty string means that the rows drew nothing,
    // even if they added highlight rectangles.
    for (std::size_t i = highlightIndex + 1; i < list.size(); ++i) lines += testing::dump_command(list[i]) + "\n";
    return lines;
  }

  RenderPack pack;
  UIActions actions;
  std::vector<GroupLevel> levels;
  Pane pane{"gantt_diagram", {0, 0, 400, 200}, {0, 0}};
  // Ten pixels a day from day 0: day 2 lies at x 20 and a bar of 5 days is 50 wide.
  TimeScale scale{day_of_2024(0), 10.0};
  std::optional<rect_di> box;
  bool released = false;
  bool relateDrag = false;
  // Nothing is selected unless a test replaces this function.
  std::function<bool(const Activity&)> isSelected = [](const Activity&) { return false; };
  std::size_t highlightIndex = 0;
};

// The band covers the heading only, y 20 to 40, not the group's whole extent down to 100, and runs
// across the pane's 400 pixels. Its outline is the level's colour with the channels at 0.8 of
// their value: (0.5, 1, 0.5) gives (0.4, 0.8, 0.4).
TEST_F(GanttDiagramRowsTest, GroupBandsFillTheHeadingAcrossTheDiagram) {
  layout.group_headings = 1;
  GanttGroupRow group;
  group.headingShown = true;
  group.treeDepth = 1;
  group.top = 20;
  group.headingBottom = 40;
  group.bottom = 100;
  begin();
  auto c = context();
  EXPECT_FALSE(gantt_diagram_group_band(group, c));
  EXPECT_EQ(drawn(), "Rectangle (0, 20, 400, 20) pen(rgba(0.4, 0.8, 0.4, 1), 1, style 0, aa 0) "
                     "solid(rgba(0.5, 1, 0.5, 1))\n");

  struct Case {
    const char* name;
    double top;
    std::int32_t headings;
    bool shown;
    bool hasBox;
    bool relating;
    // The expected return value: true tells the row loop that nothing further down is needed.
    bool stop;
  };
  // A top of 200 is exactly the view's lower edge and already counts as below it. During a box
  // selection or a relate drag the loop must go on, since rows out of view can still matter then.
  const Case cases[] = {
      {"over the columns only: no band", 20, 0, true, false, false, false},
      {"a hidden heading draws nothing", 20, 1, false, false, false, false},
      {"below the view: the row loop stops", 200, 1, true, false, false, true},
      {"below the view while box-selecting: continues", 250, 1, true, true, false, false},
      {"below the view while relating: continues", 250, 1, true, false, true, false},
  };
  for (const Case& k : cases) {
    layout.group_headings = k.headings;
    group.headingShown = k.shown;
    group.top = k.top;
    group.headingBottom = k.top + 20;
    group.bottom = k.top + 80;
    box = k.hasBox ? std::optional<rect_di>(rect_di{0, 0, 10, 10}) : std::nullopt;
    relateDrag = k.relating;
    begin();
    auto rowContext = context();
    EXPECT_EQ(gantt_diagram_group_band(group, rowContext), k.stop) << k.name;
    EXPECT_EQ(drawn(), "") << k.name;
  }
}

TEST_F(GanttDiagramRowsTest, AGroupAboveTheViewDrawsNoBand) {
  layout.group_headings = 1;
  GanttGroupRow group;
  group.headingShown = true;
  group.treeDepth = 0;
  group.top = 0;
  group.headingBottom = 20;
  group.bottom = 60;
  // The group ends at 60, just where the view begins. It draws nothing but must return false,
  // because groups further down may be in view.
  pane.scroll = {0, 60};
  begin();
  auto c = context();
  EXPECT_FALSE(gantt_diagram_group_band(group, c));
  EXPECT_EQ(drawn(), "");
}

TEST_F(GanttDiagramRowsTest, ABarIsCentredOnItsLineInTheRow) {
  const Activity* a = add("A", 2, 5);
  begin();
  auto c = context();
  EXPECT_FALSE(gantt_diagram_activity_row(activity_row(a, 0, 20), c));
  // The row's middle is y 10 and the bar is 10 high, so it spans 5 to 15. The outline is the fill
  // with its lightness lowered by 0.1: (0, 0.5, 1) becomes (0, 0.4, 0.8).
  EXPECT_EQ(drawn(), "Rectangle (20, 5, 50, 10) pen(rgba(0, 0.4, 0.8, 1), 1, style 0, aa 0) "
                     "solid(rgba(0, 0.5, 1, 1))\n");
  EXPECT_TRUE(highlight().empty());
  EXPECT_TRUE(actions.empty());
}

TEST_F(GanttDiagramRowsTest, LinesStackAroundTheRowMiddle) {
  Bar second = testing::expression_bar("Second", "[Current Start]", "[Current Finish]", 2, 6);
  second.brush = SolidBrush{bar_blue};
  std::vector<Bar> bars = layout.timescaling().bars();
  bars.push_back(second);
  layout.timescaling().setBars(bars);
  const Activity* a = add("A", 0, 2);
  begin();
  auto c = context();
  // Lines of 10 and 7: 17 in all, the first starting 8 above the middle;
  // the bar of 6 is centred in its line of 7.
  gantt_diagram_activity_row(activity_row(a, 0, 30, {10, 7}), c);
  // The row's middle is 15, so the first line starts at 15 - 8 = 7 and the second at 17. Half a
  // pixel of the second line stays free on either side of its bar, which puts that bar at 17.5.
  EXPECT_EQ(drawn(),
            "Rectangle (0, 7, 20, 10) pen(rgba(0, 0.4, 0.8, 1), 1, style 0, aa 0) solid(rgba(0, 0.5, 1, 1))\n"
            "Rectangle (0, 17.5, 20, 6) pen(rgba(0, 0.4, 0.8, 1), 1, style 0, aa 0) solid(rgba(0, 0.5, 1, 1))\n");
}

TEST_F(GanttDiagramRowsTest, ThreeComparisonsShareTheRowInThirds) {
  Storepoint* baseline = addComparedStorepoint("Baseline");
  Storepoint* earlier = addComparedStorepoint("Earlier");
  const Activity* a = add("A", 0, 2);
  // The counterparts carry A's uuid, which is what makes them the same activity in another
  // storepoint.
  addIn(*baseline, "A", a->getUuid(), 3, 2);
  addIn(*earlier, "A", a->getUuid(), 6, 2);
  std::vector<Bar> bars = layout.timescaling().bars();
  for (const Storepoint* other : {baseline, earlier}) {
    Bar bar = testing::expression_bar("Current (" + other->getName() + ")", "[Current Start]", "[Current Finish]");
    // The filter ties a bar to the compared storepoint, and with it to that storepoint's share of
    // the row.
    bar.storepoint_filter = other->getUuid();
    bar.brush = SolidBrush{Color{1.0f, 0.5f, 0.0f, 1.0f}};
    bars.push_back(bar);
  }
  layout.timescaling().setBars(bars);
  isSelected = [](const Activity&) { return true; };

  GanttActivityRow row = activity_row(a, 0, 60);
  // The model gives each comparison bar the dates of the counterpart.
  row.segments[1].startTime = day_of_2024(3);
  row.segments[1].finishTime = day_of_2024(5);
  row.segments[2].startTime = day_of_2024(6);
  row.segments[2].finishTime = day_of_2024(8);
  begin();
  auto c = context();
  gantt_diagram_activity_row(row, c);
  // Each storepoint gets 60 / 3 = 20 pixels. The middles are 10, 30 and 50, so bars of 10 start at
  // y 5, 25 and 45.
  EXPECT_EQ(drawn(),
            "Rectangle (0, 5, 20, 10) pen(rgba(0, 0.4, 0.8, 1), 1, style 0, aa 0) solid(rgba(0, 0.5, 1, 1))\n"
            "Rectangle (30, 25, 20, 10) pen(rgba(0.8, 0.4, 0, 1), 1, style 0, aa 0) solid(rgba(1, 0.5, 0, 1))\n"
            "Rectangle (60, 45, 20, 10) pen(rgba(0.8, 0.4, 0, 1), 1, style 0, aa 0) solid(rgba(1, 0.5, 0, 1))\n");
  // Only the shown storepoint's bar is highlighted (padded 12 and 6).
  EXPECT_EQ(highlight(), (std::vector<rect_di>{{-12, -1, 44, 22}}));
}

TEST_F(GanttDiagramRowsTest, ABarWithoutDefinitionOrOfAnotherStorepointDrawsNothing) {
  const Activity* a = add("A", 0, 2);
  isSelected = [](const Activity&) { return true; };
  GanttActivityRow row = activity_row(a, 0, 20);
  // No bar of the layout has this name any more. The segment is skipped as a whole: although the
  // row is selected, it gives no highlight either.
  row.segments[0].barName = "Renamed";
  begin();
  auto c = context();
  gantt_diagram_activity_row(row, c);
  EXPECT_EQ(drawn(), "");
  EXPECT_TRUE(highlight().empty());

  // A comparison bar of a storepoint the layout does not compare.
  Storepoint* other = project.createStorepoint("Other", true);
  std::vector<Bar> bars = layout.timescaling().bars();
  bars[0].storepoint_filter = other->getUuid();
  layout.timescaling().setBars(bars);
  begin();
  auto again = context();
  gantt_diagram_activity_row(activity_row(a, 0, 20), again);
  EXPECT_EQ(drawn(), "");
}

TEST_F(GanttDiagramRowsTest, SelectedNeighboursMergeTheirHighlights) {
  const Activity* a = add("A", 0, 2);
  const Activity* b = add("B", 1, 2);
  const Activity* far = add("C", 30, 2);
  isSelected = [](const Activity&) { return true; };
  begin();
  auto c = context();
  gantt_diagram_activity_row(activity_row(a, 0, 20), c);
  gantt_diagram_activity_row(activity_row(b, 20, 40), c);
  gantt_diagram_activity_row(activity_row(far, 40, 60), c);
  // A: (-12, -1, 44, 22); B: (-2, 19, 44, 22) overlaps it; C lies apart.
  EXPECT_EQ(highlight(), (std::vector<rect_di>{{-12, -1, 54, 42}, {288, 39, 44, 22}}));
}

TEST_F(GanttDiagramRowsTest, RowsOutsideTheViewAreSkippedUnlessNeeded) {
  const Activity* a = add("A", 0, 2);
  // The view now shows y 100 to 300, so a row from 0 to 20 lies well above it.
  pane.scroll = {0, 100};
  begin();
  auto c = context();
  gantt_diagram_activity_row(activity_row(a, 0, 20), c);
  EXPECT_EQ(drawn(), "");

  // A selected row just above the view still gives its highlight, which
  // reaches into the view.
  isSelected = [](const Activity&) { return true; };
  begin();
  auto selected = context();
  // The bar spans y 85 to 95 and its highlight, padded by 6, 79 to 101: one pixel reaches past the
  // view's upper edge at 100.
  gantt_diagram_activity_row(activity_row(a, 80, 100), selected);
  EXPECT_EQ(highlight().size(), 1U);
  // Far away it is skipped: its highlight would be clipped.
  begin();
  auto far = context();
  gantt_diagram_activity_row(activity_row(a, 0, 20), far);
  EXPECT_TRUE(highlight().empty());

  // A relate drag started on the activity keeps its row.
  pack.active.id = 1;
  // The row drawn next is the one that was just skipped although it was selected, so its highlight
  // can only come from the drag.
  pack.active.payload = RelateDrag{a->getUuid(), 5.0, 1, std::nullopt};
  begin();
  auto relating = context();
  gantt_diagram_activity_row(activity_row(a, 0, 20), relating);
  EXPECT_EQ(highlight().size(), 1U);
}

// On a rolled-up heading line the bars draw as on rows of their own, those
// beside the view nothing; selected ones draw alike and add nothing to the
// highlight.
TEST_F(GanttDiagramRowsTest, ARolledUpLineDrawsOnlyTheBarsReachingIntoTheView) {
  // The view shows x 500 to 900, that is days 50 to 90. The case from day 45 to 52 spans x 450 to
  // 520 and so reaches in.
  pane.scroll = {500, 0};
  struct Case {
    std::string name;
    int day;
    int days;
    bool drawn;
  };
  const std::vector<Case> cases{
      {"left of the view", 10, 2, false},
      {"ending in the view", 45, 7, true},
      {"across the view", 40, 60, true},
      {"starting in the view", 85, 10, true},
      {"right of the view", 95, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Activity* a = add(c.name, c.day, c.days);
    GanttActivityRow row = activity_row(a, 0, 20);
    const std::string ownLine = drawOwnThenRolledUp(row);
    EXPECT_EQ(drawn(), ownLine);
    // Guards the comparison above, which two empty drawings would also pass.
    EXPECT_EQ(drawn().empty(), !c.drawn);
    EXPECT_TRUE(actions.empty());
    begin();
    auto selected = context();
    // The third argument states the selection outright, while isSelected still answers false. The
    // row is already rolled up, as drawOwnThenRolledUp left it.
    gantt_diagram_activity_row(row, selected, true);
    EXPECT_EQ(drawn(), ownLine);
    EXPECT_TRUE(highlight().empty());
    EXPECT_TRUE(actions.empty());
  }
}

// A row on a rolled-up heading line draws, reports and highlights the same
// when the row loop hands it over (looking it up in the selection itself)
// as when it is drawn knowing its selection, wherever its bars lie about
// the view's edges: bars of two heights, so that the tallest one's symbols
// reach farthest, bars of one date, a date that is none, and rows selected
// near and far from the highlight.
TEST_F(GanttDiagramRowsTest, ARolledUpRowBesideTheViewDrawsAsWhenDrawnKnowingItsSelection) {
  Bar low = testing::expression_bar("Low", "[Current Start]", "[Current Finish]", 1, 4);
  Bar tall = testing::expression_bar("Tall", "[Current Start]", "[Current Finish]", 1, 16);
  // An end symbol is as wide as its bar is high, so this one reaches 8 pixels to either side of
  // the finish: a finish at x 493 shows up to 501, one pixel into the view.
  tall.finish->endpoint_style = EndpointStyle::TriangleUp;
  layout.timescaling().setBars({low, tall});
  // The view shows x 500 to 900; a pixel is 8,640 seconds.
  pane.scroll = {500, 0};
  const auto at_x = [](double x) {
    // Turns an x back into a date: at 10 pixels a day x 20 is 172,800 seconds, which is day 2.
    return std::optional<DateTime>(day_of_2024(0) + boost::posix_time::seconds(static_cast<long>(x * 8640)));
  };
  const std::optional<DateTime> none;
  struct Place {
    std::string name;
    std::optional<DateTime> start;
    std::optional<DateTime> finish;
  };
  // The places step across both edges of the view. Those at 482 and 484 are 18 and 16 pixels short
  // of the left edge, and 916 and 918 mirror them on the right. The last place holds a value that
  // is not a date, which is a different input from an absent one.
  const std::vector<Place> places{
      {"far left", at_x(20), at_x(60)},
      {"ending just beyond the tall symbols' reach, left", at_x(400), at_x(482)},
      {"ending within the tall symbols' reach, left", at_x(400), at_x(484)},
      {"ending with a pixel of the tall symbol in the view, left", at_x(400), at_x(493)},
      {"ending within the low symbols' reach, left", at_x(400), at_x(496)},
      {"across the view", at_x(300), at_x(1000)},
      {"in the view", at_x(600), at_x(700)},
      {"starting with a pixel of the tall symbol in the view, right", at_x(907), at_x(1000)},
      {"starting within the tall symbols' reach, right", at_x(916), at_x(1000)},
      {"starting just beyond the tall symbols' reach, right", at_x(918), at_x(1000)},
      {"far right", at_x(2000), at_x(2100)},
      {"a start alone, left", at_x(450), none},
      {"a finish alone, right", none, at_x(950)},
      {"a finish alone in the view", none, at_x(510)},
      {"no dates", none, none},
      {"a finish that is no date", at_x(100), std::optional<DateTime>(DateTime(boost::posix_time::not_a_date_time))},
  };
  struct Row {
    std::string name;
    double top;
    bool selected;
  };
  // The view ends at y 200. A row at 205 starts 5 pixels below it and one at 400 far below, so
  // both the near and the distant selected row are covered.
  const std::vector<Row> rows{
      {"unselected", 0, false},
      {"selected, in view", 0, true},
      {"selected, below the highlight", 400, true},
      {"selected, just below the view", 205, true},
  };
  for (const Place& place : places) {
    for (const Row& r : rows) {
      SCOPED_TRACE(place.name + ", " + r.name);
      // The name joins place and row to stay unique within the storepoint. The dates given here
      // play no part in the bars, because the segments below carry their own.
      const Activity* a = add(place.name + r.name, 10, 2);
      GanttActivityRow row;
      row.activity = a;
      row.top = r.top;
      row.bottom = r.top + 20;
      row.lineHeights = {10};
      row.ownLine = false;
      row.segments.push_back(GanttBarSegment{"Low", 0, place.start, 0, place.finish});
      row.segments.push_back(GanttBarSegment{"Tall", 0, place.start, 0, place.finish});
      // Refers to locals of this pass through the loop, so it has to be set anew for each row. The
      // activity is recognised by its address.
      isSelected = [&](const Activity& activity) { return r.selected && &activity == a; };
      begin();
      auto knowing = context();
      // The reference drawing: the selection is passed in as the third argument. The second
      // drawing leaves that argument out, and the row function has to find the selection itself.
      gantt_diagram_activity_row(row, knowing, r.selected);
      const std::string expected = drawn();
      const std::vector<rect_di> expectedHighlight = highlight();
      const std::size_t expectedActions = actions.size();
      begin();
      auto handed = context();
      gantt_diagram_activity_row(row, handed);
      EXPECT_EQ(drawn(), expected);
      EXPECT_EQ(highlight(), expectedHighlight);
      EXPECT_EQ(actions.size(), expectedActions);
      // The context's own bound must agree too, not just the visible result, since a context is
      // shared by the rows of a frame.
      EXPECT_EQ(handed.highlightBottom, knowing.highlightBottom);
    }
  }
}

// A bar of one date (a milestone's, a constraint's) draws only that end's
// symbol, as wide as the bar is high: on a rolled-up heading line it draws
// as on a row of its own, nothing once the symbol lies beside the view.
TEST_F(GanttDiagramRowsTest, ARolledUpLineDrawsTheOneDateBarsReachingIntoTheView) {
  Bar bar = testing::expression_bar("Milestone", "[Current Start]", "[Current Finish]", 1, 10);
  bar.brush = SolidBrush{bar_blue};
  // Different symbols at the two ends, so that drawing the wrong end would change the dump.
  bar.start->endpoint_style = EndpointStyle::Circle;
  bar.finish->endpoint_style = EndpointStyle::TriangleUp;
  layout.timescaling().setBars({bar});
  pane.scroll = {500, 0};
  struct Case {
    std::string name;
    int day;
    bool startOnly;
    bool drawn;
  };
  // The view shows x 500 to 900: days 50 to 90; a symbol reaches 5 either
  // side of its day.
  const std::vector<Case> cases{
      {"a start far left of the view", 10, true, false},
      {"a finish far left of the view", 10, false, false},
      {"a start on the view's edge, half its symbol in", 50, true, true},
      {"a finish in the view", 70, false, true},
      {"a start in the view", 70, true, true},
      {"a finish on the view's edge, half its symbol in", 90, false, true},
      {"a start far right of the view", 95, true, false},
      {"a finish far right of the view", 95, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Activity* a = add(c.name, c.day, 0);
    GanttActivityRow row;
    row.activity = a;
    row.top = 0;
    row.bottom = 20;
    row.lineHeights = {10};
    // The absent end is an empty optional, so the segment has one date and no length.
    row.segments.push_back(c.startOnly ? GanttBarSegment{bar.name, 0, day_of_2024(c.day), 0, std::nullopt}
                                       : GanttBarSegment{bar.name, 0, std::nullopt, 0, day_of_2024(c.day)});
    const std::string ownLine = drawOwnThenRolledUp(row);
    EXPECT_EQ(drawn(), ownLine);
    EXPECT_EQ(drawn().empty(), !c.drawn);
  }
}

TEST_F(GanttDiagramRowsTest, BoxReleaseSelectsTheBarsInsideIt) {
  const Activity* a = add("A", 0, 2);
  const Activity* b = add("B", 10, 2);
  const Activity* selectedOutside = add("C", 20, 2);
  // B lies inside the box and C outside, and both are selected beforehand. That separates
  // toggling, adding and keeping in the cases below.
  isSelected = [&](const Activity& activity) { return &activity == b || &activity == selectedOutside; };
  struct Case {
    const char* name;
    bool control;
    bool shift;
    std::vector<const Activity*> selected;
  };
  const Case cases[] = {
      {"plain: the bars inside", false, false, {a, b}},
      {"Control: toggles inside, keeps outside", true, false, {a, selectedOutside}},
      {"Shift: adds inside, keeps outside", false, true, {a, b, selectedOutside}},
  };
  for (const Case& k : cases) {
    // The box covers A's and B's bars (x 0..20 and 100..120), not C's (200..220).
    box = rect_di{0, 0, 150, 60};
    // Marks the frame in which the box is let go, the moment at which the selection is reported.
    released = true;
    pack.mouse.controlDown = k.control;
    pack.mouse.shiftDown = k.shift;
    begin();
    auto c = context();
    gantt_diagram_activity_row(activity_row(a, 0, 20), c);
    gantt_diagram_activity_row(activity_row(b, 20, 40), c);
    gantt_diagram_activity_row(activity_row(selectedOutside, 40, 60), c);
    std::vector<const Activity*> reported;
    // Collects the activities in the order the rows were drawn; the comparison below depends on
    // that order as well.
    for (const SelectActivity& select : actions_of<SelectActivity>(actions)) reported.push_back(select.activity.activity);
    EXPECT_EQ(reported, k.selected) << k.name;
  }
}

// The row at y 1000 lies beyond the view, which ends at 200, and beyond the box, which ends at
// 550. With Shift it must still be visited and reported, or the activity would drop out of the
// selection. Without a modifier it reports nothing.
TEST_F(GanttDiagramRowsTest, ASelectedRowFarFromViewAndBoxIsStillKeptByAModifier) {
  const Activity* a = add("A", 0, 2);
  isSelected = [](const Activity&) { return true; };
  box = rect_di{0, 500, 100, 50};
  released = true;
  pack.mouse.shiftDown = true;
  begin();
  auto c = context();
  gantt_diagram_activity_row(activity_row(a, 1000, 1020), c);
  EXPECT_EQ(actions_of<SelectActivity>(actions).size(), 1U);
  EXPECT_EQ(drawn(), "");
  pack.mouse.shiftDown = false;
  begin();
  auto plain = context();
  gantt_diagram_activity_row(activity_row(a, 1000, 1020), plain);
  EXPECT_TRUE(actions.empty());
}

TEST_F(GanttDiagramRowsTest, CriticalAndCodeColours) {
  ActivityCode code("Phase", generate_uuid());
  const boost::uuids::uuid red = generate_uuid();
  code.addValue(ActivityCodeValue("Red", red, Color{1.0f, 0.0f, 0.0f, 1.0f}));
  const boost::uuids::uuid codeUuid = code.uuid();
  storepoint->addActivityCode(code);
  layout.timescaling().color_bars_by_code = codeUuid;
  layout.setCriticalColor(Color{0.8f, 0.0f, 0.8f, 1.0f});
  // No expected text below contains this green, so a bar that took the near-critical colour by
  // mistake would fail its case.
  layout.setNearCriticalColor(Color{0.0f, 0.8f, 0.0f, 1.0f});

  struct Case {
    const char* name;
    ColorOverrides overrides;
    bool coded;
    int floatDays;
    Timescaling::CriticalBarOutlines outlines;
    const char* expected;
  };
  using Outlines = Timescaling::CriticalBarOutlines;
  // The cases with a total float of 0 are the critical ones, those with 5 days are not. A critical
  // fill also recolours the thin outline, while a critical outline is 2 wide and leaves the fill
  // alone. YesIfBarColorOverridden gives the outline only if a code colour has really replaced the
  // bar's fill; the activity without a code therefore gets the critical fill.
  const Case cases[] = {
      {"no overrides: the bar's own colours", ColorOverrides::None, true, 0, Outlines::No,
       "pen(rgba(0, 0.4, 0.8, 1), 1, style 0, aa 0) solid(rgba(0, 0.5, 1, 1))"},
      {"code colour", ColorOverrides::Code, true, 5, Outlines::No,
       "pen(rgba(0.8, 0, 0, 1), 1, style 0, aa 0) solid(rgba(1, 0, 0, 1))"},
      {"critical fill", ColorOverrides::Critical, false, 0, Outlines::No,
       "pen(rgba(0.6, 0, 0.6, 1), 1, style 0, aa 0) solid(rgba(0.8, 0, 0.8, 1))"},
      {"critical outline", ColorOverrides::Critical, false, 0, Outlines::Yes,
       "pen(rgba(0.8, 0, 0.8, 1), 2, style 0, aa 0) solid(rgba(0, 0.5, 1, 1))"},
      {"outline only over a code colour", ColorOverrides::CriticalAndCode, true, 0, Outlines::YesIfBarColorOverridden,
       "pen(rgba(0.8, 0, 0.8, 1), 2, style 0, aa 0) solid(rgba(1, 0, 0, 1))"},
      {"without a code colour the fill", ColorOverrides::CriticalAndCode, false, 0,
       Outlines::YesIfBarColorOverridden, "pen(rgba(0.6, 0, 0.6, 1), 1, style 0, aa 0) solid(rgba(0.8, 0, 0.8, 1))"},
      {"not critical: unchanged", ColorOverrides::Critical, false, 5, Outlines::No,
       "pen(rgba(0, 0.4, 0.8, 1), 1, style 0, aa 0) solid(rgba(0, 0.5, 1, 1))"},
  };
  for (const Case& k : cases) {
    // A new activity for each case, so that a code assigned in one case cannot colour the next.
    Activity activity(k.name, generate_uuid(), storepoint);
    activity.setCurrentDates(make_date_period(day_of_2024(0), day_of_2024(2)));
    activity.setTotalFloat(BaseSpan{k.floatDays, BaseUnit::Days});
    const Activity* a = storepoint->createActivity(std::move(activity));
    if (k.coded) storepoint->assignCode(a->getUuid(), codeUuid, red);
    // The bars are copied, changed and set again, and the context is built only after that.
    std::vector<Bar> bars = layout.timescaling().bars();
    bars[0].color_overrides = k.overrides;
    layout.timescaling().setBars(bars);
    layout.timescaling().critical_bar_outlines = k.outlines;
    begin();
    auto c = context();
    gantt_diagram_activity_row(activity_row(a, 0, 20), c);
    EXPECT_EQ(drawn(), std::string("Rectangle (0, 5, 20, 10) ") + k.expected + "\n") << k.name;
  }
}

TEST_F(GanttDiagramRowsTest, AStartDraggedBeyondTheFinishIsPinnedThere) {
  std::vector<Bar> bars = layout.timescaling().bars();
  // Ties the bar's start to the activity's current start, the date that the drag is to move.
  bars[0].start->targets = {DateTarget{ActivityDataTarget::CurrentStart}};
  layout.timescaling().setBars(bars);
  const Activity* a = add("A", 2, 5); // x 20 to 70
  // The selection is needed only for measuring: the highlight rectangle follows the bar while it
  // is dragged.
  isSelected = [](const Activity&) { return true; };
  const GanttActivityRow row = activity_row(a, 0, 20);
  testing::FrameDriver driver;
  const auto scene = [&](RenderPack& framePack, UIActions& out) {
    // The driver has a command list of its own, so the index is taken anew in every frame and the
    // shape is pushed here instead of by begin().
    highlightIndex = framePack.currentCommands().size();
    framePack.push(DrawShape{{}, 2.0, std::nullopt, std::nullopt});
    GanttRowContext c{layout,  pane,       levels, framePack, box, released, relateDrag, isSelected,
                      project, storepoint, scale,  out,       model, highlightIndex};
    gantt_diagram_activity_row(row, c);
  };
  const auto highlight_of = [&] {
    return std::get<DrawShape>(driver.commands().at(highlightIndex)).rects.at(0);
  };
  // The press is 5 pixels right of the start at x 20, and the drag keeps that offset.
  testing::FrameInput input{{25, 10}};
  input.left = true;
  driver.frame(input, scene);
  // The press must have taken the start's handle, not the bar as a whole, or the moves below would
  // test something else.
  EXPECT_EQ(driver.activeId(), start_handle_id(diagram_activity_id(a->getUuid(), "Current")));
  // With the offset of 5 the start would land at x 115, well beyond the finish at 70.
  input.mouse = {120, 10};
  driver.frame(input, scene);
  // The bar's start stops at its finish: a body of no width at x 70.
  const rect_di pinned = highlight_of();
  EXPECT_NEAR(pinned.x, 70 - 12, 0.001);
  // A body of width 0 plus the padding of 12 on both sides.
  EXPECT_NEAR(pinned.width, 24, 0.001);
  // Back before the finish, the start follows the mouse again: 45 - 5 = 40, which leaves a body of
  // 70 - 40 = 30. The pinned frame has not shifted the offset.
  input.mouse = {45, 10};
  driver.frame(input, scene);
  const rect_di moved = highlight_of();
  EXPECT_NEAR(moved.x, 40 - 12, 0.001);
  EXPECT_NEAR(moved.width, 30 + 24, 0.001);
}

TEST_F(GanttDiagramRowsTest, ASegmentFindsTheFirstBarOfItsNameOnceAFrame) {
  Bar other = testing::expression_bar("Baseline", "[Current Start]", "[Current Finish]", 2, 8);
  Bar twin = testing::expression_bar("Current", "[Current Start]", "[Current Finish]", 3, 6);
  // The order matters: the first bar called "Current" sits at index 1 and its twin at index 2, so
  // a lookup that returned the twin would be noticed.
  layout.timescaling().setBars({other, layout.timescaling().bars().front(), twin});
  const Timescaling& timescaling = layout.timescaling();
  // Taken after setBars, because the expected results are addresses inside this very list.
  const std::vector<Bar>& bars = timescaling.bars();
  const std::string copied = "Current";
  struct Case {
    const char* name;
    std::string_view barName;
    const Bar* expected;
  };
  // The same name is asked for through texts stored in different places. The answer must depend on
  // the characters, not on whose text the view points into.
  const Case cases[] = {
      {"a view of the first bar's name", bars[0].name, &bars[0]},
      {"a view of the later twin's name: the first of that name", bars[2].name, &bars[1]},
      {"a view of a copy", copied, &bars[1]},
      {"asked again", bars[2].name, &bars[1]},
      {"a name no bar has", "Planned", nullptr},
  };
  // One lookup serves all the queries, so whatever it remembers from earlier ones must not spoil
  // later answers.
  SegmentBarLookup lookup;
  for (const Case& c : cases) {
    EXPECT_EQ(lookup.find(timescaling, c.barName), c.expected) << c.name;
  }
  // Views of many texts: each still finds its bar.
  std::vector<std::string> texts(40, "Baseline");
  for (const std::string& text : texts) {
    EXPECT_EQ(lookup.find(timescaling, text), &bars[0]);
  }
  // After the many other texts a name from the beginning must still lead to the right bar.
  EXPECT_EQ(lookup.find(timescaling, bars[1].name), &bars[1]);
}

} // namespace
} // namespace tvx::render
