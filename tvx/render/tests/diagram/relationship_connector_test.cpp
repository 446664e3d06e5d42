/*
 * Checks the lines that join related bars in the gantt diagram: their route and arrowhead, when
 * they are skipped, and how they react to the mouse. One call computes the route, pushes a path
 * and a polygon if the route comes near the view, and returns the actions the mouse asked for.
 * Without a relationship the line is drawing only. With one, its identifier serves as the active
 * item, so a right press in one frame can be followed, extended and released in later ones. The
 * frame driver keeps that state between calls; the plain drawing tests use a fresh render pack.
 */
#include "tvx/render/diagram/relationship_connector.hpp"

#include "scene_testing/display_list_dump.hpp"
#include "scene_testing/frame_driver.hpp"
#include "tvx/render/interaction/interaction.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/values/color_models.hpp"
#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvx::render {
namespace {

using tvx::testing::days;
using tvx::testing::FF;
using tvx::testing::FS;
using tvx::testing::hours;
using tvx::testing::SS;

using render::testing::dump_commands;

// The commands pushed after the root's BeginGroup.
std::string pushed(const RenderPack& pack) { return dump_commands(pack.rootList(), 1); }

// A point gives the x of a bar's end and the y of the bar's middle. With bars 10 px high, a source
// at y 10 has its bottom edge at y 15, where routes that leave downwards begin.
struct RouteCase {
  const char* name;
  point_di from;
  // Which end the line leaves: the start, the finish, or another value for a bar that has just one
  // end. It decides whether a line may run straight out sideways or must first leave through the
  // top or bottom of the bar.
  std::int32_t fromStart;
  point_di to;
  bool dashed;
  // Picks the colour when no override is given: light grey if set, red if not.
  bool lightDefault;
  // For a target at y 40 the bar's top is y 35. The line stops 2.5 px before it at 32.5, under the
  // arrowhead, and the tip lies 0.75 px before it at 34.25. From below the distances are the same,
  // counted from the bottom edge.
  const char* expected;
};

// Bars 10 px high; the path and the arrowhead of each route.
const RouteCase route_cases[] = {
    {"forward finish to a lower start: right, then down",
     {100, 10}, connector_from_finish, {200, 40}, false, false,
     "Path [move (100, 10); arc (192, 18) r 8 -1.571..0; line (200, 32.5)] pen(rgba(1, 0, 0, 1), 2, style 0, aa 1) "
     "no fill\n"
     "Polygon [(200, 34.25); (196, 29.25); (204, 29.25)] pen(rgba(1, 0, 0, 1), 1, style 0, aa 0) "
     "solid(rgba(1, 0, 0, 1))\n"},
    {"forward to a higher bar: right, then up to an arrow 7 px long",
     {100, 50}, connector_from_finish, {200, 10}, false, false,
     "Path [move (100, 50); arc- (192, 42) r 8 -4.712..0; line (200, 17.5)] pen(rgba(1, 0, 0, 1), 2, style 0, aa 1) "
     "no fill\n"
     "Polygon [(200, 15.75); (196, 22.75); (204, 22.75)] pen(rgba(1, 0, 0, 1), 1, style 0, aa 0) "
     "solid(rgba(1, 0, 0, 1))\n"},
    {"finish backwards: out of the bottom, back half a bar below, down",
     {200, 10}, connector_from_finish, {100, 40}, false, false,
     "Path [move (200, 15); arc (198, 18) r 2 0..-4.712; arc- (106, 26) r 6 -1.571..-3.142; line (100, 32.5)] "
     "pen(rgba(1, 0, 0, 1), 2, style 0, aa 1) no fill\n"
     "Polygon [(100, 34.25); (96, 29.25); (104, 29.25)] pen(rgba(1, 0, 0, 1), 1, style 0, aa 0) "
     "solid(rgba(1, 0, 0, 1))\n"},
    {"start forwards to a higher bar: out of the top, along above, up",
     {100, 50}, connector_from_start, {200, 10}, false, false,
     "Path [move (100, 45); arc (102, 42) r 2 -3.142..-1.571; arc- (192, 32) r 8 -4.712..0; line (200, 17.5)] "
     "pen(rgba(1, 0, 0, 1), 2, style 0, aa 1) no fill\n"
     "Polygon [(200, 15.75); (196, 22.75); (204, 22.75)] pen(rgba(1, 0, 0, 1), 1, style 0, aa 0) "
     "solid(rgba(1, 0, 0, 1))\n"},
    {"a bar with one end going backwards takes the direct route",
     {200, 10}, 2, {100, 40}, false, true,
     "Path [move (200, 10); arc- (108, 18) r 8 -1.571..-3.142; line (100, 32.5)] "
     "pen(rgba(0.706, 0.706, 0.706, 1), 2, style 0, aa 1) no fill\n"
     "Polygon [(100, 34.25); (96, 29.25); (104, 29.25)] pen(rgba(0.706, 0.706, 0.706, 1), 1, style 0, aa 0) "
     "solid(rgba(0.706, 0.706, 0.706, 1))\n"},
    {"half a pixel apart: snapped into one vertical from the bar's edge",
     {100.5, 10}, connector_from_finish, {100, 40}, false, false,
     "Path [move (100, 15); line (100, 32.5)] pen(rgba(1, 0, 0, 1), 2, style 0, aa 1) no fill\n"
     "Polygon [(100, 34.25); (96, 29.25); (104, 29.25)] pen(rgba(1, 0, 0, 1), 1, style 0, aa 0) "
     "solid(rgba(1, 0, 0, 1))\n"},
    {"a run 6 px long gets corners of radius 2",
     {100, 10}, connector_from_finish, {106, 40}, false, false,
     "Path [move (100, 10); arc (104, 12) r 2 -1.571..0; line (106, 32.5)] pen(rgba(1, 0, 0, 1), 2, style 0, aa 1) "
     "no fill\n"
     "Polygon [(106, 34.25); (102, 29.25); (110, 29.25)] pen(rgba(1, 0, 0, 1), 1, style 0, aa 0) "
     "solid(rgba(1, 0, 0, 1))\n"},
    {"dashed: a dotted path and a white arrowhead outlined in the colour",
     {100, 10}, connector_from_finish, {200, 40}, true, true,
     "Path [move (100, 10); arc (192, 18) r 8 -1.571..0; line (200, 32.5)] "
     "pen(rgba(0.706, 0.706, 0.706, 1), 2, style 1, aa 1) no fill\n"
     "Polygon [(200, 34.25); (196, 29.25); (204, 29.25)] pen(rgba(0.706, 0.706, 0.706, 1), 1, style 0, aa 0) "
     "solid(rgba(1, 1, 1, 1))\n"},
};

class ConnectorRouteTest : public ::testing::TestWithParam<RouteCase> {};

TEST_P(ConnectorRouteTest, DrawsThePathAndTheArrowhead) {
  const RouteCase& c = GetParam();
  RenderPack pack;
  pack.clear();
  // A copy, because the call may write a snapped x back into the point it is given.
  point_di from = c.from;
  const UIActions actions = relationship_connector(from, 10, c.fromStart, c.to, 10, c.dashed, c.lightDefault,
                                                   Pane{"gantt_diagram", {0, 0, 400, 300}, {}}, std::nullopt, pack);
  // No relationship is passed, so there is nothing the mouse could act on.
  EXPECT_TRUE(actions.empty());
  EXPECT_EQ(pushed(pack), c.expected);
}

// Test names may not contain spaces or punctuation, so the cases are numbered here and their
// descriptions stay in the table.
INSTANTIATE_TEST_SUITE_P(Routes, ConnectorRouteTest, ::testing::ValuesIn(route_cases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// A source 0.8 px from the target's x is moved onto it, so that the line becomes one clean
// vertical. At 1.1 px it keeps its place. The caller gets the moved x back through its own point.
TEST(ConnectorTest, TheCallerSeesTheSnappedSourceAndTheColourOverride) {
  RenderPack pack;
  pack.clear();
  point_di from{99.2, 10};
  relationship_connector(from, 10, connector_from_finish, {100, 40}, 10, false, false,
                         Pane{"gantt_diagram", {0, 0, 400, 300}, {}}, Color{0.659f, 0.223f, 1.0f, 1.0f}, pack);
  EXPECT_EQ(from.x, 100);
  EXPECT_NE(pushed(pack).find("pen(rgba(0.659, 0.223, 1, 1), 2, style 0, aa 1)"), std::string::npos);
  point_di apart{98.9, 10};
  relationship_connector(apart, 10, connector_from_finish, {100, 40}, 10, false, false,
                         Pane{"gantt_diagram", {0, 0, 400, 300}, {}}, std::nullopt, pack);
  EXPECT_EQ(apart.x, 98.9);
}

// A view 400 x 300 scrolled to rows 1000..1300: a line is drawn when its
// route comes near the view, whichever way it enters, and not when it only
// runs past it.
TEST(ConnectorViewTest, OnlyRoutesComingNearTheViewAreDrawn) {
  // In content coordinates the view covers x 0 to 400 and y 1000 to 1300.
  const Pane pane{"gantt_diagram", {0, 0, 400, 300}, {0, 1000}};
  struct Case {
    const char* name;
    point_di from;
    std::int32_t fromStart;
    point_di to;
    bool drawn;
  };
  // The box around a route is not enough to decide. From (100, 100) to (600, 2500) that box covers
  // the view, yet the line runs right at y 100, above the view, and down at x 600, beside it. The
  // vertical at x 404 is outside too, but within the 5 px in which the mouse can still reach a
  // line.
  const Case cases[] = {
      {"wholly above", {100, 100}, connector_from_finish, {200, 500}, false},
      {"wholly below", {100, 2000}, connector_from_finish, {200, 2500}, false},
      {"wholly left", {-500, 1100}, connector_from_finish, {-100, 1200}, false},
      {"wholly right", {500, 1100}, connector_from_finish, {900, 1200}, false},
      {"entering from above", {100, 100}, connector_from_finish, {200, 1100}, true},
      {"entering from below", {100, 2000}, connector_from_finish, {200, 1100}, true},
      {"entering from the left", {-300, 1100}, connector_from_finish, {100, 1200}, true},
      {"entering from the right, backwards", {800, 1100}, connector_from_finish, {300, 1200}, true},
      {"crossing without an end in view", {100, 100}, connector_from_finish, {200, 2500}, true},
      {"crossing the rows beside the view", {100, 100}, connector_from_finish, {600, 2500}, false},
      {"around the view's corner", {-300, 900}, connector_from_finish, {500, 1500}, false},
      {"backwards around the view", {900, 100}, connector_from_finish, {-200, 2500}, false},
      {"a vertical just beyond the edge, in the mouse's reach", {100, 100}, connector_from_finish, {404, 2500},
       true},
  };
  for (const Case& c : cases) {
    RenderPack pack;
    pack.clear();
    point_di from = c.from;
    // The source is a fresh copy for each case, and the returned actions stay empty whether or not
    // the line is drawn.
    EXPECT_TRUE(relationship_connector(from, 10, c.fromStart, c.to, 10, false, false, pane, std::nullopt, pack)
                    .empty())
        << c.name;
    EXPECT_EQ(!pushed(pack).empty(), c.drawn) << c.name;
  }
}

// The radius is half of the shorter run, rounded, made even downwards and limited to 8. A run of 9
// gives 4.5, then 5, then 4; a run of 3 gives 1.5, then 2; a run of 1 gives 0.5, then 1, then 0,
// which is a plain corner. The centre lies one radius back from q along the first leg's direction
// or the second's, so the arc meets both legs without a kink.
TEST(ConnectorCornerTest, CornersTurnTheRightWayInEveryQuadrant) {
  struct Case {
    point_di q;
    // With y pointing down, "arc" turns clockwise on the screen and "arc-" the other way. Angle 0
    // is the right of the circle, -1.571 its top, -3.142 its left and -4.712 its bottom.
    const char* horizontalVertical;
    const char* verticalHorizontal;
  };
  // From p = (0, 0) to q, with runs long enough for the full radius 8.
  const Case cases[] = {
      {{40, 40}, "arc (32, 8) r 8 -1.571..0", "arc- (8, 32) r 8 -3.142..-4.712"},
      {{-40, 40}, "arc- (-32, 8) r 8 -1.571..-3.142", "arc (-8, 32) r 8 0..-4.712"},
      {{40, -40}, "arc- (32, -8) r 8 -4.712..0", "arc (8, -32) r 8 -3.142..-1.571"},
      {{-40, -40}, "arc (-32, -8) r 8 -4.712..-3.142", "arc- (-8, -32) r 8 0..-1.571"},
      // Halves round away from zero before the radius is made even.
      {{1, 40}, "arc (1, 0) r 0 -1.571..0", "arc- (0, 40) r 0 -3.142..-4.712"},
      {{3, 40}, "arc (1, 2) r 2 -1.571..0", "arc- (2, 38) r 2 -3.142..-4.712"},
      {{9, 40}, "arc (5, 4) r 4 -1.571..0", "arc- (4, 36) r 4 -3.142..-4.712"},
  };
  for (const Case& c : cases) {
    std::vector<PathElement> hv;
    // The arc is appended to the vector, so each function gets its own empty one.
    add_corner_horizontal_vertical(hv, {0, 0}, c.q);
    std::vector<PathElement> vh;
    add_corner_vertical_horizontal(vh, {0, 0}, c.q);
    // Wrapped in a path without pen and fill, because the dump prints whole commands and not
    // single elements.
    DrawPath horizontal{hv, std::nullopt, std::nullopt};
    DrawPath vertical{vh, std::nullopt, std::nullopt};
    EXPECT_EQ(render::testing::dump_command(horizontal), std::string("Path [") + c.horizontalVertical + "] no pen no fill")
        << c.q.x << ", " << c.q.y;
    EXPECT_EQ(render::testing::dump_command(vertical), std::string("Path [") + c.verticalHorizontal + "] no pen no fill")
        << c.q.x << ", " << c.q.y;
  }
}

// Three activities and relationships between them for the identity and the
// mouse tests.
class ConnectorRelationshipTest : public ::testing::Test {
protected:
  ConnectorRelationshipTest()
      : clock(boost::gregorian::date(2024, 3, 4)), storepoint("Current", BaseUnit::Days, nullptr) {
    a = storepoint.createActivity(Activity("A", &storepoint));
    b = storepoint.createActivity(Activity("B", &storepoint));
    c = storepoint.createActivity(Activity("C", &storepoint));
  }

  // Comes before the storepoint so that the date is already fixed when the activities are created.
  tvx::testing::ScopedFixedClock clock;
  Storepoint storepoint;
  Activity* a = nullptr;
  Activity* b = nullptr;
  Activity* c = nullptr;
};

// Each variant changes one part of the base: the type, the unit of the lag, its amount, the
// direction or the second activity. Two hours and two days must differ although the number is the
// same.
TEST_F(ConnectorRelationshipTest, IdentifiersTellEveryPartOfARelationshipApart) {
  const Relationship base(a, b, FS, days(2), false);
  const Relationship variants[] = {
      Relationship(a, b, SS, days(2), false), Relationship(a, b, FF, days(2), false),
      Relationship(a, b, FS, hours(2), false), Relationship(a, b, FS, days(3), false),
      Relationship(b, a, FS, days(2), false), Relationship(a, c, FS, days(2), false),
  };
  // The last argument does not enter the identifier, so a line keeps its hover and press state
  // when that flag changes.
  EXPECT_EQ(relationship_connector_id(base), relationship_connector_id(Relationship(a, b, FS, days(2), true)));
  for (const Relationship& other : variants) {
    EXPECT_NE(relationship_connector_id(base), relationship_connector_id(other)) << other.description();
  }
  // A zero lag must not wipe out the difference between the types.
  EXPECT_NE(relationship_connector_id(Relationship(a, b, SS, days(0), false)),
            relationship_connector_id(Relationship(a, b, FF, days(0), false)));
}

// A line from (100, 10) right and down to (200, 40) in a pane at (50, 20)
// scrolled by (10, 5): window point (x + 40, y + 15) is content (x, y).
class ConnectorMouseTest : public ConnectorRelationshipTest {
protected:
  static constexpr Pane pane{"gantt_diagram", {50, 20, 400, 300}, {10, 5}};

  static point_di window(point_di content) { return pane.toWindow(content); }

  // One frame drawing the line of the relationship from `from`; returns the
  // actions and leaves the commands in the driver.
  UIActions frame(const render::testing::FrameInput& input, const Relationship& relationship, point_di from = {100, 10},
                  point_di to = {200, 40}) {
    // Collects the returned actions in the frame's list, as a real caller has to; otherwise a menu
    // request would be lost.
    return driver.frame(input, [&](RenderPack& pack, UIActions& actions) {
      // A local copy keeps the snapping of the call away from the caller's point.
      point_di start = from;
      UIActions own = relationship_connector(start, 10, connector_from_finish, to, 10, true, true, pane,
                                             std::nullopt, pack, relationship);
      actions.insert(actions.end(), own.begin(), own.end());
    });
  }

  std::string path() const {
    const std::string all = dump_commands(driver.commands(), 1);
    return all.substr(0, all.find('\n'));
  }

  render::testing::FrameDriver driver;
};

TEST_F(ConnectorMouseTest, TheLineIsHoveredWithinFivePixelsOfItsSegments) {
  const Relationship r(a, b);
  struct Case {
    const char* name;
    point_di window;
    point_di from;
    bool hovered;
  };
  // Distance is measured to the foot of the perpendicular, which must lie on a segment. The point
  // at x 96 is just 4 px from the start at x 100 but has no foot on the run. The last case is at
  // content (5, 10), on a line that starts at x -20, but window x 45 is left of the pane, which
  // begins at 50.
  const Case cases[] = {
      {"5 px below the horizontal run", window({150, 15}), {100, 10}, true},
      {"5.5 px below it", window({150, 15.5}), {100, 10}, false},
      {"5 px right of the vertical run", window({205, 30}), {100, 10}, true},
      {"left of the run's start: the foot is off the segment", window({96, 10}), {100, 10}, false},
      {"below the target point", window({200, 41}), {100, 10}, false},
      {"on the line but outside the pane", {45, 25}, {-20, 10}, false},
  };
  const Color grey{0.706f, 0.706f, 0.706f, 1.0f};
  for (const Case& c : cases) {
    const UIActions actions = frame({c.window}, r, c.from);
    EXPECT_TRUE(actions.empty()) << c.name;
    // Command 0 is the root's group, followed by the path and then the arrowhead.
    const auto& line = std::get<DrawPath>(driver.commands()[1]);
    const auto& arrow = std::get<DrawPolygon>(driver.commands()[2]);
    // Under the mouse the grey is shaded by 0.2 and the line grows from 2 to 3 px. The arrowhead
    // takes the same colour.
    const Color expected = c.hovered ? shade_color(grey, 0.2f) : grey;
    EXPECT_EQ(line.pen->width, c.hovered ? 3 : 2) << c.name;
    EXPECT_EQ(line.pen->color, expected) << c.name;
    EXPECT_EQ(arrow.pen->color, expected) << c.name;
    // Hovering must not claim the active item, which belongs to a press.
    EXPECT_EQ(driver.activeId(), 0u) << c.name;
  }
}

// A right press on one line makes it the active item, and each line the mouse then passes over is
// added to the press's payload. The menu is asked for on release, and only when the mouse is back
// over the line where the sweep began.
TEST_F(ConnectorMouseTest, ARightSweepCollectsLinesIntoOneMenu) {
  const Relationship first(a, b);
  const Relationship second(a, c, SS, days(1), false);
  // The second line runs 60 px lower.
  const auto both = [&](const render::testing::FrameInput& input) {
    return driver.frame(input, [&](RenderPack& pack, UIActions& actions) {
      // Both lines are drawn in one frame and in a fixed order, so the first takes commands 1 and
      // 2 and the second 3 and 4.
      for (const auto& [relationship, offset] : {std::pair{first, 0.0}, std::pair{second, 60.0}}) {
        point_di from{100, 10 + offset};
        UIActions own = relationship_connector(from, 10, connector_from_finish, {200, 40 + offset}, 10, false,
                                               false, pane, std::nullopt, pack, relationship);
        actions.insert(actions.end(), own.begin(), own.end());
      }
    });
  };
  const point_di onFirst = window({150, 10});
  const point_di onSecond = window({150, 70});
  const Color red{1, 0, 0, 1};

  // Pressing asks for nothing yet. The line turns active and is shaded by 0.3, stronger than the
  // 0.2 of a hover.
  EXPECT_TRUE(both({onFirst, true, false, false, true}).empty());
  EXPECT_EQ(driver.activeId(), relationship_connector_id(first));
  EXPECT_EQ(std::get<DrawPath>(driver.commands()[1]).pen->color, shade_color(red, 0.3f));
  EXPECT_EQ(driver.pack().active.button, ActiveButton::Right);
  // The press is remembered in window coordinates, not in those of the scrolled content.
  EXPECT_EQ(driver.pack().active.pressPosition, onFirst);

  EXPECT_TRUE(both({onSecond, true, false, false, true}).empty());
  // Stops the test here if there is no payload, since the next line reads it.
  ASSERT_TRUE(driver.pack().active.payload);
  EXPECT_EQ(std::get<RelationshipSet>(*driver.pack().active.payload), (RelationshipSet{first, second}));
  // The second line is shown as pressed too, although the active item is still the first one.
  EXPECT_EQ(std::get<DrawPath>(driver.commands()[3]).pen->color, shade_color(red, 0.3f));

  // Releasing over the second line (not the one the sweep started on) asks
  // for nothing; the window then forgets the sweep.
  EXPECT_TRUE(both({onSecond}).empty());
  EXPECT_EQ(driver.activeId(), 0u);

  // The sweep is repeated from the start, because the release before it has cleared the active
  // item.
  both({onFirst, true, false, false, true});
  both({onSecond, true, false, false, true});
  // With the button up over the first line, one menu opens for both relationships, not one for
  // each.
  const UIActions actions = both({onFirst});
  ASSERT_EQ(actions.size(), 1u);
  const auto& subject = std::get<ContextMenu>(actions[0]).subject;
  EXPECT_EQ(std::get<RelationshipsSubject>(subject).relationships, (RelationshipSet{first, second}));
  // After the release the line is under the mouse and no longer pressed, so it has the hover
  // width.
  EXPECT_EQ(std::get<DrawPath>(driver.commands()[1]).pen->width, 3);
  EXPECT_EQ(driver.activeId(), 0u);
}

TEST_F(ConnectorMouseTest, OnlyLinesOfARelationshipReactAndOtherPressesWin) {
  const Relationship r(a, b);
  const point_di on = window({150, 10});
  // The right press is exactly on the line, but no relationship is passed, so it neither becomes
  // active nor gets wider.
  driver.frame({on, true, false, false, true}, [&](RenderPack& pack, UIActions&) {
    point_di from{100, 10};
    relationship_connector(from, 10, connector_from_finish, {200, 40}, 10, false, false, pane, std::nullopt, pack);
  });
  EXPECT_EQ(driver.activeId(), 0u);
  EXPECT_EQ(std::get<DrawPath>(driver.commands()[1]).pen->width, 2);

  // A left press held elsewhere keeps the line as it is.
  driver.pack().active = new_press(42, ActiveButton::Left, {}, driver.pack());
  frame({on, true, true}, r);
  // The line neither takes over the press nor shows a hover while another item holds it, so
  // dragging across lines does not make them flicker.
  EXPECT_EQ(driver.activeId(), 42u);
  EXPECT_EQ(std::get<DrawPath>(driver.commands()[1]).pen->width, 2);
  EXPECT_EQ(std::get<DrawPath>(driver.commands()[1]).pen->color, (Color{0.706f, 0.706f, 0.706f, 1}));
}

} // namespace
} // namespace tvx::render
