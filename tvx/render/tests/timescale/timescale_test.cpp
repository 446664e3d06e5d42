/*
 * Checks single tiers through draw_timescale_tier and the whole strip through timescale, comparing
 * text dumps of the display list and the actions a frame returns. tier_dump draws one tier with a
 * driver of its own, while frame() runs the strip through the fixture's driver, which carries the
 * hot and active ids from one frame to the next. The click and drag tests are therefore sequences
 * of frames whose order matters. The scale passed in does not change during a drag: the strip
 * hands the stretched one back in result, and anchor holds the scale the drag began with.
 */
#include "tvx/render/timescale/timescale.hpp"

#include "scene_testing/actions_of.hpp"
#include "scene_testing/display_list_dump.hpp"
#include "scene_testing/frame_driver.hpp"
#include "scene_testing/text_count.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/render/timescale/timescale_tier.hpp"
#include "tvx/testing/fixed_clock.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tvx::render {
namespace {

using boost::gregorian::date;
using testing::actions_of;
using testing::count_of;
using testing::FrameDriver;
using testing::FrameInput;

// Sets only visibility and scale; the other members of the tier keep their defaults.
Tier tier_of(BaseUnit unit, bool show = true) {
  Tier tier;
  tier.show = show;
  tier.scale = GregorianScale{unit};
  return tier;
}

class TimescaleTest : public ::testing::Test {
protected:
  // Members are built in declaration order, so the clock is already fixed when the storepoint and
  // the layout are made. The layout holds the storepoint's address and is declared after it, so it
  // is also destroyed first.
  TimescaleTest()
      : clock(date(2024, 3, 4)), storepoint("Current", BaseUnit::Days, nullptr), layout(generate_uuid(), "Gantt") {
    storepoint.setStartDate(DateTime(date(2024, 1, 1)));
    layout.setStorepoint(&storepoint);
  }

  // Tiers, scale and pane are taken from the fixture on each call, so a test can change them
  // between frames. result is overwritten every time.
  UIActions frame(const FrameInput& input) {
    return driver.frame(input, [&](RenderPack& pack, UIActions& actions) {
      result = timescale(tiers, scale, layout, anchor, pane, actions, pack);
    });
  }

  // One tier drawn alone into a 300 x 20 rectangle at the window origin.
  std::string tier_dump(const Tier& tier, double pixelsPerDay, double scrollX = 0) {
    // A new driver for each dump keeps earlier commands and the fixture's hot and active ids out
    // of it.
    FrameDriver tierDriver;
    tierDriver.frame({{0, 0}, false}, [&](RenderPack& pack, UIActions&) {
      draw_timescale_tier(tier, {scale.origin, pixelsPerDay}, {0, 0, 300, 20}, scrollX, layout, pack);
    });
    return testing::dump_display_list(tierDriver.commands());
  }

  tvx::testing::ScopedFixedClock clock;
  Storepoint storepoint;
  GanttLayout layout;
  FrameDriver driver;
  // Two tiers are shown and one is hidden, which splits the 40 pixel pane into two rows of 20.
  Timescaling::Tiers tiers{tier_of(BaseUnit::Months), tier_of(BaseUnit::Days), tier_of(BaseUnit::Years, false)};
  TimeScale scale{DateTime(date(2024, 1, 1)), 4.0};
  Pane pane{"timescale", {50, 10, 400, 40}, {0, 0}};
  // Set by timescale in the frame that starts a stretch. It lives in the fixture because it has to
  // last beyond that frame.
  double anchor = 0.0;
  double result = 0.0;
};

// Labels keep 2 pixels free at each end: January gets 124 - 4 = 120, and March, cut at the view's
// end, 300 - 240 - 4 = 56. Each boundary is drawn twice, first the light line ending at y 19, then
// the darker one ending at y 20. The third polyline is pushed even though it has no segments.
TEST_F(TimescaleTest, AMonthTierGolden) {
  // 4 pixels per day from 1 January: January is 124 pixels, February 116;
  // "Dec" measures 18, so every month is wide enough for its label.
  EXPECT_EQ(tier_dump(tier_of(BaseUnit::Months), 4.0), R"(BeginGroup "root"
Rectangle (0, 0, 300, 20) no pen solid(rgba(0.935, 0.935, 0.935, 1))
Rectangle (0, 0, 300, 20) pen(rgba(0.835, 0.835, 0.835, 1), 1, style 0, aa 0) no fill
BeginClip (0, 0, 300, 20) "timescale_clipping"
BeginTranslate (0, 0) "timescale_translation"
BeginGroup "timescale_tier"
SnappedPolyline [(0, 19)-(0, 0); (124, 19)-(124, 0); (240, 19)-(240, 0)] pen(rgba(0.965, 0.965, 0.965, 1), 2.3, style 0, aa 0)
SnappedPolyline [(0, 20)-(0, 0); (124, 20)-(124, 0); (240, 20)-(240, 0)] pen(rgba(0.835, 0.835, 0.835, 1), 1, style 0, aa 0)
SnappedPolyline [] pen(rgba(0.885, 0.885, 0.885, 1), 1, style 0, aa 0)
EndGroup "timescale_tier"
  layer 1:
    TextBox (2, 0, 120, 20) v1 h1 "Jan" font(1465810113e71025, 10.667) rgba(0.45, 0.45, 0.45, 1) outline no pen clip true
    TextBox (126, 0, 112, 20) v1 h1 "Feb" font(1465810113e71025, 10.667) rgba(0.45, 0.45, 0.45, 1) outline no pen clip true
    TextBox (242, 0, 56, 20) v1 h1 "Mar" font(1465810113e71025, 10.667) rgba(0.45, 0.45, 0.45, 1) outline no pen clip true
EndTranslate "timescale_translation"
EndClip "timescale_clipping"
EndGroup "root"
)");
}

struct DayTierCase {
  std::string name;
  double pixelsPerDay;
  // Whether the three polylines are pushed at all; they can be present with no segments in them.
  bool polylines;
  std::size_t boundaries; // segments of the shadow line
  std::size_t labels;
  std::string firstLabel;
};

// At 3 pixels per day a week is 21 wide, so its label box is 21 - 4 = 17 and the boundaries at 0,
// 21, ... 294 make 15. At 20 pixels per day the 300 pixels hold 15 days, each with a box of 20 - 4
// = 16.
TEST_F(TimescaleTest, DayTiersMarkWeeksWhenDaysAreTooNarrow) {
  // 1 January 2024 is a Monday. Day numbers measure 12 ("30"), so labels
  // need more than 16 pixels.
  const std::vector<DayTierCase> cases{
      {"a week of 1.75 pixels draws nothing", 0.25, false, 0, 0, ""},
      {"a week of 3.5 pixels: no boundary", 0.5, true, 0, 0, ""},
      // Days 0 to 300: 43 Mondays, the last one 6 pixels before the end.
      {"every Monday at 1 pixel per day", 1.0, true, 43, 0, ""},
      // The Monday 294 pixels in has no room for its label.
      {"Monday labels once a week exceeds 16", 3.0, true, 15, 14, "TextBox (2, 0, 17, 20) v1 h0 \"1\""},
      {"every day labelled at 20 pixels", 20.0, true, 15, 15, "TextBox (2, 0, 16, 20) v1 h1 \"1\""},
  };
  for (const DayTierCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dump = tier_dump(tier_of(BaseUnit::Days), c.pixelsPerDay);
    EXPECT_EQ(count_of(dump, "SnappedPolyline"), c.polylines ? 3u : 0u);
    // The tier's border uses the same pen, but its line goes on with "no fill". Asking for a line
    // break and another polyline right after the pen finds the shadow line alone.
    const std::size_t shadow = dump.find("pen(rgba(0.835, 0.835, 0.835, 1), 1, style 0, aa 0)\nSnappedPolyline");
    if (c.polylines) {
      ASSERT_NE(shadow, std::string::npos);
      // Searching backwards from the pen gives the start of the same dump line, so the count below
      // covers this polyline's segments and not those of its neighbours.
      const std::size_t lineStart = dump.rfind("SnappedPolyline", shadow);
      EXPECT_EQ(count_of(dump.substr(lineStart, shadow - lineStart), ")-("), c.boundaries) << dump;
    }
    EXPECT_EQ(count_of(dump, "TextBox"), c.labels);
    if (!c.firstLabel.empty()) {
      EXPECT_NE(dump.find(c.firstLabel), std::string::npos) << dump;
    }
  }
}

// The two rectangles are the background and the border. The closing group shows that the scopes
// stay balanced although no unit is drawn.
TEST_F(TimescaleTest, UnitsBelowADayDrawOnlyTheTierFrame) {
  for (const BaseUnit unit : {BaseUnit::Hours, BaseUnit::Minutes, BaseUnit::Seconds}) {
    const std::string dump = tier_dump(tier_of(unit), 50.0);
    EXPECT_EQ(count_of(dump, "Rectangle"), 2u);
    EXPECT_EQ(count_of(dump, "SnappedPolyline"), 0u);
    EXPECT_EQ(count_of(dump, "TextBox"), 0u);
    EXPECT_NE(dump.find("EndGroup \"timescale_tier\""), std::string::npos);
  }
}

// The 22 pixels are the 18 of "Dec" plus 2 at each end. The shortest month decides for the whole
// tier, so January stays unlabelled at 0.75 even though its own 23.25 would be enough.
TEST_F(TimescaleTest, AMonthShowsOnlyWhatFitsIntoTwentyEightDays) {
  // "Dec" needs more than 22 pixels: 31 days at 0.75 would give 23.25, 28
  // days only 21.
  EXPECT_EQ(count_of(tier_dump(tier_of(BaseUnit::Months), 0.75), "TextBox"), 0u);
  // 28 days at 1 pixel give 28, which is above 22.
  EXPECT_GT(count_of(tier_dump(tier_of(BaseUnit::Months), 1.0), "TextBox"), 0u);
}

TEST_F(TimescaleTest, ScrolledTiersStartAtTheVisibleUnits) {
  // 4 pixels per day scrolled by 500: content 500 to 800 is 5 May to 19
  // July (May starts at 484); the partly visible May label is cut to the
  // view, and August, right of it, is left out.
  const std::string dump = tier_dump(tier_of(BaseUnit::Months), 4.0, 500.0);
  EXPECT_NE(dump.find("BeginTranslate (-500, 0) \"timescale_translation\""), std::string::npos);
  // The May boundary at 484 lies left of the view but is still in the list. Coordinates stay in
  // content space, and the translation by -500 moves them into the rectangle.
  EXPECT_NE(dump.find("SnappedPolyline [(484, 20)-(484, 0); (608, 20)-(608, 0); (728, 20)-(728, 0)] pen(rgba(0.835"),
            std::string::npos)
      << dump;
  // From 500 + 2 to the June boundary less 2, 606, leaves 104 pixels.
  EXPECT_NE(dump.find("TextBox (502, 0, 104, 20) v1 h1 \"May\""), std::string::npos) << dump;
  EXPECT_NE(dump.find("TextBox (730, 0, 68, 20) v1 h1 \"Jul\""), std::string::npos);
  EXPECT_EQ(dump.find("\"Apr\""), std::string::npos);
  EXPECT_EQ(dump.find("\"Aug\""), std::string::npos);
}

TEST_F(TimescaleTest, WithoutAStorepointTiersStillDraw) {
  // No project start to take the sample label from, and no epoch for
  // ordinal labels: calendar labels still show, ordinal ones are empty.
  GanttLayout bare(generate_uuid(), "No storepoint");
  Tier ordinal = tier_of(BaseUnit::Months);
  ordinal.scale = OrdinalScale{BaseUnit::Months, 0, 0};
  struct Case {
    Tier tier;
    std::string label;
  };
  // Both tiers must give the same label box; only the text differs. An empty label still pushes
  // its TextBox.
  for (const Case& c : {Case{tier_of(BaseUnit::Months), "\"Jan\""}, Case{ordinal, "\"\""}}) {
    FrameDriver tierDriver;
    tierDriver.frame({{0, 0}, false}, [&](RenderPack& pack, UIActions&) {
      draw_timescale_tier(c.tier, {scale.origin, 4.0}, {0, 0, 300, 20}, 0, bare, pack);
    });
    const std::string dump = testing::dump_display_list(tierDriver.commands());
    EXPECT_NE(dump.find("TextBox (2, 0, 120, 20) v1 h1 " + c.label), std::string::npos) << dump;
  }
}

TEST_F(TimescaleTest, ShownTiersShareTheStripTopDown) {
  frame({{0, 0}, false});
  const std::string dump = testing::dump_display_list(driver.commands());
  // The first tier's background comes directly after the section opens, at the pane's own top, y
  // 10; the second follows 20 pixels lower.
  EXPECT_NE(dump.find("BeginSection \"timescale\"\nRectangle (50, 10, 400, 20)"), std::string::npos) << dump;
  EXPECT_NE(dump.find("Rectangle (50, 30, 400, 20) no pen"), std::string::npos);
  EXPECT_NE(dump.find("EndSection \"timescale\"\nEndGroup \"root\""), std::string::npos);
  EXPECT_EQ(result, 4.0);
}

// Hover does not depend on a tier being drawn: the point (100, 20) lies inside the pane, so the
// strip becomes hot and asks for its cursor.
TEST_F(TimescaleTest, WithEveryTierHiddenOnlyTheSectionIsPushedAndTheStripStillReacts) {
  for (Tier& tier : tiers) {
    tier.show = false;
  }
  const UIActions actions = frame({{100, 20}});
  EXPECT_EQ(testing::dump_display_list(driver.commands()),
            "BeginGroup \"root\"\nBeginSection \"timescale\"\nEndSection \"timescale\"\nEndGroup \"root\"\n");
  ASSERT_EQ(actions.size(), 1u);
  EXPECT_EQ(std::get<MouseCursor>(actions[0]), MouseCursor::SizeWE);
  EXPECT_EQ(driver.hot(), timescale_ids().strip);
}

struct StretchCase {
  std::string name;
  double pressX; // window x
  double dragX;
  double pixelsPerDay;
};

// The new scale is the anchor scale times the dragged distance over the pressed distance, both
// from the strip's left edge: 4 x (250 - 50) / (150 - 50) = 8. Dragging to 10'000 would give 398
// and dragging to -500 a negative scale, hence the two limits. A press distance of 0 would divide
// by zero and one of 0.5 would magnify every move, so below one pixel the scale is kept.
TEST_F(TimescaleTest, StretchDrags) {
  // The strip starts at window x 50.
  const std::vector<StretchCase> cases{
      {"twice as far doubles", 150, 250, 8.0},
      {"half as far halves", 250, 150, 2.0},
      {"far right stops at 100", 150, 10'000, 100.0},
      {"far left stops at 0.1", 150, -500, 0.1},
      {"a press on the left edge keeps the scale", 50, 300, 4.0},
      {"a press less than a pixel right of it too", 50.5, 300, 4.0},
  };
  // The cases share one driver, so each has to end with the active id back at 0 before the next
  // press.
  for (const StretchCase& c : cases) {
    SCOPED_TRACE(c.name);
    frame({{c.pressX, 20}, true, true});
    EXPECT_EQ(driver.activeId(), timescale_ids().stretch);
    EXPECT_EQ(anchor, 4.0);
    const UIActions dragged = frame({{c.dragX, 20}, true, true});
    EXPECT_DOUBLE_EQ(result, c.pixelsPerDay);
    EXPECT_EQ(actions_of<MouseCursor>(dragged), std::vector<MouseCursor>{MouseCursor::SizeWE});
    // The release frame still reports the stretched scale and ends the
    // stretch; the next frame gives back the scale passed in.
    frame({{c.dragX, 20}, true, false});
    EXPECT_DOUBLE_EQ(result, c.pixelsPerDay);
    EXPECT_EQ(driver.activeId(), 0u);
    // y 200 is below the strip, which ends at 50, so not even the hover cursor is reported.
    const UIActions after = frame({{c.dragX, 200}});
    EXPECT_EQ(result, 4.0);
    EXPECT_TRUE(after.empty());
  }
}

TEST_F(TimescaleTest, ARightClickOpensTheMenuOnRelease) {
  // The fifth input value is the right button, the third the left one. The press only takes the
  // active id; the menu action waits for the release.
  const UIActions pressed = frame({{100, 20}, true, false, false, true});
  EXPECT_TRUE(pressed.empty());
  EXPECT_EQ(driver.activeId(), timescale_ids().menu);
  const UIActions released = frame({{100, 20}, true, false, false, false});
  // Still pressed when the strip is hovered, so no cursor in that frame.
  ASSERT_EQ(released.size(), 1u);
  EXPECT_TRUE(std::holds_alternative<TimescaleSubject>(std::get<ContextMenu>(released[0]).subject));
  EXPECT_EQ(driver.activeId(), 0u);
  // Nothing more on the following frame.
  const UIActions after = frame({{100, 20}});
  // Hovering alone yields one action, the cursor, so a repeated menu would make it two.
  EXPECT_EQ(after.size(), 1u);
}

// The strip covers y 10 to 50, so a press at y 60 must neither become active nor make anything
// hot.
TEST_F(TimescaleTest, OutsideTheStripNothingHappens) {
  EXPECT_TRUE(frame({{100, 60}, true, true}).empty());
  EXPECT_EQ(driver.activeId(), 0u);
  EXPECT_EQ(driver.hot(), 0u);
}

} // namespace
} // namespace tvx::render
