/*
 * Checks how a bar of the chart is drawn, measured and clicked. Most tests build a Bar and a
 * placement, call draw_bar through a fixture and compare the dumped command list and the returned
 * extent with values worked out by hand. The mouse tests instead run whole frames through a
 * driver, since a click needs a press in one frame and a release in a later one. Pack, actions and
 * recorded labels outlive a single draw, so a test clears them between cases where leftovers would
 * count. The label tests add the project and layout without which no label is drawn.
 */
#include "tvx/render/diagram/bar_drawing.hpp"

#include "scene_testing/display_list_dump.hpp"
#include "scene_testing/fake_platform_specifics.hpp"
#include "scene_testing/frame_driver.hpp"
#include "scene_testing/compiled_activity_expression.hpp"
#include "scene_testing/text_runs.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/calendar/default_calendars.hpp"
#include "tvx/core/expression/activity_expression.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/core/values/color_models.hpp"
#include "tvx/render/diagram/bar_endpoint.hpp"
#include "tvx/render/diagram/bar_label_box.hpp"
#include "tvx/render/diagram/gantt_item_ids.hpp"
#include "tvx/render/interaction/interaction.hpp"
#include "tvx/render/platform/text_metrics.hpp"
#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>

namespace tvx::render {
namespace {

using tvx::testing::at;

using render::testing::dump_commands;

using render::testing::compiled_activity_expression;

// The fixed fill makes outlines predictable: without an override the pen is the fill darkened by
// 0.2, so (0, 0.5, 1) gives (0, 0.4, 0.8) in the dumps.
Bar plain_bar(std::int32_t height, BarStyle style = BarStyle::Bar) {
  Bar bar;
  bar.name = "Current";
  bar.height = height;
  bar.style = style;
  bar.brush = SolidBrush{Color{0.0f, 0.5f, 1.0f, 1.0f}};
  return bar;
}

// Red tells end symbols from the blue body in a dump. The expression only has to compile here,
// because the tests hand the x positions to draw_bar in the placement.
BarPoint end_point(EndpointStyle style) {
  BarPoint point(compiled_activity_expression("[Current Start]"));
  point.endpoint_style = style;
  point.brush = SolidBrush{Color{1.0f, 0.0f, 0.0f, 1.0f}};
  return point;
}

class BarDrawingTest : public ::testing::Test {
protected:
  // The clock is declared before the storepoint, so the fixed date is already in force while the
  // model is built. The calendars go in first, then the default, then the activity; the necked-bar
  // test relies on the activity working to the five-day one.
  BarDrawingTest() : clock(boost::gregorian::date(2024, 3, 4)), storepoint("Current", BaseUnit::Days, nullptr) {
    for (auto& calendar : default_calendars()) {
      // Taken before the move, after which calendar no longer gives access to the object; the
      // storepoint holds it while the tests use the raw pointer.
      Calendar* kept = calendar.get();
      storepoint.addCalendar(std::move(calendar));
      calendars.push_back(kept);
    }
    storepoint.setDefaultCalendar(calendars[0]);
    activity = storepoint.createActivity(Activity("A100", &storepoint));
    pack.platform = render::testing::make_fake_platform();
    pack.clear();
  }

  // Passes the fixture's own label list, actions and pack on every call, so a second draw sees
  // what the first one recorded. That is what the once-per-row label test depends on.
  std::optional<rect_di> draw(const Bar& bar, BarPlacement placement, BarState state = {},
                              const BarColors& colors = {}, BarSubject subject = {}) {
    return draw_bar(bar, placement, state, colors, subject, labels, pane, actions, pack);
  }

  tvx::testing::ScopedFixedClock clock;
  Storepoint storepoint;
  std::vector<Calendar*> calendars; // "5 Day", "6 Day", "7 Day"
  Activity* activity = nullptr;
  RenderPack pack;
  UIActions actions;
  DrawnLabelList labels;
  // The visible area runs from 0 to 400 across and 0 to 200 down; the out-of-view cases are chosen
  // against these edges.
  const Pane pane{"gantt_diagram", {0, 0, 400, 200}, {0, 0}};
};

TEST_F(BarDrawingTest, BodiesAndEndSquaresAreCentredOnTheSlot) {
  struct Case {
    const char* name;
    BarPlacement placement;
    std::int32_t height;
    bool ends;
    const char* expected;
    rect_di extent;
  };
  const Case cases[] = {
      {"height 9: body at mid - 4, squares of side 9 at x - 4", {10.0, 110.0, 20, 40}, 9, true,
       "Rectangle (10, 26, 100, 9) pen(rgba(0, 0.4, 0.8, 1), 1, style 0, aa 0) solid(rgba(0, 0.5, 1, 1))\n"
       "Rectangle (6, 26, 9, 9) pen(rgba(0.7, 0, 0, 1), 1, style 0, aa 0) solid(rgba(1, 0, 0, 1))\n"
       "Rectangle (106, 26, 9, 9) pen(rgba(0.8, 0, 0, 1), 1, style 0, aa 0) solid(rgba(1, 0, 0, 1))\n",
       {6, 26, 109, 9}},
      {"a finish left of the start draws from the finish", {110.0, 10.0, 20, 40}, 10, false,
       "Rectangle (10, 25, 100, 10) pen(rgba(0, 0.4, 0.8, 1), 1, style 0, aa 0) solid(rgba(0, 0.5, 1, 1))\n",
       {10, 25, 100, 10}},
      {"without a finish only the start square", {10.0, std::nullopt, 20, 40}, 10, true,
       "Rectangle (5, 25, 10, 10) pen(rgba(0.7, 0, 0, 1), 1, style 0, aa 0) solid(rgba(1, 0, 0, 1))\n",
       {5, 25, 10, 10}},
      {"parts outside the view are not drawn but count", {-200.0, -100.0, 20, 40}, 10, true, "",
       {-205, 25, 110, 10}},
  };
  // The slot from 20 to 40 has its middle at 30, so a height of 10 puts the body at 30 - 5 = 25
  // and the start square at 10 - 5 = 5. The extent joins body and squares: in the last case it
  // runs from -200 - 5 = -205 to -100 + 5 = -95, a width of 110, though nothing was drawn.
  for (const Case& c : cases) {
    pack.clear();
    Bar bar = plain_bar(c.height);
    if (c.ends) {
      bar.start = end_point(EndpointStyle::Square);
      bar.finish = end_point(EndpointStyle::Square);
    }
    const std::optional<rect_di> extent = draw(bar, c.placement);
    EXPECT_EQ(dump_commands(pack.rootList()), c.expected) << c.name;
    ASSERT_TRUE(extent) << c.name;
    EXPECT_EQ(*extent, c.extent) << c.name;
  }
}

TEST_F(BarDrawingTest, NothingToDrawGivesNoExtent) {
  Bar bar = plain_bar(10, BarStyle::None);
  bar.start = end_point(EndpointStyle::None);
  bar.finish = end_point(EndpointStyle::None);
  EXPECT_FALSE(draw(bar, {10.0, 110.0, 20, 40}));
  EXPECT_EQ(dump_commands(pack.rootList()), "");
  // Labels suppressed: the body is drawn, the extent is empty.
  EXPECT_FALSE(draw(plain_bar(10), {10.0, 110.0, 20, 40}, BarState{true, false, false}));
  // The first draw left the list empty and it was not cleared since, so whatever it holds now is
  // the body from the second draw.
  EXPECT_NE(dump_commands(pack.rootList()), "");
}

TEST_F(BarDrawingTest, OverridesReplaceFillsAndWidenOutlines) {
  Bar bar = plain_bar(10);
  bar.brush = HatchBrush{7, Color{0, 0, 0, 1}, Color{1, 1, 1, 1}};
  bar.finish = end_point(EndpointStyle::Square);
  BarColors colors;
  colors.bodyFill = Color{1, 0, 0, 1};
  colors.bodyOutline = Color{0, 1, 0, 1};
  colors.finishFill = Color{0, 0, 1, 1};
  // On a hatch the fill override replaces the second colour and leaves the first. The outline
  // override also widens the pen to 2. The finish has a fill override only, so its pen stays 1
  // wide and is derived from the new fill: blue 1 darkened to 0.8.
  draw(bar, {10.0, 110.0, 20, 40}, {}, colors);
  EXPECT_EQ(dump_commands(pack.rootList()),
            "Rectangle (10, 25, 100, 10) pen(rgba(0, 1, 0, 1), 2, style 0, aa 0) "
            "hatch(7, rgba(0, 0, 0, 1), rgba(1, 0, 0, 1))\n"
            "Rectangle (105, 25, 10, 10) pen(rgba(0, 0, 0.8, 1), 1, style 0, aa 0) solid(rgba(0, 0, 1, 1))\n");
}

TEST(BarEndpointTest, EachStyleDrawsOneCommand) {
  // The centre is (16, 26) and the radius 6. The triangles reach one unit past the square on each
  // side, from 9 to 23, while the diamonds stay one unit inside it, from 11 to 21.
  const rect_di square{10, 20, 12, 12};
  const Brush fill = SolidBrush{Color{1, 1, 1, 1}};
  const Pen pen{Color{0, 0, 0, 1}, 1, 0, 0};
  const std::pair<EndpointStyle, const char*> cases[] = {
      {EndpointStyle::None, ""},
      {EndpointStyle::Square, "Rectangle (10, 20, 12, 12)"},
      {EndpointStyle::Circle, "Circle (16, 26) r 6"},
      {EndpointStyle::LeftHalfCircle, "Arc (16, 26) r 6 1.571..4.712 dir 0 closed 1"},
      {EndpointStyle::RightHalfCircle, "Arc (16, 26) r 6 1.571..4.712 dir 1 closed 1"},
      {EndpointStyle::TriangleUp, "Polygon [(16, 20); (23, 32); (9, 32)]"},
      {EndpointStyle::TriangleDown, "Polygon [(16, 32); (23, 20); (9, 20)]"},
      {EndpointStyle::Diamond, "Polygon [(16, 20); (21, 26); (16, 32); (11, 26)]"},
      {EndpointStyle::FlatTopDiamond, "Polygon [(11, 20); (21, 20); (21, 26); (16, 32); (11, 26)]"},
      {EndpointStyle::FlatBottomDiamond, "Polygon [(16, 20); (21, 26); (21, 32); (11, 32); (11, 26)]"},
      {EndpointStyle::LeftHalfFlatTopDiamond, "Polygon [(16, 20); (11, 20); (11, 26); (16, 32)]"},
      {EndpointStyle::RightHalfFlatTopDiamond, "Polygon [(16, 20); (21, 20); (21, 26); (16, 32)]"},
      {EndpointStyle::LeftHalfFlatBottomDiamond, "Polygon [(16, 20); (16, 32); (11, 32); (11, 26)]"},
      {EndpointStyle::RightHalfFlatBottomDiamond, "Polygon [(16, 20); (16, 32); (21, 32); (21, 26)]"},
      {static_cast<EndpointStyle>(14), ""},
  };
  for (const auto& [style, expected] : cases) {
    const std::optional<DrawCommand> command = endpoint_symbol(style, square, fill, pen);
    const std::string text = command ? render::testing::dump_command(*command) : std::string();
    // Only the geometry at the front of the dump is compared here; the pen and fill that follow it
    // are the same for all symbols and are looked for separately.
    EXPECT_EQ(text.substr(0, std::string_view(expected).size()), expected) << static_cast<int>(style);
    if (command) {
      EXPECT_NE(text.find("pen(rgba(0, 0, 0, 1), 1, style 0, aa 0) solid(rgba(1, 1, 1, 1))"), std::string::npos);
    }
  }
}

TEST(BarLabelBoxTest, PositionsPlaceTheirRegionAroundTheirAnchor) {
  // Left end (0, 10, 10, 10), body (5, 10, 100, 10), right end (100, 10, 10, 10).
  const rect_di left{0, 10, 10, 10};
  const rect_di body{5, 10, 100, 10};
  const rect_di right{100, 10, 10, 10};
  struct Case {
    BarLabelPosition position;
    rect_di box;
    std::uint8_t vertical;
    std::uint8_t horizontal;
  };
  const Case cases[] = {
      {BarLabelPosition::TopLeft, {-2503, -2486, 2495, 2495}, 2, 2},
      {BarLabelPosition::TopBarLeft, {5, -2486, 100, 2495}, 2, 0},
      {BarLabelPosition::TopBarCenter, {5, -2486, 100, 2495}, 2, 1},
      {BarLabelPosition::TopBarRight, {5, -2486, 100, 2495}, 2, 2},
      {BarLabelPosition::TopRight, {118, -2486, 2495, 2495}, 2, 0},
      {BarLabelPosition::MiddleLeft, {-2503, -4991, 2495, 10010}, 1, 2},
      {BarLabelPosition::MiddleBarLeft, {13, -4991, 100, 10010}, 1, 0},
      {BarLabelPosition::MiddleBarCenter, {5, -4991, 100, 10010}, 1, 1},
      {BarLabelPosition::MiddleBarRight, {-3, -4991, 100, 10010}, 1, 2},
      {BarLabelPosition::MiddleRight, {118, -4990, 2495, 10010}, 1, 0},
      {BarLabelPosition::BottomLeft, {-2503, 21, 2495, 2495}, 0, 2},
      {BarLabelPosition::BottomBarLeft, {5, 21, 100, 2495}, 0, 0},
      {BarLabelPosition::BottomBarCenter, {5, 21, 100, 2495}, 0, 1},
      {BarLabelPosition::BottomBarRight, {5, 21, 100, 2495}, 0, 2},
      {BarLabelPosition::BottomRight, {118, 21, 2495, 2495}, 0, 0},
      {static_cast<BarLabelPosition>(15), {0, 0, 0, 0}, 1, 1},
  };
  // Side labels keep 8 from the ends: TopLeft's box finishes at -2503 + 2495 = -8 and TopRight's
  // starts at 100 + 10 + 8 = 118. Top and bottom boxes keep 1 from the bar, finishing at 9 and
  // starting at 21. The alignment then pulls the text towards the bar, so the box can be far
  // larger than any text. A position outside the enumeration gives an empty box, centred both
  // ways.
  for (const Case& c : cases) {
    const BarLabelBox box = bar_label_box(c.position, left, body, right);
    EXPECT_EQ(box.box, c.box) << static_cast<int>(c.position);
    EXPECT_EQ(box.vertical, c.vertical) << static_cast<int>(c.position);
    EXPECT_EQ(box.horizontal, c.horizontal) << static_cast<int>(c.position);
  }
}

// The bar from (10, 25) to (110, 35) in a frame driven like the chart
// window's; returns the frame's actions.
class BarMouseTest : public BarDrawingTest {
protected:
  // Runs one frame with the bar drawn afresh inside it, as the driver needs the same parts in each
  // frame to follow a press to its release. The body covers x 10 to 110 and the finish square 105
  // to 115. The last two flags of BarState make the bar answer the mouse and mark it as selected.
  UIActions frame(const render::testing::FrameInput& input, bool selected = false) {
    return driver.frame(input, [&](RenderPack& framePack, UIActions& frameActions) {
      Bar bar = plain_bar(10);
      bar.finish = end_point(EndpointStyle::Square);
      BarSubject subject;
      subject.activity = activity;
      draw_bar(bar, {10.0, 110.0, 20, 40}, BarState{false, true, selected}, {}, subject,
               DrawnLabelList::shared_empty(), pane, frameActions, framePack);
    });
  }

  // Rebuilds the id that drawing gives to one part of the bar, for comparison with what the driver
  // reports as hot. The text "Current" is the name of both the bar and the storepoint here, and a
  // change to it has to be made in all three places.
  std::uint64_t part(std::string_view name) const {
    return make_id(diagram_activity_id(activity->getUuid(), "Current"), name);
  }

  BarSubject activitySubject() const {
    BarSubject subject;
    subject.activity = activity;
    return subject;
  }

  render::testing::FrameDriver driver;
};

TEST_F(BarMouseTest, AHoveredBarIsLighterAndClicksSelect) {
  frame({{50, 30}});
  EXPECT_EQ(driver.hot(), part("bar"));
  // The body is the second command of the frame, so something pushed ahead of it would shift this
  // index.
  const auto& body = std::get<DrawRectangle>(driver.commands()[1]);
  const Color fill{0.0f, 0.5f, 1.0f, 1.0f};
  EXPECT_EQ(std::get<SolidBrush>(*body.fill).color, lighten(fill, 0.07f));
  // The order matters: the outline is first derived from the plain fill by darkening and only then
  // lightened for the hover, like the fill itself.
  EXPECT_EQ(body.pen->color, lighten(darken(fill, 0.2f), 0.07f));

  // The press alone yields no action; the click is complete in the next frame, when the button is
  // up and the mouse is still over the same part.
  EXPECT_TRUE(frame({{50, 30}, true, true}).empty());
  const UIActions left = frame({{50, 30}});
  ASSERT_EQ(left.size(), 3u);
  // Clearing comes before selecting, so the clicked activity ends up as the only one selected; the
  // reverse order would drop it again.
  EXPECT_TRUE(std::holds_alternative<ClearSelection>(left[0]));
  EXPECT_EQ(std::get<SelectActivity>(left[1]).activity.activity, activity);
  EXPECT_EQ(std::get<FocusActivity>(left[2]).activity.activity, activity);

  // This frame presses the right button on a bar that is already selected. The actions then start
  // with SelectActivity and not with ClearSelection, so a context menu can act on a selection of
  // several activities.
  frame({{50, 30}, true, false, false, true}, true);
  const UIActions right = frame({{50, 30}}, true);
  ASSERT_EQ(right.size(), 3u);
  EXPECT_TRUE(std::holds_alternative<SelectActivity>(right[0]));
  EXPECT_TRUE(std::holds_alternative<ContextMenu>(right[2]));
  EXPECT_TRUE(std::holds_alternative<DiagramBarSubject>(std::get<ContextMenu>(right[2]).subject));

  // The end square answers the left button only.
  frame({{112, 30}});
  EXPECT_EQ(driver.hot(), part("finish_endpoint"));
  frame({{112, 30}, true, false, false, true});
  EXPECT_TRUE(frame({{112, 30}}).empty());
  frame({{112, 30}, true, true});
  EXPECT_EQ(frame({{112, 30}}).size(), 3u);
}

TEST_F(BarMouseTest, NothingReactsWithoutAnActivityOrWhenNotInteractive) {
  // Both bars lie under the pressed mouse in the same frame. The first has an activity but is not
  // interactive, the second is interactive but has no activity, so each condition is shown to be
  // needed by itself.
  driver.frame({{50, 30}, true, true}, [&](RenderPack& framePack, UIActions& frameActions) {
    draw_bar(plain_bar(10), {10.0, 110.0, 20, 40}, BarState{false, false, false}, {}, activitySubject(),
             DrawnLabelList::shared_empty(), pane, frameActions, framePack);
    draw_bar(plain_bar(10), {10.0, 110.0, 20, 40}, BarState{false, true, false}, {}, BarSubject{},
             DrawnLabelList::shared_empty(), pane, frameActions, framePack);
  });
  EXPECT_EQ(driver.hot(), 0u);
  EXPECT_EQ(driver.activeId(), 0u);
}

TEST_F(BarDrawingTest, NeckedBodiesNarrowOverNonWorkingDays) {
  // Origin Monday 2024-03-04, 10 px a day; Friday to the end of the next
  // Monday on the five-day calendar: working Friday, Saturday and Sunday
  // off, working Monday.
  const TimeScale scale{at(2024, 3, 4), 10};
  BarSubject subject;
  subject.activity = activity;
  subject.startDate = at(2024, 3, 8);
  subject.finishDate = at(2024, 3, 12);
  subject.timeScale = scale;
  const Bar bar = plain_bar(20, BarStyle::NeckedBar);
  // Friday the 8th is four days after the origin, so x is 40, and the end of Monday the 11th is
  // 80. The weekend takes 50 to 70, where the outline moves in by 3 from 20 and 40 to 23 and 37.
  // Its points run along the top from left to right and back along the bottom.
  draw(bar, {40.0, 80.0, 20, 40}, {}, {}, subject);
  EXPECT_EQ(dump_commands(pack.rootList()),
            "Polygon [(40, 20); (50, 20); (50, 23); (70, 23); (70, 20); (80, 20); (80, 40); (70, 40); (70, 37); "
            "(50, 37); (50, 40); (40, 40)] pen(rgba(0, 0.4, 0.8, 1), 1, style 0, aa 0) solid(rgba(0, 0.5, 1, 1))\n");

  // All working: four points.
  activity->setCalendar(calendars[2]);
  // The outline is asked for directly, with the body's rectangle, so the points can be compared
  // without a dump. The seven-day calendar stays set for the draws that follow.
  const std::optional<std::vector<point_di>> allWorking =
      necked_bar_outline({40, 20, 40, 20}, activity, subject.startDate, subject.finishDate, scale);
  ASSERT_TRUE(allWorking);
  EXPECT_EQ(*allWorking, (std::vector<point_di>{{40, 20}, {80, 20}, {80, 40}, {40, 40}}));

  // An empty mask draws no body but keeps its extent.
  pack.clear();
  // Midnight to noon on the 7th is half a day, from 30 to 35 at 10 px a day, so the span does not
  // contain one whole day.
  subject.finishDate = at(2024, 3, 7, 12);
  subject.startDate = at(2024, 3, 7);
  EXPECT_EQ(draw(bar, {30.0, 35.0, 20, 40}, {}, {}, subject), (rect_di{30, 20, 5, 20}));
  EXPECT_EQ(dump_commands(pack.rootList()), "");

  // Without a time scale a necked bar is a plain bar.
  pack.clear();
  subject.timeScale.reset();
  draw(bar, {40.0, 80.0, 20, 40}, {}, {}, subject);
  EXPECT_EQ(dump_commands(pack.rootList()).substr(0, 9), "Rectangle");
}

class BarLabelTest : public BarDrawingTest {
protected:
  BarLabelTest() : layout(generate_uuid(), "Gantt") {}

  // Fills in all that a label needs: the activity for its text, and the project and layout, either
  // of which hides the labels when it is null. The pointers are to fixture members, so a subject
  // must not outlive the test.
  BarSubject subject() const {
    BarSubject s;
    s.activity = activity;
    s.project = &project;
    s.layout = &layout;
    return s;
  }

  // A condition of 0 draws the label on each bar; 1 draws it only if the row's list does not
  // already hold it. Clipping is left at its default and set by the tests that need it.
  static BarLabel label(std::string_view text, BarLabelPosition position, std::int32_t condition = 0) {
    BarLabel l(compiled_activity_expression(text));
    l.position = position;
    l.draw_condition = condition;
    return l;
  }

  Project project;
  GanttLayout layout;
};

TEST_F(BarLabelTest, LabelsStandInTheirBoxWithAWhiteHalo) {
  Bar bar = plain_bar(10);
  bar.labels.push_back(label("Id", BarLabelPosition::MiddleRight));
  const std::optional<rect_di> extent = draw(bar, {10.0, 110.0, 20, 40}, {}, {}, subject());
  const std::string dump = dump_commands(pack.rootList());
  EXPECT_NE(dump.find("TextBox (118, -4975, 2500, 10010) v1 h0 \"A100\""), std::string::npos) << dump;
  EXPECT_NE(dump.find("outline pen(rgba(1, 1, 1, 1), 3, style 0, aa 0) clip false"), std::string::npos) << dump;
  // Right of the body's right edge; "A100" is 4 x 6 wide, 13 high, centred
  // on the slot.
  ASSERT_TRUE(extent);
  // The extent takes the text's own rectangle, not the 2500 wide box. The text ends at 118 + 24 =
  // 142, which is 132 from the body's left edge, and being 13 high it starts at 30 - 6.5 = 23.5,
  // above the body.
  EXPECT_EQ(*extent, (rect_di{10, 23.5, 132, 13}));
}

// A clipped label longer than its box is cut with "…" a gap short of the
// box's ends, so that the labels of bars that meet stay apart; one that
// fits is drawn whole, and one whose box holds not even "…" is left out.
TEST_F(BarLabelTest, AClippedLabelIsCutWithAnEllipsisInsideItsBox) {
  activity->setDescription("Planning Consent");
  struct Case {
    double width;
    const char* drawn;
  };
  // Six units a byte: "Plan" and the three bytes of "…" take 42 of 46.
  const Case cases[] = {{50.0, "Plan\xE2\x80\xA6"}, {200.0, "Planning Consent"}, {20.0, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    pack.clear();
    Bar bar = plain_bar(10);
    BarLabel described = label("Description", BarLabelPosition::TopBarLeft);
    described.clipping = 1;
    bar.labels.push_back(described);
    // A gap of 2 at each end leaves 46 of the 50, where a fifth letter would need 48. At 200 the
    // 96 of the whole text fit. At 20 only 16 remain, less than the 18 that the ellipsis takes by
    // itself.
    const std::optional<rect_di> extent = draw(bar, {10.0, 10.0 + c.width, 20, 40}, {}, {}, subject());
    const CommandList& commands = pack.rootList();
    // The body's rectangle comes first in the list, so the label is searched for by its type.
    const auto text = std::find_if(commands.begin(), commands.end(),
                                   [](const DrawCommand& command) { return std::holds_alternative<DrawTextBox>(command); });
    if (c.drawn == nullptr) {
      EXPECT_EQ(text, commands.end());
      continue;
    }
    ASSERT_NE(text, commands.end());
    const DrawTextBox& box = std::get<DrawTextBox>(*text);
    const Text& shown = box.text;
    // Text is a variant of string types; converting whichever is held to std::string lets one
    // comparison serve for all.
    EXPECT_EQ(std::visit([](const auto& t) { return std::string(t); }, shown), c.drawn);
    ASSERT_TRUE(extent);
    EXPECT_LE(extent->x + extent->width, 10.0 + c.width);
  }
}

// A label is kept within the room beside its bar where its position puts
// it: cut with "…" a gap short of the room's side its text runs towards,
// drawn whole when it fits, left out when not even "…" fits. Its box and
// alignment stay those of its position.
TEST_F(BarLabelTest, ALabelIsCutWithAnEllipsisAtTheSideOfItsRoom) {
  activity->setDescription("Planning Consent");
  struct Case {
    const char* name;
    BarLabelPosition position;
    std::int32_t clipping;
    LabelRoom room;
    const char* drawn; // null: left out
  };
  // The body runs from 10 to 110. Six units a byte: "Plan" and the three
  // bytes of "…" take 42; the whole text takes 96.
  const Case cases[] = {
      {"right of the bar, from 118 to 2 short of 162", BarLabelPosition::MiddleRight, 0, {std::nullopt, 162.0},
       "Plan\xE2\x80\xA6"},
      {"right of the bar, room to spare", BarLabelPosition::MiddleRight, 0, {std::nullopt, 400.0},
       "Planning Consent"},
      {"right of the bar, the room's left side is behind it", BarLabelPosition::MiddleRight, 0, {-1000.0, std::nullopt},
       "Planning Consent"},
      {"right of the bar, no room for the ellipsis", BarLabelPosition::MiddleRight, 0, {std::nullopt, 130.0},
       nullptr},
      {"left of the bar, from 2 back to 2 short of -42", BarLabelPosition::MiddleLeft, 0, {-42.0, std::nullopt},
       "Plan\xE2\x80\xA6"},
      {"centred on the body, 21 each way from 60", BarLabelPosition::TopBarCenter, 0, {37.0, 1000.0},
       "Plan\xE2\x80\xA6"},
      {"centred on the body, the nearer side counts", BarLabelPosition::TopBarCenter, 0, {-1000.0, 83.0},
       "Plan\xE2\x80\xA6"},
      {"clipped to the body and within the room", BarLabelPosition::TopBarLeft, 1, {std::nullopt, 400.0},
       "Planning Consent"},
      {"clipped, the room narrower than the body", BarLabelPosition::TopBarLeft, 1, {std::nullopt, 54.0},
       "Plan\xE2\x80\xA6"},
  };
  // To the right of the bar the text may use 118 to 162 - 2 = 160, exactly the 42 that the cut
  // text takes. Centred text is limited by the nearer side on both sides: 60 - (37 + 2) = 21, so
  // again 42. With clipping the smaller limit holds: the body alone allows 100 - 4 = 96, just
  // enough for the whole text, and a room ending at 54 allows 52 - 10 = 42.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pack.clear();
    Bar bar = plain_bar(10);
    BarLabel described = label("Description", c.position);
    described.clipping = c.clipping;
    bar.labels.push_back(described);
    BarSubject roomed = subject();
    roomed.labelRoom = c.room;
    draw(bar, {10.0, 110.0, 20, 40}, {}, {}, roomed);
    const std::vector<render::testing::TextRun> runs = render::testing::text_runs(pack.rootList());
    if (c.drawn == nullptr) {
      EXPECT_TRUE(runs.empty());
      continue;
    }
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, c.drawn);
    // The bar has no end symbols, so both ends are passed with no width at the body's edges. The
    // box must come out the same whether or not the text was cut, since the room shortens the text
    // and does not move it.
    const BarLabelBox box = bar_label_box(c.position, {10, 25, 0, 10}, {10, 25, 100, 10}, {110, 25, 0, 10});
    // Labels are pushed after the body, which makes the label the last command.
    const auto* drawn = std::get_if<DrawTextBox>(&pack.rootList().back());
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->box, box.box);
    EXPECT_EQ(drawn->horizontalAlignment, box.horizontal);
    const rect_di& run = runs[0].rect;
    if (c.room.left) {
      EXPECT_GE(run.x, *c.room.left + 2.0);
    }
    if (c.room.right) {
      EXPECT_LE(run.x + run.width, *c.room.right - 2.0);
    }
  }
}

TEST_F(BarLabelTest, LabelsOfTheRowAreDrawnOnceWhenAsked) {
  Bar bar = plain_bar(10);
  bar.labels.push_back(label("Id", BarLabelPosition::TopBarLeft, 1));
  draw(bar, {10.0, 110.0, 20, 40}, {}, {}, subject());
  // The list keeps the label's expression, "Id", and not the text it drew, "A100".
  EXPECT_TRUE(labels.contains("Id"));
  pack.clear();
  // Only the pack was cleared, so the list still holds the label and the second bar, in another
  // slot, leaves it out.
  draw(bar, {10.0, 110.0, 60, 80}, {}, {}, subject());
  EXPECT_EQ(dump_commands(pack.rootList()).find("TextBox"), std::string::npos);

  // A label outside the view is recorded only when the body is visible.
  labels.clear();
  pack.clear();
  Bar far = plain_bar(10);
  far.labels.push_back(label("Id", BarLabelPosition::TopRight));
  // The body starts at 2600, far right of the view's edge at 400, and its label is further right
  // still, so nothing of this bar is seen and the label stays free for another one.
  draw(far, {2600.0, 2700.0, 20, 40}, {}, {}, subject());
  EXPECT_FALSE(labels.contains("Id"));
  Bar near = plain_bar(10);
  near.labels.push_back(label("Id", BarLabelPosition::TopLeft));
  // The body reaches into the view up to 50, but the label ends 8 left of -100. It is not drawn,
  // yet it is recorded, so a later bar of the row would not show it in its place.
  draw(near, {-100.0, 50.0, 20, 40}, {}, {}, subject());
  EXPECT_EQ(dump_commands(pack.rootList()).find("TextBox"), std::string::npos);
  EXPECT_TRUE(labels.contains("Id"));

  // The shared empty list never records.
  draw_bar(bar, {10.0, 110.0, 20, 40}, {}, {}, subject(), DrawnLabelList::shared_empty(), pane, actions, pack);
  // The list is shared by all callers that do not track labels, so an entry left in it would hide
  // labels in unrelated draws.
  EXPECT_FALSE(DrawnLabelList::shared_empty().contains("Id"));
}

TEST_F(BarLabelTest, SelectedActivitiesHaveBoldLabelsAndMissingInputsHideThem) {
  Bar bar = plain_bar(10);
  bar.labels.push_back(label("Id", BarLabelPosition::MiddleBarCenter));
  draw(bar, {10.0, 110.0, 20, 40}, {}, {}, subject());
  // The font is copied, because clearing the pack below removes the command that holds it.
  const auto normal = std::get<DrawTextBox>(pack.rootList().back()).font;
  pack.clear();
  draw(bar, {10.0, 110.0, 20, 40}, {false, false, true}, {}, subject());
  const auto bold = std::get<DrawTextBox>(pack.rootList().back()).font;
  EXPECT_NE(normal.handle, bold.handle);
  EXPECT_EQ(bold.handle, native_font(Font("Segoe UI", 9, FontFamily::Swiss, FontWeight::Bold, FontStyle::Normal,
                                          false),
                                     pack)
                             .handle);

  BarSubject noProject = subject();
  noProject.project = nullptr;
  BarSubject noLayout = subject();
  noLayout.layout = nullptr;
  // One input is missing at a time, which shows that each of the two is enough to hide the label.
  for (const BarSubject& s : {noProject, noLayout}) {
    pack.clear();
    draw(bar, {10.0, 110.0, 20, 40}, {}, {}, s);
    EXPECT_EQ(dump_commands(pack.rootList()).find("TextBox"), std::string::npos);
  }
}

// A bar out of view reports, without drawing, the extent drawing it
// reports: body, end symbols and labels in every position, clipped, cut to
// the room, bold when selected, or left out; drawing it there pushes
// nothing. A label box reaching into the view keeps the bar in view.
TEST_F(BarLabelTest, ABarOutOfViewHasTheExtentDrawingItReports) {
  activity->setDescription("Planning Consent");
  struct Case {
    const char* name;
    BarPlacement placement;
    BarState state;
    std::vector<BarLabel> labels;
    LabelRoom room;
    bool withEnds;
  };
  BarLabel clipped = label("Description", BarLabelPosition::TopBarLeft);
  clipped.clipping = 1;
  const Case cases[] = {
      {"far above, a label each side", {10.0, 110.0, -6060, -6040}, {},
       {label("Id", BarLabelPosition::MiddleRight), label("Description", BarLabelPosition::BottomLeft)}, {}, false},
      {"far below, selected: bold labels", {10.0, 110.0, 5230, 5250}, {false, true, true},
       {label("Description", BarLabelPosition::TopRight), label("Id", BarLabelPosition::MiddleBarCenter)}, {}, true},
      {"far above, clipped and cut to the room", {10.0, 60.0, -6060, -6040}, {},
       {clipped, label("Description", BarLabelPosition::MiddleRight)}, {std::nullopt, 120.0}, true},
      {"far above, labels suppressed", {10.0, 110.0, -6060, -6040}, {true, false, false},
       {label("Id", BarLabelPosition::MiddleRight)}, {}, true},
      {"just above, no labels", {10.0, 110.0, -40, -20}, {}, {}, {}, true},
      {"end symbols only", {std::nullopt, 300.0, -6060, -6040}, {}, {label("Id", BarLabelPosition::MiddleLeft)}, {},
       true},
  };
  // The far slots are chosen so that even a middle label's box, which reaches 5005 either way,
  // misses the view: -6050 + 5005 = -1045 is above 0, and 5240 - 5005 = 235 is below 200. The case
  // just above the view has no labels, so only its body and squares, from -35 to -25, have to miss
  // it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bar bar = plain_bar(10);
    bar.labels = c.labels;
    if (c.withEnds) {
      bar.start = end_point(EndpointStyle::Square);
      bar.finish = end_point(EndpointStyle::Square);
    }
    BarSubject roomed = subject();
    roomed.labelRoom = c.room;
    // The comparison below only means something for a bar that is out of view, so a case that
    // breaks this stops the test.
    ASSERT_TRUE(bar_out_of_view(bar, c.placement, pane));
    const std::optional<rect_di> measured = bar_extent(bar, c.placement, c.state, roomed, pack);
    // Boxed with what a frame looked up once, with that of another
    // layout (looked up afresh) or with none.
    const GanttLayout other(generate_uuid(), "Other");
    // The looked-up frame data may only save work: the result must be the same whether it fits the
    // layout, belongs to another one or is empty.
    EXPECT_EQ(bar_extent(bar, c.placement, c.state, roomed, pack, bar_extent_frame(&project, &layout, pack)), measured);
    EXPECT_EQ(bar_extent(bar, c.placement, c.state, roomed, pack, bar_extent_frame(&project, &other, pack)), measured);
    EXPECT_EQ(bar_extent(bar, c.placement, c.state, roomed, pack, BarExtentFrame{}), measured);
    pack.clear();
    actions.clear();
    const std::size_t before = pack.rootList().size();
    const std::optional<rect_di> drawn = draw(bar, c.placement, c.state, {}, roomed);
    EXPECT_EQ(measured, drawn);
    // Suppressed labels are the one case in which drawing reports no extent, and measuring has to
    // agree even though the bar has a body and end squares.
    EXPECT_EQ(c.state.suppressLabels, !drawn.has_value());
    // Nothing may be pushed for a bar out of view; a caller that only measures such a bar
    // therefore leaves out no commands.
    EXPECT_EQ(pack.rootList().size(), before) << dump_commands(pack.rootList());
    EXPECT_TRUE(actions.empty());
  }

  Bar labelled = plain_bar(10);
  labelled.labels.push_back(label("Id", BarLabelPosition::BottomRight));
  // The same slot counts as in view with a label and as out of view without one, so the check must
  // take labels into account and not only the body.
  EXPECT_FALSE(bar_out_of_view(labelled, {10.0, 110.0, -4000, -3980}, pane));
  EXPECT_TRUE(bar_out_of_view(plain_bar(10), {10.0, 110.0, -4000, -3980}, pane));
  // The body covers 195 to 205 and so crosses the view's lower edge at 200; a bar that is partly
  // visible has to be drawn.
  EXPECT_FALSE(bar_out_of_view(plain_bar(10), {10.0, 110.0, 190, 210}, pane));
}

} // namespace
} // namespace tvx::render
