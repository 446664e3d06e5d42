/*
 * Checks how a gantt bar finds its two ends, how it is drawn into its slot, and which colour a
 * highlighted end takes. The fixture builds one activity in one storepoint and replaces the global
 * animation time source with its own counter, so a test moves time by assigning a number. The ends
 * are computed first from dates, running animations and the time scale, and the result is then
 * handed to the drawing call. The animations live in the render pack under the handle's
 * identifier, which ties the tests to the bar's name.
 */
#include "tvx/render/diagram/diagram_bar.hpp"

#include "scene_testing/display_list_dump.hpp"
#include "scene_testing/fake_platform_specifics.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/render/animation/steady_clock.hpp"
#include "tvx/render/diagram/bar_end_highlight.hpp"
#include "tvx/render/diagram/gantt_item_ids.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>

namespace tvx::render {
namespace {

using tvx::testing::day_of_2024;

// The index picks the end, 0 for the start and 1 for the finish. The finish is given a green
// brush, but without an endpoint style that brush must not count.
TEST(BarEndHighlightTest, TheEndSymbolsColourOrTheBodys) {
  Bar bar;
  bar.brush = HatchBrush{3, Color{0, 0, 0, 1}, Color{0.0f, 0.5f, 1.0f, 1.0f}};
  bar.start.emplace(ActivityExpression());
  bar.start->brush = SolidBrush{Color{1, 0, 0, 1}};
  bar.start->endpoint_style = EndpointStyle::Diamond;
  bar.finish.emplace(ActivityExpression());
  bar.finish->brush = SolidBrush{Color{0, 1, 0, 1}};
  BarColors colors;
  EXPECT_EQ(bar_end_color(bar, 0, colors), (Color{1, 0, 0, 1}));
  // A finish without a symbol shows the body's colour: a hatch's background.
  EXPECT_EQ(bar_end_color(bar, 1, colors), (Color{0.0f, 0.5f, 1.0f, 1.0f}));
  // Colours set in the look win over the bar's own brushes. The start has a symbol and takes
  // startFill, while the finish without one takes bodyFill.
  colors.startFill = Color{0, 0, 1, 1};
  colors.bodyFill = Color{1, 1, 0, 1};
  EXPECT_EQ(bar_end_color(bar, 0, colors), (Color{0, 0, 1, 1}));
  EXPECT_EQ(bar_end_color(bar, 1, colors), (Color{1, 1, 0, 1}));

  RenderPack pack;
  pack.clear();
  // The list may already hold commands after clear(), so the new one is found by counting from
  // here and not from zero.
  const std::size_t first = pack.currentCommands().size();
  // The mark lies 2 px inside the end on every side: 12 x 14 at (10, 20) becomes 8 x 10 at (12,
  // 22). Its pen is the colour times 0.7 and its fill the colour times 0.4, so blue 1.0 gives 0.7
  // and 0.4.
  draw_bar_end_highlight({10, 20, 12, 14}, Color{0.0f, 0.5f, 1.0f, 1.0f}, pack);
  ASSERT_EQ(pack.currentCommands().size(), first + 1);
  EXPECT_EQ(render::testing::dump_command(pack.currentCommands()[first]),
            "Rectangle (12, 22, 8, 10) pen(rgba(0, 0.35, 0.7, 1), 1, style 0, aa 0) solid(rgba(0, 0.2, 0.4, 1))");
}

class DiagramBarTest : public ::testing::Test {
protected:
  DiagramBarTest() : layout(generate_uuid(), "Gantt") {
    // The source is global and the lambda holds this fixture's address, so it must be taken out
    // again before the fixture dies.
    set_animation_time_source([this] { return now; });
    storepoint = project.createStorepoint("Current", true);
    layout.setStorepoint(storepoint);
    activity = storepoint->createActivity(Activity("A100", storepoint));
    // The name is hashed into the identifier of the bar and its handles. It must equal the string
    // the animation test uses, or the animation is stored under an identifier the bar does not
    // look up.
    bar.name = "Current";
    bar.brush = SolidBrush{Color{0.0f, 0.5f, 1.0f, 1.0f}};
    pack.platform = render::testing::make_fake_platform();
    pack.clear();
  }
  // Puts back an empty source, since a later test would otherwise read the counter of a destroyed
  // fixture.
  ~DiagramBarTest() override { set_animation_time_source({}); }

  DiagramBar diagram_bar(bool interactive) {
    return DiagramBar{bar,     *activity, *storepoint, project, layout, day_of_2024(1), day_of_2024(5), 10, 20, 0,
                      30,      interactive, scale,     pane,    actions, pack};
  }

  std::int64_t now = 0;
  Project project;
  Storepoint* storepoint = nullptr;
  GanttLayout layout;
  const Activity* activity = nullptr;
  Bar bar;
  RenderPack pack;
  UIActions actions;
  const Pane pane{"gantt_diagram", {0, 0, 400, 200}, {0, 0}};
  // Day 0 lies at x 0 and a day is 10 px wide, so day 1 is at x 10 and day 5 at x 50.
  const TimeScale scale{day_of_2024(0), 10.0};
};

TEST_F(DiagramBarTest, EndsFollowTheirAnimatedDates) {
  DiagramBarEnds ends = diagram_bar_ends(diagram_bar(false));
  EXPECT_EQ(ends.startX, 10.0);
  EXPECT_EQ(ends.finishX, 50.0);
  EXPECT_EQ(ends.startDate, day_of_2024(1));

  // An end released after a drag glides to its new date.
  const std::uint64_t finishHandle = finish_handle_id(diagram_activity_id(activity->getUuid(), "Current"));
  // The glide starts at the time of the animateTo call, so it has to be set up while the counter
  // is still 0.
  Animated<DateTime> finish(day_of_2024(5));
  finish.animateTo(day_of_2024(9), 200'000'000, EasingType::Linear);
  pack.animations.emplace(finishHandle, finish);
  // Half of the duration has passed: day 5 + (9 - 5) / 2 is day 7, at x 70. The bar itself still
  // says day 5, so the animated date takes precedence.
  now = 100'000'000;
  ends = diagram_bar_ends(diagram_bar(false));
  EXPECT_EQ(ends.startX, 10.0);
  EXPECT_EQ(ends.finishX, 70.0);
  EXPECT_EQ(ends.finishDate, day_of_2024(7));
  // Past its end the animation stays at its target, day 9, and does not fall back to the bar's own
  // date.
  now = 300'000'000;
  ends = diagram_bar_ends(diagram_bar(false));
  EXPECT_EQ(ends.finishX, 90.0);
}

TEST_F(DiagramBarTest, DrawsTheBarInItsSlot) {
  const DiagramBar placed = diagram_bar(false);
  const std::optional<rect_di> extent =
      draw_diagram_bar(placed, diagram_bar_ends(placed), DiagramBarLook{}, std::nullopt, DrawnLabelList::shared_empty());
  ASSERT_TRUE(extent);
  EXPECT_EQ(*extent, (rect_di{10, 10, 40, 10}));
}

} // namespace
} // namespace tvx::render
