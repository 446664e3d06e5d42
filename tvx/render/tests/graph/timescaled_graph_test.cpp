/*
 * Checks the drawing commands of a time-scaled graph by comparing text dumps of the display list.
 * The fixture holds one schedule, layout, scale, pane and hand-made axis, and the tests turn
 * elements and activities into data per unit. drawn() runs single drawing functions against the
 * fixed axis, while frame() runs the whole graph, which finds its axes from the data. Both run one
 * frame on the shared driver and dump it afterwards, so a change to the scale, calendars or layout
 * shows at the next call.
 */
#include "tvx/render/graph/timescaled_graph.hpp"

#include "graph/cost_schedule.hpp"
#include "scene_testing/display_list_dump.hpp"
#include "scene_testing/frame_driver.hpp"
#include "scene_testing/text_count.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/graph.hpp"
#include "tvx/core/layout/graph_element.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tvx::render {
namespace {

using testing::count_of;
using testing::FrameDriver;
using testing::FrameInput;
using tvx::testing::at;

const ActivityDataTag start_tag{ActivityDataTarget::CurrentStart};
const ActivityDataTag finish_tag{ActivityDataTarget::CurrentFinish};
const ActivityDataTag cost_tag{ActivityDataTarget::BudgetedCost};
const Color curve_blue{0.2f, 0.4f, 0.8f, 1.0f};
const Color green{0.2f, 0.8f, 0.4f, 1.0f};
const Color curve_red{0.8f, 0.2f, 0.2f, 1.0f};

// Costs shown at 10 pixels per day from 1 January 2024: day d of January starts at x = 10 (d - 1).
// The graph pane is 300 x 200: plots 135 high from y 15 to 150.
class TimescaledGraphTest : public ::testing::Test, protected testing::CostSchedule {
protected:
  // The schedule is a base class, so storepoint exists before the members that use it and outlives
  // them. The clock is the first member, so the date is already fixed when the project and the
  // layout are built.
  TimescaledGraphTest() : clock(boost::gregorian::date(2024, 3, 4)), layout(generate_uuid(), "Gantt") {
    storepoint.setStartDate(at(2024, 1, 1));
    layout.setStorepoint(&storepoint);
  }

  // The element's data in days, weeks, months and years.
  GanttGraphData data_of(const TimescaledGraphElement& element, const std::vector<const Activity*>& activities) {
    GanttGraphData entry{&element, {}};
    // The loop order fixes the index: data[0] holds days, and the drawing tests rely on that. The
    // entry only points to the element, so the caller has to keep the element alive.
    for (const BaseUnit unit : {BaseUnit::Days, BaseUnit::Weeks, BaseUnit::Months, BaseUnit::Years}) {
      entry.data.emplace_back(&element, activities, unit, nullptr, nullptr);
    }
    return entry;
  }

  std::unique_ptr<TimescaledHistogramGraphElement> histogram(std::string name, const Color& color) {
    return std::make_unique<TimescaledHistogramGraphElement>(std::move(name), start_tag, finish_tag, cost_tag,
                                                             std::nullopt, color,
                                                             std::vector<InheritedGraphElement>{});
  }
  std::unique_ptr<TimescaledLineGraphElement> curve(std::string name, const Color& color) {
    return std::make_unique<TimescaledLineGraphElement>(std::move(name), start_tag, finish_tag, cost_tag, color,
                                                        true, std::vector<InheritedGraphElement>{});
  }

  // A false second field of the input means that the mouse is absent, so nothing is hovered by
  // default.
  std::string frame(const Graph* graph, const std::vector<GanttGraphData>& data, const FrameInput& input = {{0, 0}, false}) {
    driver.frame(input, [&](RenderPack& pack, UIActions&) {
      timescaled_graph(graph, data, project, layout, calendars, scale, pane, pack);
    });
    return testing::dump_display_list(driver.commands());
  }

  // The commands one drawing function pushes, with the mouse at m.
  template <class Draw>
  std::string drawn(Draw draw, std::optional<point_di> mouse = std::nullopt) {
    std::string dump;
    driver.frame({mouse.value_or(point_di{}), mouse.has_value()}, [&](RenderPack& pack, UIActions&) { draw(pack); });
    return testing::dump_display_list(driver.commands());
  }

  tvx::testing::ScopedFixedClock clock;
  Project project;
  GanttLayout layout;
  FrameDriver driver;
  std::vector<const Calendar*> calendars{storepoint.getDefaultCalendar()};
  TimeScale scale{at(2024, 1, 1), 10.0};
  Pane pane{"timescaled_graph", {0, 0, 300, 200}, {0, 0}};
  // The baseline is at y 15 + 135 = 150. A maximum of 10 over 135 pixels gives 13.5 per value, so
  // 4 reaches up to 150 - 54 = 96. The 13.5 is written out, not computed, so a new height or
  // maximum needs a new factor and new expected dumps.
  GraphAxis axis{0, 15, 300, 135, 10, 2, 13.5, BaseUnit::Days};
};

TEST_F(TimescaledGraphTest, WithoutAGraphNothingIsDrawn) {
  EXPECT_EQ(frame(nullptr, {}), "BeginGroup \"root\"\nEndGroup \"root\"\n");
}

// The plot scope clips to the whole pane and the legend takes its bottom 30 pixels, from y 170.
// Without elements there are no axis labels and no time tier.
TEST_F(TimescaledGraphTest, AGraphWithoutElementsDrawsItsScopesAndAnEmptyLegend) {
  const Graph graph("Costs");
  EXPECT_EQ(frame(&graph, {}), R"(BeginGroup "root"
BeginClip (0, 0, 300, 200) "timescaled_graph_clipping"
BeginTranslate (0, 0) "timescaled_graph_translation"
BeginGroup "translated timescaled graph"
EndGroup "translated timescaled graph"
EndTranslate "timescaled_graph_translation"
EndClip "timescaled_graph_clipping"
BeginClip (0, 170, 300, 30) "timescaled_graph_legend_clipping"
BeginTranslate (0, 170) "timescaled_graph_legend_translation"
EndTranslate "timescaled_graph_legend_translation"
EndClip "timescaled_graph_legend_clipping"
EndGroup "root"
)");
}

TEST_F(TimescaledGraphTest, HistogramBarsAndTheirLimit) {
  // 13.5 pixels per value in a 15-pixel slot at x 20.
  const rect_di slot{20, 15, 15, 135};
  EXPECT_EQ(drawn([&](RenderPack& pack) {
              histogram_bar(axis, slot, 0, 4, "Cost", cost_tag, curve_blue, std::nullopt, layout, project, pane, pack);
              // The base is the value already stacked: 4 puts the foot at y 96, and 2 more add 27
              // pixels, up to 69.
              histogram_bar(axis, slot, 4, 2, "Cost", cost_tag, green, std::nullopt, layout, project, pane, pack);
              // A value of 8 with a limit of 6 is split. The red excess of 2 x 13.5 = 27 pixels,
              // from y 69 up to 42, is pushed first, then the 81 pixels below the limit in the
              // element's colour.
              histogram_bar(axis, slot, 0, 8, "Cost", cost_tag, curve_blue, 6.0, layout, project, pane, pack);
              // A zero value pushes no rectangle at all.
              histogram_bar(axis, slot, 0, 0, "Cost", cost_tag, curve_blue, std::nullopt, layout, project, pane, pack);
            }),
            R"(BeginGroup "root"
Rectangle (20, 96, 15, 54) no pen solid(rgba(0.2, 0.4, 0.8, 1))
Rectangle (20, 69, 15, 27) no pen solid(rgba(0.2, 0.8, 0.4, 1))
Rectangle (20, 42, 15, 27) no pen solid(rgba(1, 0, 0, 1))
Rectangle (20, 69, 15, 81) no pen solid(rgba(0.2, 0.4, 0.8, 1))
EndGroup "root"
)");
}

// The limit of 6 lies at y 69. The mouse at y 50 is in the red excess (42 to 69) and gets no
// label; at y 100 it is in the coloured part (69 to 150) and gets one at its own position.
TEST_F(TimescaledGraphTest, OnlyTheElementColouredPartOfABarAnswersTheMouse) {
  const rect_di slot{20, 15, 15, 135};
  std::optional<GraphHoverLabel> over;
  std::optional<GraphHoverLabel> under;
  drawn([&](RenderPack& pack) {
    over = histogram_bar(axis, slot, 0, 8, "Cost", cost_tag, curve_blue, 6.0, layout, project, pane, pack);
  }, point_di{25, 50});
  drawn([&](RenderPack& pack) {
    under = histogram_bar(axis, slot, 0, 8, "Cost", cost_tag, curve_blue, 6.0, layout, project, pane, pack);
  }, point_di{25, 100});
  EXPECT_FALSE(over);
  ASSERT_TRUE(under);
  // The value shown is the limit the bar was cut at, written as the cost
  // field writes it.
  EXPECT_EQ(under->text, "Cost\n6.00");
  EXPECT_EQ(under->point, (point_di{25, 100}));
}

TEST_F(TimescaledGraphTest, StackedBarsSkipElementsWithoutValue) {
  // Three elements with 2, nothing and 3 on Tuesday 2 January.
  const auto a = histogram("A", curve_blue);
  const auto b = histogram("B", green);
  const auto c = histogram("C", curve_red);
  // The list below takes addresses inside these entries, so the vector must be complete before the
  // list is built and must not grow afterwards, or the pointers would dangle.
  const std::vector<GanttGraphData> entries{data_of(*a, {add(2, 2)}), data_of(*b, {add(4, 1)}),
                                            data_of(*c, {add(2, 3)})};
  Graph graph("Costs");
  graph.setHistogramsStyle(Graph::HistogramsStyle::Stacked);
  const std::vector<GraphEntry> list{{&entries[0].data[0], a.get()},
                                     {&entries[1].data[0], b.get()},
                                     {&entries[2].data[0], c.get()}};
  // C starts at the top of A, y 123, as if B were not there. Rectangles come day by day, so B on 4
  // January is pushed after C although it stands before it in the list.
  const std::string dump = drawn([&](RenderPack& pack) {
    draw_histograms(graph, list, axis, scale, layout, project, pane, pack);
  });
  // Day 2 spans x 10 to 19: a 9-pixel bar. A is 27 high from the bottom,
  // C stacks on it (40.5 rounded); B stands alone on day 4.
  EXPECT_EQ(dump, R"(BeginGroup "root"
Rectangle (10, 123, 9, 27) no pen solid(rgba(0.2, 0.4, 0.8, 1))
Rectangle (10, 82, 9, 41) no pen solid(rgba(0.8, 0.2, 0.2, 1))
Rectangle (30, 136, 9, 14) no pen solid(rgba(0.2, 0.8, 0.4, 1))
EndGroup "root"
)");
}

TEST_F(TimescaledGraphTest, SideBySideBarsShareTheirPeriod) {
  const auto a = histogram("A", curve_blue);
  const auto b = histogram("B", green);
  const std::vector<GanttGraphData> entries{data_of(*a, {add(2, 2)}), data_of(*b, {add(2, 4)})};
  // No style is set: the test relies on a new graph placing its histograms side by side.
  const Graph graph("Costs");
  const std::vector<GraphEntry> list{{&entries[0].data[0], a.get()}, {&entries[1].data[0], b.get()}};
  const std::string dump = drawn([&](RenderPack& pack) {
    draw_histograms(graph, list, axis, scale, layout, project, pane, pack);
  });
  // Day 2 spans x 10 to 20: each element gets half of it, less a pixel.
  EXPECT_EQ(dump, R"(BeginGroup "root"
Rectangle (10, 123, 4, 27) no pen solid(rgba(0.2, 0.4, 0.8, 1))
Rectangle (15, 96, 4, 54) no pen solid(rgba(0.2, 0.8, 0.4, 1))
EndGroup "root"
)");
}

TEST_F(TimescaledGraphTest, CurvesRunFromTheDataStartAndStayLevelAcrossGaps) {
  // Values 5, none and 2 on the first three days.
  const auto total = curve("Total", curve_red);
  // A curve shows running totals: 5 after day 1, still 5 after the empty day 2, and 7 after day 3,
  // at y 150 - 94.5 = 55.5. Each line is pushed twice, and the wider white one has to come first
  // or it would cover the coloured one.
  const GanttGraphData entry = data_of(*total, {add(1, 5), add(3, 2)});
  const std::vector<GraphEntry> list{{&entry.data[0], total.get()}};
  const std::string dump = drawn([&](RenderPack& pack) { draw_curves(list, axis, scale, layout, project, pane, pack); });
  // Every x but the first one pixel left of its boundary; 13.5 per value.
  EXPECT_EQ(dump, R"(BeginGroup "root"
Polyline [(0, 150); (9, 82.5); (19, 82.5); (29, 55.5)] pen(rgba(1, 1, 1, 1), 5, style 0, aa 0)
Polyline [(0, 150); (9, 82.5); (19, 82.5); (29, 55.5)] pen(rgba(0.8, 0.2, 0.2, 1), 3, style 0, aa 0)
EndGroup "root"
)");
}

TEST_F(TimescaledGraphTest, ScrolledCurvesKeepTheirHeight) {
  const auto total = curve("Total", curve_red);
  const GanttGraphData entry = data_of(*total, {add(1, 5), add(3, 2)});
  const std::vector<GraphEntry> list{{&entry.data[0], total.get()}};
  GraphAxis scrolled = axis;
  // Pixel 25 lies in day 3, which spans 20 to 30. The scale still begins on 1 January, so the
  // remaining point keeps x 29. A total begun at the edge of the view would be 2 instead of 7 and
  // lie at y 123.
  scrolled.x = 25;
  const std::string dump =
      drawn([&](RenderPack& pack) { draw_curves(list, scrolled, scale, layout, project, pane, pack); });
  // The view starts on day 3; the 5 of day 1 is already in the total.
  EXPECT_NE(dump.find("Polyline [(29, 55.5)] pen(rgba(0.8, 0.2, 0.2, 1), 3"), std::string::npos) << dump;
}

// The mouse at (27, 58) is beside the segment from (19, 82.5) to (29, 55.5). Hovering widens both
// pens by 4, from 5 to 9 and from 3 to 7, and the label sits on the nearer end of the segment, not
// at the mouse.
TEST_F(TimescaledGraphTest, AHoveredCurveIsThickerAndNamesTheNearerTotal) {
  const auto total = curve("Total", curve_red);
  const GanttGraphData entry = data_of(*total, {add(1, 5), add(3, 2)});
  const std::vector<GraphEntry> list{{&entry.data[0], total.get()}};
  std::optional<GraphHoverLabel> hover;
  const std::string dump = drawn(
      [&](RenderPack& pack) { hover = draw_curves(list, axis, scale, layout, project, pane, pack); },
      point_di{27, 58});
  EXPECT_NE(dump.find("pen(rgba(1, 1, 1, 1), 9, style 0"), std::string::npos) << dump;
  EXPECT_NE(dump.find("pen(rgba(0.8, 0.2, 0.2, 1), 7, style 0"), std::string::npos);
  ASSERT_TRUE(hover);
  EXPECT_EQ(hover->text, "Total\n7.00");
  EXPECT_EQ(hover->point, (point_di{29, 55.5}));
  // Nearer the start of the segment: the total before it.
  drawn([&](RenderPack& pack) { hover = draw_curves(list, axis, scale, layout, project, pane, pack); },
        point_di{20, 80});
  ASSERT_TRUE(hover);
  EXPECT_EQ(hover->text, "Total\n5.00");
}

TEST_F(TimescaledGraphTest, AnAxisWithoutMaximumDrawsNoBarsOrCurves) {
  const auto total = curve("Total", curve_red);
  const GanttGraphData entry = data_of(*total, {add(1, 5)});
  const std::vector<GraphEntry> list{{&entry.data[0], total.get()}};
  // The data does hold a value, so it is the default axis alone that keeps both functions from
  // drawing.
  const GraphAxis empty;
  const Graph graph("Costs");
  EXPECT_EQ(drawn([&](RenderPack& pack) {
              draw_curves(list, empty, scale, layout, project, pane, pack);
              draw_histograms(graph, list, empty, scale, layout, project, pane, pack);
            }),
            "BeginGroup \"root\"\nEndGroup \"root\"\n");
}

TEST_F(TimescaledGraphTest, AWholeGraphDrawsAxesTheTimeAxisAndTheLegend) {
  const auto cost = histogram("Cost", curve_blue);
  const auto total = curve("Total", curve_red);
  Graph graph("Costs");
  // The graph holds clones while the data below points to the originals, so drawing must not
  // depend on the two being the same object.
  graph.addElement(cost->clone());
  graph.addElement(total->clone());
  const std::vector<GanttGraphData> entries{data_of(*cost, {add(2, 4), add(3, 6)}),
                                            data_of(*total, {add(2, 4), add(3, 6)})};
  const std::string dump = frame(&graph, entries);
  // 10 pixels per day: days are the automatic unit; bars of days 2 and 3.
  EXPECT_EQ(count_of(dump, "Rectangle (10, "), 1u) << dump;
  // One curve gives two polylines, the white one and the coloured one over it.
  EXPECT_EQ(count_of(dump, "\nPolyline"), 2u);
  // Axis labels: the histogram's up to 6 at the left (money, two
  // decimals), the curve's up to its total 10
  // at the right.
  EXPECT_NE(dump.find("\"$6.00\""), std::string::npos);
  EXPECT_NE(dump.find("\"$10.00\""), std::string::npos);
  // The day tier below the plot and the legend entries.
  EXPECT_NE(dump.find("BeginTranslate (0, 150) \"timescale_translation\""), std::string::npos);
  // The position is relative to the legend's own translation, whose origin is (0, 170) in this
  // pane.
  EXPECT_NE(dump.find("CachedText (18, 20) \"Cost\""), std::string::npos);
  EXPECT_NE(dump.find("\"Total\""), std::string::npos);
}

TEST_F(TimescaledGraphTest, SightlinesStopAboveTheFooterAndShowNoLabels) {
  storepoint.setDataDate(at(2024, 1, 8));
  std::vector<Sightline> lines = default_sightlines();
  for (Sightline& line : lines) {
    line.visible = std::holds_alternative<IntervalSightline>(line.kind) ? 0 : 1;
  }
  layout.timescaling().setSightlines(lines);
  Graph graph("Costs");
  graph.setShowSightlines(true);
  // The band starts at 7 x 10 = 70 and is 28 x 10 = 280 wide, so it runs to x 350. The clip cuts
  // it at the pane's 300, and the clip's height of 150 keeps it out of the time tier and the
  // legend.
  const std::string dump = frame(&graph, {});
  // The data date is 70 pixels in; the look-ahead band reaches four weeks
  // on.
  EXPECT_NE(dump.find("BeginClip (0, 0, 300, 150) \"net_clipping\"\nRectangle (70, 0, 280, 150) no pen hatch("),
            std::string::npos)
      << dump;
  EXPECT_NE(dump.find("BeginClip (0, 0, 300, 150) \"sightline_clipping\""), std::string::npos);
  // The search matches CachedText as well, because that name ends in the same characters. The
  // graph has no elements and so no axis or legend labels that could be mistaken for a
  // sightline's.
  EXPECT_EQ(dump.find("Text ("), std::string::npos);
  graph.setShowSightlines(false);
  EXPECT_EQ(frame(&graph, {}).find("sightline_clipping"), std::string::npos);
}

TEST_F(TimescaledGraphTest, NonWorkingDaysOfTheCalendarsInUseAreShadedFirstWhenShown) {
  Graph graph("Costs");
  EXPECT_EQ(frame(&graph, {}).find("common_nonworking_days"), std::string::npos);
  graph.setShowNonWorkingDays(true);
  // The weekends of January over the whole pane, below the plot.
  const std::string dump = frame(&graph, {});
  // rfind at position 0 returns 0 only if the dump begins with this text, so the shading has to
  // come before everything else. 6 January 2024 is a Saturday, hence x 50 and 60 for the first
  // weekend. The pane holds 30 days, up to the fourth weekend, and the rectangles reach one pixel
  // past its top and bottom.
  EXPECT_EQ(dump.rfind("BeginGroup \"root\"\n"
                       "BeginClip (0, 0, 300, 200) \"common_nonworking_days_clipping\"\n"
                       "BeginTranslate (0, 0) \"common_nonworking_days_translation\"\n"
                       "Path [rect (50, -1, 10, 202); rect (60, -1, 10, 202); rect (120, -1, 10, 202); "
                       "rect (130, -1, 10, 202); rect (190, -1, 10, 202); rect (200, -1, 10, 202); "
                       "rect (260, -1, 10, 202); rect (270, -1, 10, 202)] ",
                       0),
            0u)
      << dump;
  // A model without calendars has no common non-working days.
  calendars.clear();
  EXPECT_NE(frame(&graph, {}).find("Path [] "), std::string::npos);
  // Below 5 pixels a day nothing is shaded.
  scale.pixelsPerDay = 5;
  // The calendar goes back first, so that the missing shading is due to the scale alone. At
  // exactly 5 pixels a day it is already off.
  calendars.push_back(storepoint.getDefaultCalendar());
  EXPECT_EQ(frame(&graph, {}).find("common_nonworking_days"), std::string::npos);
}

} // namespace
} // namespace tvx::render
