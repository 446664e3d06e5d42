/*
 * Checks how a graph axis is scaled, labelled and drawn. Cost activities from CostSchedule become
 * graph data, graph_axis turns that data and the plot height into a maximum, a step and a scale,
 * and the drawing functions push grid lines, ticks and labels from the result. Scaling is tested
 * on computed axes, whereas the golden dumps use axes written out by hand so that their pixel
 * positions can be followed. Each dump comes from a new RenderPack and includes the root group.
 */
#include "tvx/render/graph/graph_axis.hpp"

#include "graph/cost_schedule.hpp"
#include "scene_testing/display_list_dump.hpp"
#include "scene_testing/fake_platform_specifics.hpp"
#include "tvx/core/layout/graph_element.hpp"
#include "tvx/core/values/currency.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace tvx::render {
namespace {

constexpr double nan_value = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

// The step is range / divisions moved to a round number, which may be smaller or larger: 12 / 5 =
// 2.4 gives 2, while 17 / 5 = 3.4 gives 5 and 350 / 5 = 70 gives 100. A range that is zero,
// negative or not finite, or a division count of zero, gives 0, which callers have to treat as
// having no step.
TEST(NiceStepTest, OneTwoFiveOrTenTimesAPowerOfTen) {
  struct Case {
    double range;
    double divisions;
    double step;
  };
  const std::vector<Case> cases{
      {87, 5, 20},    {12, 5, 2},     {7, 5, 1},        {0.3, 5, 0.1},     {1000, 10, 100},
      {350, 5, 100},  {17, 5, 5},     {3e12, 5, 1e12},  {0, 5, 0},         {-10, 5, 0},
      {nan_value, 5, 0}, {infinity, 5, 0}, {10, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(nice_step(c.range, c.divisions), c.step) << c.range << " / " << c.divisions;
  }
}

// Prefixes start at 1000 and end at Y; small values such as 0.001 get none, and negative zero
// loses its sign. Spans are cut to whole numbers after scaling, so 1500 becomes 1.5 and then "1k".
// Currency counts thousandths, so 50 corresponds to currency_t{50'000}; with a prefix only the
// whole part is shown.
TEST(AxisLabelTest, PrefixesAndKinds) {
  struct Case {
    AxisValueKind kind;
    double value;
    std::string label;
  };
  const std::vector<Case> cases{
      {std::nullopt, 999, "999"},
      {std::nullopt, 1000, "1k"},
      {std::nullopt, 1500, "1.5k"},
      {std::nullopt, 2500000, "2.5M"},
      {std::nullopt, 40, "40"},
      {std::nullopt, 0.5, "0.5"},
      {std::nullopt, 0.001, "0.001"},
      {std::nullopt, 0, "0"},
      {std::nullopt, -0.0, "0"},
      {std::nullopt, -2000, "-2k"},
      {std::nullopt, 3e12, "3T"},
      {std::nullopt, 4e24, "4Y"},
      // Beyond Y: no prefix.
      {std::nullopt, 5e27, "5e+27"},
      {std::size_t{2}, 1500, "1.5k"},
      {axis_kind_span, 1500, "1k"},
      {axis_kind_span, 2.5, "2"},
      {axis_kind_currency, 50, currency_to_str(currency_t{50'000})},
      {axis_kind_currency, 1500, currency_to_whole_str(currency_t{1'500}) + "k"},
  };
  for (const Case& c : cases) {
    // The label may own its string, so the view is taken and compared within one expression, while
    // the temporary is still alive. The 99 merely marks a missing kind in the failure message.
    EXPECT_EQ(text_view(axis_label(c.kind, c.value)), c.label) << c.value << " kind " << c.kind.value_or(99);
  }
}

TEST(AxisLabelTest, ValuesThatAreNotFiniteGetATextButNoCacheEntry) {
  // The alternative held shows who owns the text: NaN and infinity return a string of their own, a
  // finite value returns a view of text stored elsewhere.
  EXPECT_TRUE(std::holds_alternative<std::string>(axis_label(std::nullopt, nan_value)));
  EXPECT_TRUE(std::holds_alternative<std::string>(axis_label(std::nullopt, infinity)));
  EXPECT_TRUE(std::holds_alternative<std::string_view>(axis_label(std::nullopt, 20)));
}

// Histograms and curves of the budgeted cost. The fake platform's font is
// 13 high, so a grid line needs 18 pixels.
class GraphAxisTest : public ::testing::Test, protected testing::CostSchedule {
protected:
  GraphAxisTest()
      : histogram("Cost", ActivityDataTag{ActivityDataTarget::CurrentStart},
                  ActivityDataTag{ActivityDataTarget::CurrentFinish},
                  ActivityDataTag{ActivityDataTarget::BudgetedCost}, std::nullopt, Color{0.2f, 0.4f, 0.8f, 1.0f}, {}),
        curve("Cumulative cost", ActivityDataTag{ActivityDataTarget::CurrentStart},
              ActivityDataTag{ActivityDataTarget::CurrentFinish}, ActivityDataTag{ActivityDataTarget::BudgetedCost},
              Color{0.8f, 0.2f, 0.2f, 1.0f}, true, {}) {}

  // Keeps a pointer to the element, so the element must outlive the data, and later changes to it
  // show up in data built earlier.
  TimescaledGraphElementData data(const TimescaledGraphElement& element, std::vector<const Activity*> activities) {
    return TimescaledGraphElementData(&element, activities, BaseUnit::Days, nullptr, nullptr);
  }

  // A plot of the given height: 65 pixels go to headroom and the footer.
  static rect_di visible(double plotHeight) { return {0, 0, 200, plotHeight + 65}; }

  // Both elements sum the same budgeted cost between the current start and finish; the curve
  // starts out accumulating and the histogram does not.
  TimescaledHistogramGraphElement histogram;
  TimescaledLineGraphElement curve;
  testing::FakePlatformSpecifics platform;
};

// The step is chosen first and the data maximum is then raised to a multiple of it: 87 becomes 90
// with a step of 10 but 100 with 20 or 50. The two activities fall on different days, so the
// maximum is the larger cost, 87, and not their sum.
TEST_F(GraphAxisTest, ScalesToTheDataWithGridLinesAFontLineApart) {
  struct Case {
    std::string name;
    double plotHeight;
    std::optional<double> forced;
    double maximum;
    double step;
  };
  const std::vector<Case> cases{
      // n = 5: 87 / 5 = 17.4 gives 20; 87 is raised to 100.
      {"five divisions", 300, std::nullopt, 100, 20},
      // n = max(5, 5 * round(2)) = 10: 8.7 gives 10.
      {"ten divisions on a tall plot", 1000, std::nullopt, 90, 10},
      // Only 2 divisions of at least 18 pixels fit into 40: 43.5 gives 50.
      {"two divisions on a low plot", 40, std::nullopt, 100, 50},
      {"a forced maximum", 300, 250.0, 250, 50},
      {"a forced maximum of 0", 300, 0.0, 0, 0},
  };
  const TimescaledGraphElementData series = data(histogram, {add(2, 87), add(3, 40)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const GraphAxis axis = graph_axis(visible(c.plotHeight), series, platform, c.forced);
    // Of the 65 extra pixels 15 lie above the plot, which leaves 50 below it for the footer.
    EXPECT_EQ(axis.top, 15);
    EXPECT_EQ(axis.height, c.plotHeight);
    EXPECT_DOUBLE_EQ(axis.maximum, c.maximum);
    EXPECT_DOUBLE_EQ(axis.step, c.step);
    // An axis with a maximum of 0 must report a scale of 0 instead of dividing by zero.
    EXPECT_DOUBLE_EQ(axis.pixelsPerValue, c.maximum > 0 ? c.plotHeight / c.maximum : 0.0);
    EXPECT_EQ(axis.drawable(), c.maximum > 0);
    EXPECT_EQ(axis.unit, BaseUnit::Days);
  }
}

TEST_F(GraphAxisTest, AnAccumulatingCurveSpansTheSumOfItsPeriods) {
  const TimescaledGraphElementData series = data(curve, {add(1, 3), add(2, 4), add(3, 5)});
  const GraphAxis axis = graph_axis(visible(300), series, platform, std::nullopt);
  // 12 / 5 = 2.4 gives a step of 2; 12 is a multiple of it.
  EXPECT_DOUBLE_EQ(axis.step, 2);
  EXPECT_DOUBLE_EQ(axis.maximum, 12);
  // The same series is measured again after the switch. Without accumulation the largest single
  // day counts, 5 instead of 3 + 4 + 5 = 12, and 5 / 5 gives a step of 1.
  curve.accumulate = false;
  const GraphAxis plain = graph_axis(visible(300), series, platform, std::nullopt);
  EXPECT_DOUBLE_EQ(plain.maximum, 5);
  EXPECT_DOUBLE_EQ(plain.step, 1);
}

// With no activities the axis is not drawable, and all four drawing functions must then leave the
// list untouched, so only the empty root group remains.
TEST_F(GraphAxisTest, AnAxisWithoutAPositiveMaximumDrawsNothing) {
  const GraphAxis axis = graph_axis(visible(300), data(histogram, {}), platform, std::nullopt);
  EXPECT_FALSE(axis.drawable());
  EXPECT_EQ(axis.pixelsPerValue, 0.0);
  RenderPack pack;
  pack.platform = testing::make_fake_platform();
  pack.clear();
  draw_histogram_grid(axis, pack);
  draw_curve_grid(axis, pack);
  draw_histogram_axis(axis, std::nullopt, platform, pack);
  draw_curve_axis(axis, std::nullopt, platform, pack);
  pack.endRoot();
  EXPECT_EQ(testing::dump_display_list(pack.rootList()), "BeginGroup \"root\"\nEndGroup \"root\"\n");
}

// The commands one drawing function pushes for the axis.
template <class Draw>
std::string drawn(Draw draw) {
  RenderPack pack;
  pack.platform = testing::make_fake_platform();
  pack.clear();
  draw(pack);
  // Closing the root after the drawing is what puts the EndGroup line into the expected texts.
  pack.endRoot();
  return testing::dump_display_list(pack.rootList());
}

// Starts at x 0, y 15 and is 200 by 300 pixels, with a maximum of 100 and a step of 20. The scale
// is written by hand and has to equal height / maximum, 300 / 100 = 3. A value v lies at y 315 - 3
// * v, so 20 is at 255 and 100 at 15.
const GraphAxis plot{0, 15, 200, 300, 100, 20, 3, BaseUnit::Days};

// The grid includes the baseline at 315, which the axes leave without tick and label. The curve
// grid uses the same positions in a lighter grey, so its test checks the colour and one line only.
TEST_F(GraphAxisTest, GridGoldens) {
  EXPECT_EQ(drawn([](RenderPack& pack) { draw_histogram_grid(plot, pack); }), R"(BeginGroup "root"
Line (0, 315) (200, 315) pen(rgba(0.829, 0.829, 0.829, 1), 1, style 0, aa 0)
Line (0, 255) (200, 255) pen(rgba(0.829, 0.829, 0.829, 1), 1, style 0, aa 0)
Line (0, 195) (200, 195) pen(rgba(0.829, 0.829, 0.829, 1), 1, style 0, aa 0)
Line (0, 135) (200, 135) pen(rgba(0.829, 0.829, 0.829, 1), 1, style 0, aa 0)
Line (0, 75) (200, 75) pen(rgba(0.829, 0.829, 0.829, 1), 1, style 0, aa 0)
Line (0, 15) (200, 15) pen(rgba(0.829, 0.829, 0.829, 1), 1, style 0, aa 0)
EndGroup "root"
)");
  const std::string curveGrid = drawn([](RenderPack& pack) { draw_curve_grid(plot, pack); });
  EXPECT_EQ(curveGrid.find("0.829"), std::string::npos);
  EXPECT_NE(curveGrid.find("Line (0, 315) (200, 315) pen(rgba(0.929, 0.929, 0.929, 1)"), std::string::npos);
}

// The strip is the widest label plus 5 pixels on both sides, 18 + 10 = 28. Labels are
// right-aligned: "20" is 12 wide and starts at 28 - 5 - 12 = 11, "100" at 5. Ticks take the last 4
// pixels of the strip.
TEST_F(GraphAxisTest, HistogramAxisGolden) {
  // "100" is the widest label (18): the strip is 28 wide, labels end 5
  // pixels before its edge and sit centred on their lines.
  EXPECT_EQ(drawn([&](RenderPack& pack) { draw_histogram_axis(plot, std::nullopt, platform, pack); }),
            R"(BeginGroup "root"
Rectangle (0, 0, 28, 315) no pen solid(rgba(1, 1, 1, 0.863))
Line (28, 0) (28, 315) pen(rgba(0.3, 0.3, 0.3, 1), 1, style 0, aa 0)
CachedText (11, 260) "20" font(13c2a8ffafc60ce6, 10.667) rgba(0.3, 0.3, 0.3, 1)
Line (24, 255) (28, 255) pen(rgba(0.3, 0.3, 0.3, 1), 1, style 0, aa 0)
CachedText (11, 200) "40" font(13c2a8ffafc60ce6, 10.667) rgba(0.3, 0.3, 0.3, 1)
Line (24, 195) (28, 195) pen(rgba(0.3, 0.3, 0.3, 1), 1, style 0, aa 0)
CachedText (11, 140) "60" font(13c2a8ffafc60ce6, 10.667) rgba(0.3, 0.3, 0.3, 1)
Line (24, 135) (28, 135) pen(rgba(0.3, 0.3, 0.3, 1), 1, style 0, aa 0)
CachedText (11, 80) "80" font(13c2a8ffafc60ce6, 10.667) rgba(0.3, 0.3, 0.3, 1)
Line (24, 75) (28, 75) pen(rgba(0.3, 0.3, 0.3, 1), 1, style 0, aa 0)
CachedText (5, 20) "100" font(13c2a8ffafc60ce6, 10.667) rgba(0.3, 0.3, 0.3, 1)
Line (24, 15) (28, 15) pen(rgba(0.3, 0.3, 0.3, 1), 1, style 0, aa 0)
EndGroup "root"
)");
}

// Mirrors the histogram axis at the right edge, with labels left-aligned 10 pixels into the strip:
// 10 + 12 + 10 = 32 wide, starting at 200 - 32 = 168. At 0.1 pixels per value a step of 1000 is
// 100 pixels, so "1k" belongs to y 315 - 100 = 215.
TEST_F(GraphAxisTest, CurveAxisGoldenWithPrefixes) {
  const GraphAxis thousands{0, 15, 200, 300, 3000, 1000, 0.1, BaseUnit::Weeks};
  EXPECT_EQ(drawn([&](RenderPack& pack) { draw_curve_axis(thousands, std::nullopt, platform, pack); }),
            R"(BeginGroup "root"
Rectangle (168, 0, 32, 315) no pen solid(rgba(1, 1, 1, 0.863))
Line (168, 0) (168, 315) pen(rgba(0.2, 0.2, 0.2, 1), 1, style 0, aa 0)
CachedText (178, 220) "1k" font(13c2a8ffafc60ce6, 10.667) rgba(0.2, 0.2, 0.2, 1)
Line (168, 215) (172, 215) pen(rgba(0.2, 0.2, 0.2, 1), 1, style 0, aa 0)
CachedText (178, 120) "2k" font(13c2a8ffafc60ce6, 10.667) rgba(0.2, 0.2, 0.2, 1)
Line (168, 115) (172, 115) pen(rgba(0.2, 0.2, 0.2, 1), 1, style 0, aa 0)
CachedText (178, 20) "3k" font(13c2a8ffafc60ce6, 10.667) rgba(0.2, 0.2, 0.2, 1)
Line (168, 15) (172, 15) pen(rgba(0.2, 0.2, 0.2, 1), 1, style 0, aa 0)
EndGroup "root"
)");
}

TEST_F(GraphAxisTest, TinyStepsAreNotLabelled) {
  // The maximum is positive and the scale consistent, 300 / 5e-7 = 6e8, so it is the step of 5e-8
  // that suppresses the axis. The background strip and its border go as well, not just the labels.
  const GraphAxis tiny{0, 15, 200, 300, 5e-7, 1e-7 / 2, 6e8, BaseUnit::Days};
  EXPECT_EQ(drawn([&](RenderPack& pack) { draw_histogram_axis(tiny, std::nullopt, platform, pack); }),
            "BeginGroup \"root\"\nEndGroup \"root\"\n");
}

} // namespace
} // namespace tvx::render
