/*
 * Checks the vertical lines drawn across a Gantt pane, single ones with an optional rotated label
 * and series at a fixed interval. The tests call the widgets directly on a RenderPack with a fake
 * platform, without a frame driver, and read back the commands in the root list. A labelled call
 * also returns the rectangle its text covers, in content coordinates, and that rectangle is
 * compared with the text metrics of the fake font.
 */
#include "tvx/render/widgets/sightline.hpp"

#include "scene_testing/display_list_dump.hpp"
#include "scene_testing/fake_platform_specifics.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <gtest/gtest.h>

namespace tvx::render {
namespace {

class SightlineTest : public ::testing::Test {
protected:
  SightlineTest() {
    pack.platform = testing::make_fake_platform();
    // Starts a fresh root list. Tests that draw repeatedly call it again so that pushed() shows
    // only the latest commands.
    pack.clear();
  }

  // The commands pushed so far, one line each, after the root's BeginGroup.
  std::string pushed() const {
    std::string lines;
    for (std::size_t i = 1; i < pack.rootList().size(); ++i) {
      lines += testing::dump_command(pack.rootList()[i]) + "\n";
    }
    return lines;
  }

  RenderPack pack;
  // Window position less scroll gives the translation: 100 - 20 = 80 and 50 - 100 = -50. The
  // visible content runs from y 100 to 400, which is the extent of the line.
  const Pane pane{"gantt_diagram", {100, 50, 400, 300}, {20, 100}};
  const Pen pen{{1, 0, 0, 1}, 2, 3, 0};
};

TEST_F(SightlineTest, WithoutALabelDrawsOneLineOverTheVisibleHeight) {
  EXPECT_FALSE(sightline(42, std::nullopt, 0, pen, nullptr, pane, pack));
  EXPECT_EQ(pushed(), "BeginClip (100, 50, 400, 300) \"sightline_clipping\"\n"
                      "BeginTranslate (80, -50) \"sightline_translation\"\n"
                      "Line (42, 100) (42, 400) pen(rgba(1, 0, 0, 1), 2, style 3, aa 1)\n"
                      "EndTranslate \"sightline_translation\"\n"
                      "EndClip \"sightline_clipping\"\n");
}

TEST_F(SightlineTest, StylesOutsideTheDashesDrawSolid) {
  for (const std::int32_t style : {5, -1, 0}) {
    pack.clear();
    sightline(0, std::nullopt, 0, Pen{{0, 0, 0, 1}, 1, style, 0}, nullptr, pane, pack);
    EXPECT_NE(pushed().find("style 0, aa 1"), std::string::npos) << style;
  }
}

// The text is turned by a quarter, so its 9 x 6 = 54 pixels become the height and the line height
// of 13 the width. For side 1 the baseline moves to 42 + 13 - 2 = 53, and the rectangle starts 10
// to the left of it, at 43.
TEST_F(SightlineTest, ALabelRunsUpwardsAndReportsItsRectangle) {
  const std::optional<rect_di> covered =
      sightline(42, SightlineLabel{std::string("Data Date"), 0}, 20, pen, nullptr, pane, pack);
  // Bold default font, 9 points; baseline at x - 5 and 5 above the visible
  // bottom raised by the offset: (37, 300 + 100 - 5 - 20).
  ASSERT_TRUE(covered);
  EXPECT_EQ(*covered, (rect_di{27, 375 - 54, 13, 54}));
  const std::string dump = pushed();
  EXPECT_NE(dump.find("Text (37, 375) angle -1.571 \"Data Date\""), std::string::npos);
  // The label is pushed before the line, so the line is painted over it.
  EXPECT_LT(dump.find("Text ("), dump.find("Line ("));
  const std::optional<rect_di> right = sightline(42, SightlineLabel{std::string("X"), 1}, 0, pen, nullptr, pane, pack);
  ASSERT_TRUE(right);
  EXPECT_DOUBLE_EQ(right->x, 42 + 13 - 2 - 10);
}

TEST_F(SightlineTest, AnExpressionWithoutAValueGivesAnEmptyLabel) {
  auto compiled = compile_layout_expression("\"text\"");
  // Alternative 2 is the compiled expression. A fatal check is needed here, since std::get would
  // throw on another alternative.
  ASSERT_EQ(compiled.index(), 2u);
  // No layout is passed, so the expression has nothing to take its value from. The label is still
  // pushed and its rectangle returned, with a height of 0.
  const std::optional<rect_di> covered = sightline(
      0, SightlineLabel{std::get<LayoutExpression>(std::move(compiled)), 0}, 0, pen, nullptr, pane, pack);
  ASSERT_TRUE(covered);
  EXPECT_EQ(covered->height, 0);
  EXPECT_NE(pushed().find("\"\""), std::string::npos);
}

TEST_F(SightlineTest, ALayoutsOwnLabelIsDrawnWithTheTextTheLayoutGivesIt) {
  auto compiled = compile_layout_expression("\"Look-ahead\"");
  ASSERT_EQ(compiled.index(), 2u);
  // The label as the layout keeps it, side 1: right of the line.
  const tvx::SightlineLabel label{std::get<LayoutExpression>(std::move(compiled)), 1};
  const GanttLayout layout(generate_uuid(), "Site works");
  ASSERT_EQ(sightline_label_text(label, layout), "Look-ahead");
  const std::optional<rect_di> covered = sightline(42, label, 0, pen, &layout, pane, pack);
  ASSERT_TRUE(covered);
  // The same x as for the shorter label "X": it depends on the side and not on the length of the
  // text.
  EXPECT_DOUBLE_EQ(covered->x, 42 + 13 - 2 - 10);
  EXPECT_NE(pushed().find("angle -1.571 \"Look-ahead\""), std::string::npos) << pushed();
}

// The origin is 06:00, so its midnight lies 0.25 x 10 = 2.5 pixels to the left, and two days are
// 20 pixels. The view covers -30 to 70: the first line is the first one inside it, and the last,
// 77.5, is one step past the right edge.
TEST_F(SightlineTest, IntervalSightlinesCountFromTheFlooredOrigin) {
  const TimeScale scale{boost::posix_time::time_from_string("2024-01-01 06:00:00"), 10};
  const Pane scrolled{"gantt_diagram", {0, 0, 100, 50}, {-30, 0}};
  interval_sightlines(BaseUnit::Days, 2, pen, scale, scrolled, pack);
  std::vector<std::string> xs;
  const std::string dump = pushed();
  // Skips the 6 characters of "Line (" and takes the text up to the comma, the x of the line's
  // start.
  for (std::size_t at = dump.find("Line ("); at != std::string::npos; at = dump.find("Line (", at + 1)) {
    xs.push_back(dump.substr(at + 6, dump.find(',', at) - at - 6));
  }
  // Midnight boundaries -2, 0, 2, ... days from the day of the origin, a
  // quarter day left of the origin's own time.
  EXPECT_EQ(xs, (std::vector<std::string>{"-22.5", "-2.5", "17.5", "37.5", "57.5", "77.5"}));
  pack.clear();
  // An interval of 0 would never advance, so nothing is pushed, not even the clip.
  interval_sightlines(BaseUnit::Days, 0, pen, scale, scrolled, pack);
  EXPECT_EQ(pushed(), "");
}

} // namespace
} // namespace tvx::render
