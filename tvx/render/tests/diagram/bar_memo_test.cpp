/*
 * Tests the memo that keeps what drawing Gantt bars works out: runs of working time, label texts,
 * label fonts and the extents of labelled bars. Some tests ask a memo directly and pass it a maker
 * function that counts its calls, so a kept value can be told from one made again. Others draw or
 * measure bars through a RenderPack and compare the results after the activity, the bars or the
 * revision changed. Texts and extents are asked for after revise has been given the project and
 * layout, since a new revision of either drops what was kept.
 */
#include "tvx/render/diagram/bar_memo.hpp"

#include "scene_testing/display_list_dump.hpp"
#include "scene_testing/fake_platform_specifics.hpp"
#include "scene_testing/text_count.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/expression/activity_expression.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/render/diagram/bar_drawing.hpp"
#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <boost/date_time/posix_time/posix_time_io.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tvx::render {
namespace {

using render::testing::count_of;
using tvx::testing::at;

// A project whose default calendar is "5 Day", one activity A100 and a
// Gantt layout on its storepoint.
class BarMemoTest : public ::testing::Test {
protected:
  // The dates matter to the tests below: Wednesday 6 March to Wednesday 13 March spans exactly one
  // weekend, so on the "5 Day" calendar the bar has working time on both sides of a non-working
  // stretch.
  BarMemoTest() : clock(boost::gregorian::date(2024, 3, 4)), layout(generate_uuid(), "Gantt") {
    storepoint = project.createStorepoint("Current", true);
    storepoint->setDefaultCalendar(storepoint->getCalendar("5 Day"));
    layout.setStorepoint(storepoint);
    activity = storepoint->createActivity(Activity("A100", storepoint));
    activity->setCurrentDates(make_date_period(at(2024, 3, 6), at(2024, 3, 13)));
    activity->setDescription("Pour");
    pack.platform = render::testing::make_fake_platform();
  }

  // One frame of one bar with the label expression "Description".
  std::string draw(BarStyle style = BarStyle::Bar) {
    // The bar is a local, not one of the layout's own, while the pack is a member and serves all
    // draws of a test. Repeated calls can therefore show what carries over from one frame to the
    // next.
    Bar bar;
    bar.name = "Current";
    bar.style = style;
    BarLabel label(std::get<ActivityExpression>(compile_activity_expression("Description")));
    bar.labels.push_back(label);
    BarSubject subject;
    subject.activity = activity;
    subject.startDate = activity->currentStart();
    subject.finishDate = activity->currentFinish();
    // At 20 px a day from 4 March, the start on the 6th lies at 2 * 20 = 40 and the finish on the
    // 13th at 9 * 20 = 180. These are the x values given to draw_bar below; change the dates, the
    // scale or the placement together.
    subject.timeScale = TimeScale{at(2024, 3, 4), 20.0};
    subject.project = &project;
    subject.layout = &layout;
    pack.clear();
    UIActions actions;
    draw_bar(bar, {40.0, 180.0, 20, 40}, {}, {}, subject, DrawnLabelList::shared_empty(), pane, actions, pack);
    pack.endRoot();
    return render::testing::dump_display_list(pack.rootList());
  }


  // Declared first, so the clock is fixed before the project, layout and pack are constructed and
  // is released after they are destroyed.
  tvx::testing::ScopedFixedClock clock;
  Project project;
  Storepoint* storepoint = nullptr;
  Activity* activity = nullptr;
  GanttLayout layout;
  RenderPack pack;
  const Pane pane{"gantt_diagram", {0, 0, 400, 200}, {0, 0}};
};

// A WorkRuns value holds the start, the number of units, whether the first unit is working, and
// the indexes at which that state flips. Storing flips instead of a flag per unit means that a
// period of one state has an empty list.
TEST_F(BarMemoTest, WorkRunsListWhereWorkingAndNonWorkingAlternate) {
  Calendar& calendar = *storepoint->getCalendar("5 Day");
  struct Case {
    DateTime start;
    DateTime finish;
    BaseUnit unit;
    WorkRuns runs;
  };
  // Each flip is the index of the first unit in the new state. From Saturday the 9th, units 0 and
  // 1 are the weekend and unit 2 is Monday, hence false and {2}. In hours, Thursday and Friday
  // give 2 * 24 = 48 working units and Saturday brings the size to 72.
  const Case cases[] = {
      // Wednesday 6 March to Wednesday 13 March: the weekend is units 3 and 4.
      {at(2024, 3, 6), at(2024, 3, 13), BaseUnit::Days, {at(2024, 3, 6), 7, true, {3, 5}}},
      // Starting on the Saturday.
      {at(2024, 3, 9), at(2024, 3, 12), BaseUnit::Days, {at(2024, 3, 9), 3, false, {2}}},
      // All working.
      {at(2024, 3, 4), at(2024, 3, 7), BaseUnit::Days, {at(2024, 3, 4), 3, true, {}}},
      // Hours: 48 working from Thursday, then the weekend.
      {at(2024, 3, 7), at(2024, 3, 10), BaseUnit::Hours, {at(2024, 3, 7), 72, true, {48}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(work_runs(calendar, Period(c.start, c.finish, c.unit)), c.runs) << c.start << " unit " << static_cast<int>(c.unit);
  }
  // An empty period must give no units at all; the other fields are left unchecked because they
  // describe a first unit that does not exist.
  EXPECT_EQ(work_runs(calendar, Period(at(2024, 3, 6), at(2024, 3, 6), BaseUnit::Days)).size, 0u);
}

// A text is found by activity, storepoint and expression together. The maker returns the same
// string each time, so the counter, not the text, tells whether a kept entry was used.
TEST_F(BarMemoTest, LabelTextsAreMadeOncePerRevision) {
  BarMemo memo;
  int made = 0;
  const auto make = [&] {
    ++made;
    return std::string("text");
  };
  memo.revise(project, &layout);
  EXPECT_EQ(memo.labelText(activity->getUuid(), storepoint, "Id", make), "text");
  EXPECT_EQ(memo.labelText(activity->getUuid(), storepoint, "Id", make), "text");
  EXPECT_EQ(made, 1);
  // Another expression, storepoint or activity is another text.
  memo.labelText(activity->getUuid(), storepoint, "Description", make);
  // A null storepoint is a valid part of the key and is distinct from the activity's own
  // storepoint.
  memo.labelText(activity->getUuid(), nullptr, "Id", make);
  memo.labelText(generate_uuid(), storepoint, "Id", make);
  EXPECT_EQ(made, 4);
  EXPECT_EQ(memo.labelCount(), 4u);

  // The same revision keeps them; a project or layout revision drops them.
  memo.revise(project, &layout);
  EXPECT_EQ(memo.labelCount(), 4u);
  // The revision is counted on the storepoint while revise is given the project, so a change in a
  // storepoint has to show in the project's revision.
  storepoint->countRevision();
  memo.revise(project, &layout);
  EXPECT_EQ(memo.labelCount(), 0u);
  // One text is put back after each drop; otherwise the next count of 0 would hold even if revise
  // had dropped nothing.
  memo.labelText(activity->getUuid(), storepoint, "Id", make);
  layout.countRevision();
  memo.revise(project, &layout);
  EXPECT_EQ(memo.labelCount(), 0u);
  memo.labelText(activity->getUuid(), storepoint, "Id", make);
  // Going from a layout to none also counts as a change, although neither the project nor the
  // layout has a new revision.
  memo.revise(project, nullptr);
  EXPECT_EQ(memo.labelCount(), 0u);
}

TEST_F(BarMemoTest, KeptExtentsAreFoundInAnyOrder) {
  // Frames ask in the order of the frame before; any other order, a key
  // left out or a new one finds each its own extent all the same.
  BarMemo memo;
  // The bars are set before the pointer is taken, because the key identifies a bar by its address
  // within the layout.
  layout.timescaling().setBars({Bar{}});
  const Bar* bar = &layout.timescaling().bars()[0];
  const auto key = [&](int i) {
    return BarMemo::ExtentKey{activity->getUuid(), storepoint, bar, false, 10.0 * i, 50.0, 20.0, 40.0, {}, {}};
  };
  // Key 3 has no extent. That answer must be kept like any other: if an empty optional were taken
  // for a missing entry, key 3 would be made again in each round and the counts of 0 below would
  // fail.
  const auto extent_of = [](int i) -> std::optional<rect_di> {
    if (i == 3) return std::nullopt;
    return rect_di{double(i), 2, 3, 4};
  };
  int made = 0;
  const auto ask = [&](int i) {
    return memo.labelledExtent(key(i), layout, nullptr, [&] {
      ++made;
      return extent_of(i);
    });
  };
  memo.revise(project, &layout);
  for (int i = 0; i < 6; ++i) ask(i);
  EXPECT_EQ(made, 6);
  struct Case {
    const char* name;
    std::vector<int> order;
    int newlyMade;
  };
  // The rounds build on one another, so their order matters. Keys 3 and 4 are skipped in the
  // fourth round and 4 and 5 in the fifth, yet the last round finds them all without a call: a key
  // passed over in one round is not dropped. Keys 0 to 5 and 7 make the final 7.
  const Case cases[] = {
      {"the same order", {0, 1, 2, 3, 4, 5}, 0},
      {"the same order again", {0, 1, 2, 3, 4, 5}, 0},
      {"reversed", {5, 4, 3, 2, 1, 0}, 0},
      {"some left out", {0, 2, 5, 1}, 0},
      {"a new key between", {0, 1, 7, 2, 3}, 1},
      {"the new key kept in its place", {0, 1, 7, 2, 3, 4, 5}, 0},
  };
  for (const Case& c : cases) {
    made = 0;
    for (const int i : c.order) {
      EXPECT_EQ(ask(i), extent_of(i)) << c.name << ", key " << i;
    }
    EXPECT_EQ(made, c.newlyMade) << c.name;
  }
  EXPECT_EQ(memo.extentCount(), 7u);
}

// This form of labelledExtent takes the activity object beside the key and fills the role of the
// key's activity and storepoint, which stay empty in the keys passed here.
TEST_F(BarMemoTest, ExtentsOfAnActivityObjectAreKeptByItsIdentityAndStorepoint) {
  BarMemo memo;
  layout.timescaling().setBars({Bar{}});
  const Bar* bar = &layout.timescaling().bars()[0];
  Activity* second = storepoint->createActivity(Activity("A200", storepoint));
  // A copy shows the same activity of the same storepoint.
  const Activity copy = *activity;
  const BarMemo::ExtentKey rest{{}, nullptr, bar, false, 10.0, 50.0, 20.0, 40.0, {}, {}};
  BarMemo::ExtentKey lower = rest;
  lower.slotTop = 60.0;
  lower.slotBottom = 80.0;
  int made = 0;
  const auto ask = [&](const Activity& of, const BarMemo::ExtentKey& key) {
    return memo.labelledExtent(of, key, layout, nullptr, [&]() -> std::optional<rect_di> {
      ++made;
      // The x is the running number of the call that made the extent and the y is the slot's top,
      // so an extent handed out for the wrong activity or slot shows in the comparison.
      return rect_di{double(made), key.slotTop, 3, 4};
    });
  };
  memo.revise(project, &layout);
  struct Case {
    const char* name;
    const Activity* of;
    BarMemo::ExtentKey key;
    bool made;
    rect_di expected;
  };
  // The rows run in order against one memo, and x in the expected extent names the call that made
  // it. The copy has another address but the same identity, so it gets extent 1 back; the four
  // rows marked true are the four extents counted at the end.
  const Case cases[] = {
      {"first asked", activity, rest, true, {1, 20, 3, 4}},
      {"another activity", second, rest, true, {2, 20, 3, 4}},
      {"the first again", activity, rest, false, {1, 20, 3, 4}},
      {"the next kept one, of the second", second, rest, false, {2, 20, 3, 4}},
      {"the first in another slot", activity, lower, true, {3, 60, 3, 4}},
      {"a copy of the first, after it", &copy, rest, false, {1, 20, 3, 4}},
      {"the first after its copy", activity, rest, false, {1, 20, 3, 4}},
      {"the second in the first's other slot", second, lower, true, {4, 60, 3, 4}},
  };
  for (const Case& c : cases) {
    const int before = made;
    EXPECT_EQ(ask(*c.of, c.key), c.expected) << c.name;
    EXPECT_EQ(made > before, c.made) << c.name;
  }
  // The same key through either way of asking.
  BarMemo::ExtentKey full = lower;
  full.activity = second->getUuid();
  full.storepoint = storepoint;
  // The maker here returns nothing, so getting {4, 60, 3, 4} proves that the entry made through
  // the activity object was found by the complete key.
  EXPECT_EQ(memo.labelledExtent(full, layout, nullptr, [] { return std::optional<rect_di>(); }),
            (rect_di{4, 60, 3, 4}));
  EXPECT_EQ(memo.extentCount(), 4u);
}

TEST_F(BarMemoTest, ExtentsAreMadeOnceUntilTheProjectTheBarsOrThePlatformChange) {
  BarMemo memo;
  int made = 0;
  const auto make = [&]() -> std::optional<rect_di> {
    ++made;
    return rect_di{1, 2, 3, 4};
  };
  layout.timescaling().setBars({Bar{}});
  const Bar* bar = &layout.timescaling().bars()[0];
  const BarMemo::ExtentKey key{activity->getUuid(), storepoint, bar, true, 10.0, 50.0, 20.0, 40.0, {}, {}};
  // Two distinct addresses serve as two platforms; the values of the integers play no part.
  int platformA = 0;
  int platformB = 0;
  memo.revise(project, &layout);
  EXPECT_EQ(memo.labelledExtent(key, layout, &platformA, make), (rect_di{1, 2, 3, 4}));
  memo.labelledExtent(key, layout, &platformA, make);
  EXPECT_EQ(made, 1);
  // Each part of the key tells extents apart.
  BarMemo::ExtentKey other = key;
  other.selected = false;
  memo.labelledExtent(other, layout, &platformA, make);
  other = key;
  other.finishX = std::nullopt;
  memo.labelledExtent(other, layout, &platformA, make);
  other = key;
  other.slotTop = 21.0;
  memo.labelledExtent(other, layout, &platformA, make);
  other = key;
  other.roomRight = 300.0;
  memo.labelledExtent(other, layout, &platformA, make);
  // One call for the key itself and one for each of the four variants, which differ from it in a
  // single field.
  EXPECT_EQ(made, 5);
  EXPECT_EQ(memo.extentCount(), 5u);

  struct Change {
    const char* name;
    std::function<void()> change;
  };
  const Change changes[] = {
      {"a project revision", [&] { storepoint->countRevision(); }},
      // Bars replaced (a label's font made the platform's) count no revision.
      {"the bars replaced", [&] { layout.timescaling().setBars(layout.timescaling().bars()); }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    c.change();
    memo.revise(project, &layout);
    // The counter restarts for each change, and a remaining extent count of 1 shows that the five
    // extents from before are gone, not merely bypassed. After the last change it stands at 1, so
    // asking with the other platform brings it to 2.
    made = 0;
    memo.labelledExtent(key, layout, &platformA, make);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(memo.extentCount(), 1u);
  }
  memo.labelledExtent(key, layout, &platformB, make);
  EXPECT_EQ(made, 2);
}

// The extent of a bar out of view follows what changes its labels: the
// text (a revision) and the label's place (bars replaced without one); a
// bar that is not the layout's own is worked out afresh each time.
TEST_F(BarMemoTest, AnExtentOutOfViewIsThatOfTheCurrentTextsAndBars) {
  Bar bar;
  bar.name = "Current";
  BarLabel label(std::get<ActivityExpression>(compile_activity_expression("Description")));
  label.position = BarLabelPosition::MiddleRight;
  bar.labels.push_back(label);
  layout.timescaling().setBars({bar});
  BarSubject subject;
  subject.activity = activity;
  subject.project = &project;
  subject.layout = &layout;
  // The bar spans x 40 to 180, so an extent reaching beyond either value is due to a label on that
  // side.
  const BarPlacement farAbove{40.0, 180.0, -6060, -6040};
  const auto extent = [&](const Bar& of) { return bar_extent(of, farAbove, {}, subject, pack); };
  const auto right = [&] { return extent(layout.timescaling().bars()[0])->x + extent(layout.timescaling().bars()[0])->width; };
  const double pour = right();
  activity->setDescription("Pour the slab and the walls");
  const double slab = right();
  EXPECT_GT(slab, pour);
  // The label moved to the left in bars replaced without a revision.
  std::vector<Bar> moved = layout.timescaling().bars();
  moved[0].labels[0].position = BarLabelPosition::MiddleLeft;
  layout.timescaling().setBars(moved);
  EXPECT_LT(extent(layout.timescaling().bars()[0])->x, 40.0);
  // With the label on the left, the right edge falls back to the bar's own finish, so nothing of
  // the earlier label on the right lingers in the extent.
  EXPECT_EQ(right(), 180.0);
  // Bars that are not the layout's own, made one after the other in one
  // place, each count with their own labels.
  for (const BarLabelPosition position : {BarLabelPosition::MiddleRight, BarLabelPosition::MiddleLeft}) {
    Bar made = bar;
    made.labels[0].position = position;
    const std::optional<rect_di> r = extent(made);
    ASSERT_TRUE(r.has_value());
    // Both sides are checked in each pass: the extent must reach past the end that has the label
    // and must not reach past the other. An extent reused from the previous pass would fail both.
    EXPECT_EQ(position == BarLabelPosition::MiddleLeft, r->x < 40.0);
    EXPECT_EQ(position == BarLabelPosition::MiddleRight, r->x + r->width > 180.0);
  }
}

TEST_F(BarMemoTest, FullMemosStartAfresh) {
  // Room for two label texts and one set of runs. "A" and "B" fill the first; "C" finds it full,
  // empties it and is then the sole entry, which gives a count of 1 rather than 2.
  BarMemo memo(2, 1);
  memo.revise(project, &layout);
  for (const char* expression : {"A", "B", "C"}) {
    memo.labelText(activity->getUuid(), storepoint, expression, [] { return std::string("x"); });
  }
  EXPECT_EQ(memo.labelCount(), 1u);
  Calendar& calendar = *storepoint->getCalendar("5 Day");
  memo.workRuns(calendar, Period(at(2024, 3, 6), at(2024, 3, 13), BaseUnit::Days));
  const WorkRuns& runs = memo.workRuns(calendar, Period(at(2024, 3, 9), at(2024, 3, 12), BaseUnit::Days));
  // These are the runs of the second period, which starts on a Saturday; the first period's would
  // be {3, 5}. The count of 1 shows that they took its place.
  EXPECT_EQ(runs.flips, std::vector<std::size_t>{2});
  EXPECT_EQ(memo.runsCount(), 1u);
}

TEST_F(BarMemoTest, BarsShowTheTextOfTheCurrentRevision) {
  EXPECT_EQ(count_of(draw(), "\"Pour\""), 1u);
  // An activity's edit counts a change of the project's revision, so the
  // next frame shows the new text...
  activity->setDescription("Cure");
  EXPECT_EQ(count_of(draw(), "\"Cure\""), 1u);
  // ...and a revision alone keeps it.
  storepoint->countRevision();
  EXPECT_EQ(count_of(draw(), "\"Cure\""), 1u);
  ASSERT_TRUE(pack.barMemo);
  // Three draws under changing revisions leave one text, because those of earlier revisions were
  // dropped. draw never calls revise, so drawing the bar has to bring the memo up to date itself.
  EXPECT_EQ(pack.barMemo->labelCount(), 1u);
}

TEST_F(BarMemoTest, NeckedBodiesKeepTheirOutline) {
  const std::string first = draw(BarStyle::NeckedBar);
  EXPECT_EQ(count_of(first, "Polygon"), 1u) << first;
  // The two draws share dates and calendar, so one set of runs serves both, and the second dump
  // must equal the first in full.
  EXPECT_EQ(pack.barMemo->runsCount(), 1u);
  EXPECT_EQ(draw(BarStyle::NeckedBar), first);
  // The outline is the one computed without the memo.
  const auto outline = necked_bar_outline({40, 25, 140, 10}, activity, activity->currentStart(),
                                          activity->currentFinish(), TimeScale{at(2024, 3, 4), 20.0});
  ASSERT_TRUE(outline);
  const auto& polygon = std::get<DrawPolygon>(pack.rootList()[1]);
  EXPECT_EQ(polygon.points, *outline);
}

TEST_F(BarMemoTest, ALabelFontIsMadeAgainUnlessItIsTheOneAskedForLast) {
  const Font plain("Arial", 8, FontFamily::Swiss, FontWeight::Normal, FontStyle::Normal, false);
  Font described = plain;
  described.setMswDescription("0;-11;0;0;0;400;0;0;0;0;3;2;1;34;Arial");
  const Font larger("Arial", 9, FontFamily::Swiss, FontWeight::Normal, FontStyle::Normal, false);
  int platformA = 0;
  int platformB = 0;
  struct Ask {
    const char* name;
    const Font* font;
    bool bold;
    const void* platform;
    bool made;
  };
  // Each row is compared with the one before it, since a single font is kept. The described font
  // repeats the plain one's name, size and style, so the native description alone must be enough
  // to have it made again.
  const Ask asks[] = {
      {"first", &plain, false, &platformA, true},
      {"the same again", &plain, false, &platformA, false},
      {"bold", &plain, true, &platformA, true},
      {"bold again", &plain, true, &platformA, false},
      {"another native description", &described, true, &platformA, true},
      {"another size", &larger, true, &platformA, true},
      {"another platform", &larger, true, &platformB, true},
  };
  BarMemo memo;
  std::uint64_t handle = 0;
  for (const Ask& ask : asks) {
    SCOPED_TRACE(ask.name);
    bool made = false;
    const NativeFont font = memo.labelFont(*ask.font, ask.bold, ask.platform, [&] {
      made = true;
      return NativeFont{++handle, 1.0};
    });
    EXPECT_EQ(made, ask.made);
    // The handle counts the fonts made so far, so this holds for a new font and for the kept one,
    // but not if an older font came back.
    EXPECT_EQ(font.handle, handle);
  }
}

} // namespace
} // namespace tvx::render
