#include "tvx/render/diagram/bar_end_handle.hpp"

#include "scene_testing/actions_of.hpp"
#include "scene_testing/display_list_dump.hpp"
#include "scene_testing/frame_driver.hpp"
#include "scene_testing/text_count.hpp"
#include "scene_testing/compiled_activity_expression.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/calendar/default_calendars.hpp"
#include "tvx/core/expression/activity_expression.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/time/ticks.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/render/diagram/gantt_item_ids.hpp"
#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace tvx::render {
namespace {

using render::testing::actions_of;
using render::testing::count_of;
using render::testing::FrameInput;
using tvx::testing::at;

using render::testing::compiled_activity_expression;

// One row of the diagram: its band, the bar's slot and the bar's dates.
struct Row {
  Activity* activity = nullptr;
  double bandTop = 0.0;
  std::optional<DateTime> start;
  std::optional<DateTime> finish;
  double bandHeight = 30.0;
};

// Two activities on a 20-px-a-day scale from Monday 4 March 2024:
// A100 from the 5th to the 9th (x 20 to 100) in the band 0..30 with its bar
// slot 10..20, A200 from the 11th to the 13th (x 140 to 180) in the band
// 30..60 with its slot 40..50. Every bar end has a handle.
class BarEndHandleTest : public ::testing::Test {
protected:
  BarEndHandleTest()
      : clock(boost::gregorian::date(2024, 3, 4)), storepoint("Current", BaseUnit::Days, nullptr),
        layout(generate_uuid(), "Gantt"),
        start(compiled_activity_expression("[Current Start]")), finish(compiled_activity_expression("[Current Finish]")) {
    start.targets = {DateTarget{ActivityDataTarget::CurrentStart}};
    start.relatable = Relatable::Yes;
    finish.targets = {DateTarget{ActivityDataTarget::CurrentFinish}};
    finish.relatable = Relatable::Yes;
    for (auto& calendar : default_calendars()) {
      calendars.push_back(calendar.get());
      storepoint.addCalendar(std::move(calendar));
    }
    storepoint.setDefaultCalendar(calendars[2]); // "7 Day"
    bar.name = "Current";
    bar.height = 10;
    rows = {Row{add("A100", at(2024, 3, 5), at(2024, 3, 9)), 0.0, at(2024, 3, 5), at(2024, 3, 9)},
            Row{add("A200", at(2024, 3, 11), at(2024, 3, 13)), 30.0, at(2024, 3, 11), at(2024, 3, 13)}};
  }

  Activity* add(std::string id, DateTime first, DateTime next) {
    Activity* activity = storepoint.createActivity(Activity(std::move(id), &storepoint));
    activity->setCurrentDates(make_date_period(first, next));
    // Durations that agree with the dates on the "7 Day" calendar.
    const BaseSpan length = span_between(first, next, BaseUnit::Days);
    activity->setOriginalDurationValue(length);
    activity->setAtCompletionDuration(length);
    activity->setRemainingDuration(length);
    return activity;
  }

  // Both ends of both bars, as the diagram calls them.
  UIActions frame(const FrameInput& input) {
    return driver.frame(input, [&](RenderPack& pack, UIActions& actions) {
      for (std::size_t r = 0; r < rows.size(); ++r) {
        const Row& row = rows[r];
        for (std::int32_t end = 0; end < 2; ++end) {
          BarEndGeometry geometry;
          geometry.end = end;
          const std::optional<DateTime>& date = end == 0 ? row.start : row.finish;
          if (date) {
            geometry.endX = scale.toX(*date);
          }
          geometry.barTop = row.bandTop + 10;
          geometry.barBottom = row.bandTop + 20;
          geometry.bandTop = row.bandTop;
          geometry.bandBottom = row.bandTop + row.bandHeight;
          results[r][end] = bar_end_handle(bar, end == 0 ? &start : &finish, row.start, row.finish, geometry,
                                           *row.activity, scale, pane, actions, storepoint, layout, pack);
        }
      }
    });
  }

  std::uint64_t handle_id(std::size_t row, std::int32_t end) const {
    const std::uint64_t barId = diagram_activity_id(rows[row].activity->getUuid(), bar.name);
    return end == 0 ? start_handle_id(barId) : finish_handle_id(barId);
  }

  const RelateDrag* relate_drag() {
    const Active& active = driver.pack().active;
    return active.payload ? std::get_if<RelateDrag>(&*active.payload) : nullptr;
  }

  std::string dump() const { return render::testing::dump_display_list(driver.commands()); }

  tvx::testing::ScopedFixedClock clock;
  Storepoint storepoint;
  std::vector<Calendar*> calendars; // "5 Day", "6 Day", "7 Day"
  GanttLayout layout;
  Bar bar;
  BarPoint start;
  BarPoint finish;
  std::vector<Row> rows;
  TimeScale scale{at(2024, 3, 4), 20.0};
  const Pane pane{"gantt_diagram", {0, 0, 400, 200}, {0, 0}};
  std::array<std::array<BarEndHandleResult, 2>, 2> results;
  render::testing::FrameDriver driver;
};

TEST_F(BarEndHandleTest, HandlesSitInsideTheBarEndsAndShareShortBars) {
  frame({{0, 100}});
  EXPECT_EQ(results[0][0].highlight, std::nullopt);
  // Hovering shows the handle (15 px inside the end) and the sizing cursor.
  UIActions actions = frame({{25, 12}});
  EXPECT_EQ(driver.hot(), handle_id(0, 0));
  EXPECT_EQ(results[0][0].highlight, (rect_di{20, 10, 15, 10}));
  EXPECT_EQ(actions_of<MouseCursor>(actions), std::vector<MouseCursor>{MouseCursor::SizeWE});
  frame({{95, 15}});
  EXPECT_EQ(results[0][1].highlight, (rect_di{85, 10, 15, 10}));

  // A bar 20 px long: the start handle ends at its middle, the finish
  // handle begins there.
  rows[1].finish = at(2024, 3, 12);
  frame({{149, 45}});
  EXPECT_EQ(results[1][0].highlight, (rect_di{135, 40, 15, 10}));
  frame({{151, 45}});
  EXPECT_EQ(results[1][1].highlight, (rect_di{150, 40, 15, 10}));
}

TEST_F(BarEndHandleTest, EndsWithoutTargetsOrRelationshipsHaveNoHandle) {
  finish.targets.clear();
  finish.relatable = Relatable::No;
  const UIActions actions = frame({{95, 15}});
  EXPECT_EQ(driver.hot(), 0u);
  EXPECT_EQ(results[0][1].highlight, std::nullopt);
  EXPECT_TRUE(actions.empty());
  frame({{95, 15}, true, true});
  EXPECT_EQ(driver.activeId(), 0u);

  // Without a body the end needs a symbol of its own.
  bar.style = BarStyle::None;
  frame({{25, 15}});
  EXPECT_EQ(results[0][0].highlight, std::nullopt);
  start.endpoint_style = EndpointStyle::Square;
  frame({{25, 15}});
  EXPECT_EQ(results[0][0].highlight, (rect_di{20, 10, 15, 10}));
}

TEST_F(BarEndHandleTest, DateDragsSnapToTheNearestDayBoundary) {
  struct Case {
    double mouseX;
    double draggedX;
  };
  // Pressed at x 92 on the finish end at x 100: the end follows the mouse
  // and lands on the day boundary nearest to it.
  const Case cases[] = {{92, 100}, {101, 100}, {102, 120}, {111, 120}, {112, 120}, {121, 120}, {122, 140}, {83, 100}, {81, 80}, {40, 40}};
  frame({{92, 15}, true, true});
  EXPECT_EQ(driver.activeId(), handle_id(0, 1));
  for (const Case& c : cases) {
    const UIActions actions = frame({{c.mouseX, 20}, true, true});
    EXPECT_EQ(results[0][1].draggedX, c.draggedX) << c.mouseX;
    EXPECT_EQ(results[0][1].highlight, (rect_di{c.draggedX - 15, 10, 15, 10})) << c.mouseX;
    EXPECT_EQ(actions_of<MouseCursor>(actions), std::vector<MouseCursor>{MouseCursor::SizeWE});
  }
}

TEST_F(BarEndHandleTest, TheTooltipNamesTheBarAndTheNewValueOfEachTarget) {
  finish.targets = {DateTarget{ActivityDataTarget::EarlyFinish}, DateTarget{ActivityDataTarget::ActualStart},
                    WorkingDurationTarget{ActivityDataTarget::RemainingDuration},
                    CalendarDurationTarget{ActivityDataTarget::OriginalDuration}};
  frame({{92, 15}, true, true});
  // Dropped on the boundary of the 10th and the 11th: the finish field shows
  // the 10th, the start field the 11th; six days from the 5th.
  frame({{132, 15}, true, true});
  const std::string text = dump();
  EXPECT_EQ(count_of(text, "\"Current\n \nEarly Finish \u2192 " + std::string(layout.dateFormat().formatDate(at(2024, 3, 10).date())) +
                               "\nActual Start \u2192 " +
                               std::string(layout.dateFormat().formatDate(at(2024, 3, 11).date())) +
                               "\nRemaining Duration \u2192 6 days\nOriginal Duration \u2192 6 days\""),
            1u)
      << text;

  // Without a start date the duration lines are left out (the end keeps its
  // handle by its symbol).
  finish.endpoint_style = EndpointStyle::Square;
  rows[0].start.reset();
  frame({{132, 15}, true, true});
  EXPECT_EQ(count_of(dump(), "Remaining Duration"), 0u);
  EXPECT_EQ(count_of(dump(), "Actual Start"), 1u);
}

TEST_F(BarEndHandleTest, DurationTargetsCountFromTheOtherEnd) {
  start.targets = {WorkingDurationTarget{ActivityDataTarget::RemainingDuration},
                   CalendarDurationTarget{ActivityDataTarget::OriginalDuration}};
  frame({{25, 15}, true, true});
  // The start moved to the 7th: two working days less, the calendar span
  // from the 7th to the finish (the 9th) counted inclusively.
  frame({{65, 15}, true, true});
  EXPECT_EQ(results[0][0].draggedX, 60);
  const std::string text = dump();
  EXPECT_EQ(count_of(text, "Remaining Duration \u2192 2 days\nOriginal Duration \u2192 3 days"), 1u) << text;
  // On the 5-day calendar the weekend of the 9th and 10th does not count.
  storepoint.setDefaultCalendar(calendars[0]);
  frame({{25, 15}, true, true});
  EXPECT_EQ(count_of(dump(), "Remaining Duration \u2192 4 days"), 1u) << dump();
}

TEST_F(BarEndHandleTest, ReleasingADateDragEditsTheTargets) {
  finish.targets = {DateTarget{ActivityDataTarget::CurrentFinish}};
  frame({{92, 15}, true, true});
  frame({{132, 15}, true, true});
  const UIActions actions = frame({{132, 15}});
  const std::vector<EditActivity> edits = actions_of<EditActivity>(actions);
  ASSERT_EQ(edits.size(), 1u);
  EXPECT_EQ(edits[0].uuid, rows[0].activity->getUuid());
  // The boundary minus one tick: the last instant of the 10th.
  EXPECT_EQ(edits[0].edited->currentFinish(), one_tick_before(at(2024, 3, 11)));
  EXPECT_EQ(edits[0].edited->currentStart(), at(2024, 3, 5));
  EXPECT_EQ(rows[0].activity->currentFinish(), one_tick_before(at(2024, 3, 9)));
  EXPECT_EQ(driver.activeId(), 0u);

  // A drop where the end already is changes nothing and sends nothing.
  frame({{92, 15}, true, true});
  EXPECT_TRUE(actions_of<EditActivity>(frame({{92, 15}})).empty());
}

TEST_F(BarEndHandleTest, RefusedWritesSendNoEdit) {
  // A remaining duration of 0 is refused.
  finish.targets = {WorkingDurationTarget{ActivityDataTarget::RemainingDuration}};
  frame({{92, 15}, true, true});
  EXPECT_TRUE(actions_of<EditActivity>(frame({{20, 15}})).empty());
}

TEST_F(BarEndHandleTest, LeavingTheRowStartsARelateDragWithARubberBand) {
  frame({{92, 15}, true, true});
  EXPECT_EQ(relate_drag(), nullptr);
  frame({{92, 35}, true, true});
  const RelateDrag* drag = relate_drag();
  ASSERT_NE(drag, nullptr);
  EXPECT_EQ(drag->activity, rows[0].activity->getUuid());
  EXPECT_EQ(drag->originY, 10);
  EXPECT_EQ(drag->end, 1);
  EXPECT_FALSE(drag->snapTarget);
  EXPECT_EQ(results[0][1].draggedX, std::nullopt);
  std::string text = dump();
  // A dotted grey band from the finish end to the mouse, and the hint.
  EXPECT_EQ(count_of(text, "Path"), 1u) << text;
  EXPECT_EQ(count_of(text, "pen(rgba(0.5, 0.5, 0.5, 1), 2, style 1"), 1u) << text;
  EXPECT_EQ(count_of(text, "TextBox (5, 5, 390, 190) v2 h0 \"Hold Shift to prevent switching to relate mode\""), 1u)
      << text;
  EXPECT_EQ(count_of(text, "outline pen(rgba(1, 1, 1, 1), 4, style 0, aa 0) clip false"), 1u) << text;
  // Every end that can take the relationship shows its handle.
  EXPECT_EQ(results[1][0].highlight, (rect_di{140, 40, 15, 10}));
  EXPECT_EQ(results[1][1].highlight, (rect_di{165, 40, 15, 10}));

  // Back in the row: a date drag again, without band or hint.
  frame({{92, 25}, true, true});
  EXPECT_EQ(relate_drag(), nullptr);
  EXPECT_EQ(results[0][1].draggedX, 100);
  text = dump();
  EXPECT_EQ(count_of(text, "style 1"), 0u) << text;
  EXPECT_EQ(count_of(text, "Hold Shift"), 0u) << text;

  // Shift keeps the date drag outside the row.
  frame({{92, 80}, true, true, false, false, false, false, true});
  EXPECT_EQ(relate_drag(), nullptr);
  EXPECT_EQ(results[0][1].draggedX, 100);
}

TEST_F(BarEndHandleTest, DroppingOnAnotherEndCreatesTheRelationship) {
  struct Case {
    const char* name;
    std::int32_t fromEnd;
    std::int32_t toEnd;
    RelationshipType type;
  };
  const Case cases[] = {
      {"finish to start", 1, 0, RelationshipType::FinishToStart},
      {"finish to finish", 1, 1, RelationshipType::FinishToFinish},
      {"start to start", 0, 0, RelationshipType::StartToStart},
      {"start to finish", 0, 1, RelationshipType::StartToFinish},
  };
  const std::array<double, 2> sourceX{25, 92};
  const std::array<double, 2> targetX{145, 175};
  for (const Case& c : cases) {
    frame({{sourceX[c.fromEnd], 15}, true, true});
    frame({{sourceX[c.fromEnd], 35}, true, true});
    frame({{targetX[c.toEnd], 45}, true, true});
    const RelateDrag* drag = relate_drag();
    ASSERT_NE(drag, nullptr) << c.name;
    ASSERT_TRUE(drag->snapTarget) << c.name;
    EXPECT_EQ(*drag->snapTarget, (RelateSnapTarget{c.toEnd == 0 ? 140.0 : 180.0, 45, handle_id(1, c.toEnd)}));
    EXPECT_EQ(count_of(dump(), std::string("\"A100    ") + std::string(relationship_type_name(c.type)) +
                                   "    A200\""),
              1u)
        << c.name << dump();
    // The band now ends at the snapped end, solid and blue.
    frame({{targetX[c.toEnd], 45}, true, true});
    EXPECT_EQ(count_of(dump(), "pen(rgba(0.012, 0.567, 0.909, 1), 2, style 0"), 1u) << c.name << dump();

    const UIActions actions = frame({{targetX[c.toEnd], 45}});
    const std::vector<CreateRelationship> created = actions_of<CreateRelationship>(actions);
    ASSERT_EQ(created.size(), 1u) << c.name;
    EXPECT_EQ(created[0].relationship.type(), c.type) << c.name;
    EXPECT_EQ(created[0].predecessor, rows[0].activity->getUuid());
    EXPECT_EQ(created[0].successor, rows[1].activity->getUuid());
    EXPECT_EQ(created[0].relationship.lag(), (BaseSpan{0, BaseUnit::Days}));
    EXPECT_FALSE(created[0].relationship.drivingFlag());
    EXPECT_TRUE(actions_of<EditActivity>(actions).empty());
    EXPECT_EQ(driver.activeId(), 0u);
  }
}

TEST_F(BarEndHandleTest, TheSnapGoesWhenTheMouseLeavesTheEnd) {
  frame({{92, 15}, true, true});
  frame({{92, 35}, true, true});
  frame({{145, 45}, true, true});
  ASSERT_NE(relate_drag(), nullptr);
  ASSERT_TRUE(relate_drag()->snapTarget);
  frame({{200, 45}, true, true});
  ASSERT_NE(relate_drag(), nullptr);
  EXPECT_FALSE(relate_drag()->snapTarget);
  // Released on empty space: nothing here (the diagram asks what to do).
  EXPECT_TRUE(frame({{200, 45}}).empty());
}

TEST_F(BarEndHandleTest, ToOnlyEndsTakeRelationshipsButNeverStartThem) {
  start.relatable = Relatable::ToOnly;
  start.targets.clear();
  frame({{145, 45}, true, true});
  EXPECT_EQ(driver.activeId(), handle_id(1, 0));
  frame({{145, 80}, true, true});
  EXPECT_EQ(relate_drag(), nullptr);
  EXPECT_TRUE(frame({{145, 80}}).empty());

  // Dropping a finish end onto it.
  frame({{92, 15}, true, true});
  frame({{92, 35}, true, true});
  frame({{145, 45}, true, true});
  const std::vector<CreateRelationship> created = actions_of<CreateRelationship>(frame({{145, 45}}));
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0].relationship.type(), RelationshipType::FinishToStart);
}

TEST_F(BarEndHandleTest, DropsOnTheSameActivityOrAMissingSourceCreateNothing) {
  // A band that ends inside the bar, so that its own other end lies outside.
  rows[0].bandHeight = 12;
  frame({{92, 11}, true, true});
  frame({{92, 35}, true, true});
  frame({{25, 15}, true, true});
  ASSERT_NE(relate_drag(), nullptr);
  EXPECT_FALSE(relate_drag()->snapTarget);
  const UIActions dropped = frame({{25, 15}});
  EXPECT_TRUE(actions_of<CreateRelationship>(dropped).empty());
  EXPECT_TRUE(actions_of<EditActivity>(dropped).empty());
  rows[0].bandHeight = 30;

  frame({{92, 15}, true, true});
  frame({{92, 35}, true, true});
  ASSERT_TRUE(storepoint.deleteActivity("A100"));
  rows.erase(rows.begin());
  rows[0].bandTop = 30;
  frame({{145, 45}, true, true});
  EXPECT_TRUE(actions_of<CreateRelationship>(frame({{145, 45}})).empty());
}

} // namespace
} // namespace tvx::render
