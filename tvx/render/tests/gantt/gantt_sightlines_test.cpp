/*
 * Checks the drawing commands and label boxes that gantt_diagram_sightline produces for single
 * lines, shaded nets and repeating intervals. The fixture builds two linked storepoints, a layout
 * and a time scale, and hands them to the function through one context. Drawing lands in the root
 * list of pack, which pushed() turns into text for exact comparison. Label boxes gather in
 * context.labels, so within a test the position of a label depends on the draws before it.
 * GoogleTest builds a new fixture for each test, so both lists start afresh.
 */
#include "tvx/render/gantt/gantt_sightlines.hpp"

#include "scene_testing/display_list_dump.hpp"
#include "scene_testing/fake_platform_specifics.hpp"

#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace tvx::render {
namespace {

using tvx::testing::at;

// Compiles the text of a layout expression. Text that does not compile is reported as a non-fatal
// failure, and a default expression is returned so that the test can run on instead of reading an
// empty optional.
LayoutExpression layout_expression(std::string_view text) {
  std::optional<LayoutExpression> compiled = layout_expression_if_valid(compile_layout_expression(text));
  EXPECT_TRUE(compiled) << text;
  return compiled.value_or(LayoutExpression());
}

// A storepoint with data date 6 March 2024 (x 50 at 10 pixels per day from
// 1 March), updated from one with data date 4 March (x 30).
class GanttSightlinesTest : public ::testing::Test {
protected:
  GanttSightlinesTest() : layout(generate_uuid(), "Layout") {
    previous = project.createStorepoint("Previous", true);
    previous->setDataDate(at(2024, 3, 4));
    current = project.createStorepoint("Current", true);
    current->setDataDate(at(2024, 3, 6));
    // The parent link is what [Previous Storepoint] resolves through; clearing it leaves that
    // expression without a date, as the last test here relies on.
    current->setParentUuid(previous->getUuid());
    layout.setStorepoint(current);
    pack.platform = testing::make_fake_platform();
    // Opens the root group, so the list already holds one command before anything is drawn;
    // pushed() skips it by starting at index 1.
    pack.clear();
  }

  // The commands pushed so far after the root's BeginGroup, the scopes of
  // the single sightlines left out and font handles hidden.
  std::string pushed() const {
    std::string lines;
    for (std::size_t i = 1; i < pack.rootList().size(); ++i) {
      const std::string line = testing::dump_command(pack.rootList()[i]);
      // Matches on the name prefix, so the clip commands named "net_clipping" stay in the text
      // while the scopes around single lines drop out.
      if (line.find("sightline_") == std::string::npos) {
        lines += line + "\n";
      }
    }
    // Font handles are hexadecimal values that say nothing about the layout of a sightline, so a
    // fixed letter stands in for them and the comparison does not depend on them.
    return std::regex_replace(lines, std::regex("font\\([0-9a-f]+,"), "font(F,");
  }

  // Builds a line with a red pen 2 pixels wide; without a label argument, drawing it leaves
  // context.labels alone.
  static ExpressionSightline line_at(std::string_view date, std::optional<SightlineLabel> label = std::nullopt) {
    return ExpressionSightline{layout_expression(date), Pen{{1, 0, 0, 1}, 2, 0, 0}, std::move(label)};
  }

  Project project;
  Storepoint* previous = nullptr;
  Storepoint* current = nullptr;
  GanttLayout layout;
  RenderPack pack;
  const TimeScale scale{at(2024, 3, 1), 10};
  // Content is scrolled by 10 pixels, so window x is content x - 10 + 100: content x 30 becomes
  // 120.
  const Pane pane{"gantt_diagram", {100, 20, 400, 300}, {10, 0}};
  // Must stay declared after layout, scale, pane and pack, since members are initialised in
  // declaration order. It is also set up before the constructor body runs, so the storepoint and
  // platform assigned there have to reach it through layout and pack.
  SightlineContext context{layout, scale, pane, pack, 13.0, {}};
};

// Covers four ways to draw nothing: a line and a net whose leading flag is 0, a visible line whose
// expression yields a number instead of a date, and a visible interval with a count of 0. All
// share one context, so a single stray command or label from one of them fails the test.
TEST_F(GanttSightlinesTest, HiddenOrUndatedSightlinesDrawNothing) {
  const Sightline cases[] = {
      Sightline{0, line_at("[Data Date]")},
      Sightline{1, line_at("1 + 1")},
      Sightline{0, SightlineNet{line_at("[Data Date]"), line_at("[Data Date]"), SolidBrush{}}},
      Sightline{1, IntervalSightline{BaseUnit::Days, 0, Pen{}}},
  };
  for (const Sightline& sightline : cases) {
    gantt_diagram_sightline(context, sightline);
  }
  EXPECT_EQ(pushed(), "");
  EXPECT_TRUE(context.labels.empty());
}

TEST_F(GanttSightlinesTest, AnExpressionSightlineStandsAtItsDate) {
  gantt_diagram_sightline(context, Sightline{1, line_at("[Data Date]")});
  EXPECT_EQ(pushed(), "Line (50, 0) (50, 300) pen(rgba(1, 0, 0, 1), 2, style 0, aa 1)\n");
}

TEST_F(GanttSightlinesTest, ANetShadesTheBandInWindowCoordinatesUnderBothLines) {
  // Start is the later date here (x 50) and finish the earlier one (x 30), yet the band still has
  // a positive width of 20 and begins at the smaller x, 30, which is 120 in the window. The two
  // lines keep content coordinates and follow in the order start, finish, after the clip has
  // ended, so the fill cannot cover them.
  const HatchBrush fill{3, {0, 0, 1, 0.5f}, {0, 0, 0, 0}};
  gantt_diagram_sightline(context, Sightline{1, SightlineNet{line_at("[Data Date]"),
                                                             line_at("[Previous Storepoint].[Data Date]"), fill}});
  EXPECT_EQ(pushed(), "BeginClip (100, 20, 400, 300) \"net_clipping\"\n"
                      "Rectangle (120, 20, 20, 300) no pen hatch(3, rgba(0, 0, 1, 0.5), rgba(0, 0, 0, 0))\n"
                      "EndClip \"net_clipping\"\n"
                      "Line (50, 0) (50, 300) pen(rgba(1, 0, 0, 1), 2, style 0, aa 1)\n"
                      "Line (30, 0) (30, 300) pen(rgba(1, 0, 0, 1), 2, style 0, aa 1)\n");
}

// The order of the calls matters, because a label is placed against the boxes already in
// context.labels. A colliding label moves up by its own 30 pixels of text plus a gap of 5, giving
// y 265, 230 and 195 for the first three.
TEST_F(GanttSightlinesTest, NearbyLabelsStackAndDistantOnesDoNot) {
  const auto labelled = [](std::string_view date, std::int32_t side) {
    return Sightline{1, line_at(date, tvx::SightlineLabel{std::string("Label"), side})};
  };
  // The first label, left of x 50: its box spans x 35..48 and rises from
  // y 295 by its 30 pixels of text.
  gantt_diagram_sightline(context, labelled("[Data Date]", 0));
  ASSERT_EQ(context.labels.size(), 1u);
  const rect_di first = context.labels[0];
  EXPECT_EQ(first, (rect_di{35, 265, 13, 30}));
  // 1 day (10 px) to the right: within 5 + 13 pixels of the first box.
  gantt_diagram_sightline(context, labelled("[Data Date] + 1d", 0));
  ASSERT_EQ(context.labels.size(), 2u);
  EXPECT_EQ(context.labels[1].y, first.y - 5 - 30);
  // A right-placed label at the first line meets the second box.
  gantt_diagram_sightline(context, labelled("[Data Date]", 1));
  // Stacking goes on from the box at y 230, not from the first at 265, so the third label clears
  // both.
  EXPECT_EQ(context.labels[2].y, context.labels[1].y - 5 - 30);
  // Three days further the labels clear each other: no offset.
  gantt_diagram_sightline(context, labelled("[Data Date] + 5d", 0));
  EXPECT_EQ(context.labels[3].y, first.y);
  // Placements other than left and right never stack.
  gantt_diagram_sightline(context, labelled("[Data Date]", 2));
  // This label shares its date with the first one and would collide with it if its placement took
  // part in stacking.
  EXPECT_EQ(context.labels[4].y, first.y);
}

TEST_F(GanttSightlinesTest, IntervalSightlinesRepeatAcrossTheView) {
  gantt_diagram_sightline(context, Sightline{1, IntervalSightline{BaseUnit::Weeks, 1, Pen{{0, 0, 0, 1}, 1, 0, 0}}});
  const std::string dump = pushed();
  // Mondays 26 Feb, 4, 11, 18, 25 March and 1 April in a view of 40 days.
  EXPECT_NE(dump.find("Line (-40, 0)"), std::string::npos) << dump;
  // Monday 4 March is 3 days after the origin of the scale, hence x 30, and the next one is 7 * 10
  // pixels further at x 100. The line at -40 lies left of the visible content, which starts at x
  // 10, so the repetition begins before the edge of the view.
  EXPECT_NE(dump.find("Line (30, 0)"), std::string::npos) << dump;
  EXPECT_NE(dump.find("Line (100, 0)"), std::string::npos) << dump;
}

TEST_F(GanttSightlinesTest, TheDataDatePairBandsTheLastUpdate) {
  const Sightline& pair = data_date_sightlines();
  // Comparing addresses shows that repeated calls hand out the same object, so a caller may hold
  // on to the reference.
  EXPECT_EQ(&pair, &data_date_sightlines());
  const auto& net = std::get<SightlineNet>(pair.kind);
  EXPECT_EQ(net.start.date.source(), "[Previous Storepoint].[Data Date]");
  EXPECT_EQ(net.finish.date.source(), "[Data Date]");
  EXPECT_FALSE(net.start.label);
  gantt_diagram_sightline(context, pair);
  EXPECT_EQ(pushed(), "BeginClip (100, 20, 400, 300) \"net_clipping\"\n"
                      "Rectangle (120, 20, 20, 300) no pen hatch(3, rgba(0, 0.682, 0.98, 0.1), "
                      "rgba(0, 0.171, 0.245, 0.05))\n"
                      "EndClip \"net_clipping\"\n"
                      "Line (30, 0) (30, 300) pen(rgba(0, 0.682, 0.98, 1), 1, style 1, aa 1)\n"
                      "Line (50, 0) (50, 300) pen(rgba(0, 0.682, 0.98, 1), 1, style 1, aa 1)\n");
}

TEST_F(GanttSightlinesTest, WithoutAPreviousDataDateOnlyTheCurrentLineIsDrawn) {
  // A nil parent leaves the start of the net without a date. The band needs both dates and
  // disappears together with its clip, while the finish line is still drawn by itself.
  current->setParentUuid(boost::uuids::uuid{});
  gantt_diagram_sightline(context, data_date_sightlines());
  EXPECT_EQ(pushed(), "Line (50, 0) (50, 300) pen(rgba(0, 0.682, 0.98, 1), 1, style 1, aa 1)\n");
}

} // namespace
} // namespace tvx::render
