/*
 * Checks the numbering of the UI action variants and how actions are matched to the current
 * storepoint before they are applied. The fixture holds two activities, A and B. Its tests build
 * actions from them, then rebuild the storepoint or delete an activity, and look at which actions
 * survive and where their pointers lead.
 */
#include "tvx/render/actions/ui_action.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

namespace tvx::render {
namespace {

// Adding an alternative changes the size, and moving one shifts the indexes after it, so either
// shows up here.
TEST(UIActionTest, AlternativesKeepTheirIndexes) {
  EXPECT_EQ(UIAction(RefreshForAnimation{}).index(), 0u);
  EXPECT_EQ(UIAction(FocusColumn{}).index(), 5u);
  EXPECT_EQ(UIAction(MouseCursor::SizeWE).index(), 7u);
  EXPECT_EQ(UIAction(ColumnResize{}).index(), 11u);
  EXPECT_EQ(UIAction(ChangeSort{}).index(), 17u);
  EXPECT_EQ(std::variant_size_v<UIAction>, 18u);
  EXPECT_EQ(ContextMenuSubject(RelationshipsSubject{}).index(), 8u);
  EXPECT_EQ(std::variant_size_v<ContextMenuSubject>, 9u);
}

TEST(UIActionTest, CursorValuesOutsideTheStockRangeSetTheEmptyCursor) {
  EXPECT_EQ(stock_cursor_number(MouseCursor::SizeWE), 21);
  EXPECT_EQ(stock_cursor_number(MouseCursor::SizeNS), 19);
  EXPECT_EQ(stock_cursor_number(static_cast<MouseCursor>(0)), 0);
  EXPECT_EQ(stock_cursor_number(static_cast<MouseCursor>(27)), 0);
}

// Actions name activities by UUID; applying them looks the UUIDs up again in
// the current storepoint, so an activity deleted (or a storepoint rebuilt)
// between the frame and the application is never reached through a stale
// pointer.
class ActionResolutionTest : public ::testing::Test {
protected:
  ActionResolutionTest() : clock(boost::gregorian::date(2024, 3, 4)), storepoint("Current", BaseUnit::Days, nullptr) {
    a = storepoint.createActivity(Activity("A", &storepoint));
    b = storepoint.createActivity(Activity("B", &storepoint));
  }

  // Members are built in this order, so the clock is already fixed when the storepoint is created
  // and stays fixed until it is gone.
  tvx::testing::ScopedFixedClock clock;
  Storepoint storepoint;
  Activity* a = nullptr;
  Activity* b = nullptr;
};

TEST_F(ActionResolutionTest, ActivitiesAreRepointedByUuid) {
  Storepoint rebuilt("Rebuilt", BaseUnit::Days, nullptr);
  // Same UUID, different storepoint: only a lookup by UUID can lead from the first activity to
  // this one.
  Activity* copy = rebuilt.createActivity(Activity("A", a->getUuid(), &rebuilt));
  UIAction action = SelectActivity{ActivityRef::of(a)};
  ASSERT_TRUE(resolve_action(action, rebuilt));
  EXPECT_EQ(std::get<SelectActivity>(action).activity.activity, copy);
}

TEST_F(ActionResolutionTest, AMissingActivityDropsTheActionWithAMessage) {
  // Read before the deletion, after which b must not be followed.
  const boost::uuids::uuid gone = b->getUuid();
  // Four of the six name B and must go, including the relationship whose other end, A, still
  // exists. The clearing action and the selection of A remain, in their original order.
  UIActions actions{ClearSelection{}, SelectActivity{ActivityRef::of(a)}, FocusActivity{ActivityRef::of(b)},
                    EditActivity{gone, nullptr}, QueryCreateMultipleRelationships{gone, 1},
                    CreateRelationship::of(Relationship(a, b))};
  ASSERT_TRUE(storepoint.deleteActivity(*b));
  // Capturing has to start before the call that logs.
  tvx::testing::LogCapture capture;
  resolve_actions(actions, storepoint);
  ASSERT_EQ(actions.size(), 2u);
  EXPECT_EQ(actions[0].index(), 1u);
  EXPECT_EQ(std::get<SelectActivity>(actions[1]).activity.activity, a);
  EXPECT_FALSE(capture.texts().empty());
}

TEST_F(ActionResolutionTest, ARelationshipIsRebuiltOnTheCurrentActivities) {
  UIAction action = CreateRelationship::of(Relationship(a, b, RelationshipType::StartToStart, {2, BaseUnit::Days}, false));
  ASSERT_TRUE(resolve_action(action, storepoint));
  const Relationship& relationship = std::get<CreateRelationship>(action).relationship;
  EXPECT_EQ(relationship.predecessor(), a);
  EXPECT_EQ(relationship.successor(), b);
  EXPECT_EQ(relationship.type(), RelationshipType::StartToStart);
}

} // namespace
} // namespace tvx::render
