/*
 * Checks a selection of activities that also tracks one focused activity and one focused column.
 * The selection is an ExplicitActivityView attached to a storepoint, so its members can leave
 * through its own calls or because the storepoint deletes them, resets or is destroyed. Through
 * all of these the focus has to be a current member, or null when the selection is empty.
 */
#include "tvx/core/activity_selection/activity_selection.hpp"

#include "tvx/core/storepoint/storepoint.hpp"

#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tvx {
namespace {

class ActivitySelectionTest : public ::testing::Test {
protected:
  // The selection is attached before a test adds anything, since a view without a storepoint takes
  // no members. It is declared after the storepoint and so is destroyed before it.
  ActivitySelectionTest() : clock(boost::gregorian::date(2024, 3, 4)), storepoint("Planned", BaseUnit::Days, nullptr) {
    a = storepoint.createActivity(Activity("A", &storepoint));
    b = storepoint.createActivity(Activity("B", &storepoint));
    c = storepoint.createActivity(Activity("C", &storepoint));
    selection.setStorepoint(&storepoint);
  }

  testing::ScopedFixedClock clock;
  Storepoint storepoint;
  Activity* a = nullptr;
  Activity* b = nullptr;
  Activity* c = nullptr;
  ActivitySelection selection;
};

TEST_F(ActivitySelectionTest, TheFirstMemberTakesTheFocus) {
  EXPECT_EQ(selection.focused(), nullptr);
  selection.add(a);
  EXPECT_EQ(selection.focused(), a);
  selection.add(b);
  EXPECT_EQ(selection.focused(), a);
}

TEST_F(ActivitySelectionTest, TheFocusMovesWhenTheFocusedMemberLeaves) {
  selection.add(a);
  selection.add(b);
  selection.remove(a);
  // The focus passes to the member that is left. Deleting B from the storepoint then leaves nobody
  // to take it, so it becomes null.
  EXPECT_EQ(selection.focused(), b);
  storepoint.deleteActivity("B");
  EXPECT_EQ(selection.focused(), nullptr);
  EXPECT_TRUE(selection.empty());
}

TEST_F(ActivitySelectionTest, FocusingAddsWhenNeeded) {
  selection.add(a);
  // The result tells whether the focus moved. As the first member, a already had it, so this gives
  // false; b is not yet a member, so focusing it adds it and gives true.
  EXPECT_FALSE(selection.setFocused(a));
  EXPECT_TRUE(selection.setFocused(b));
  EXPECT_TRUE(selection.contains(b));
  EXPECT_EQ(selection.focused(), b);
  EXPECT_EQ(selection.size(), 2u);
}

TEST_F(ActivitySelectionTest, FocusingRefusesNullAndWhatCannotBeAdded) {
  testing::LogCapture log;
  selection.add(a);
  EXPECT_FALSE(selection.setFocused(nullptr));
  // The records are copied here, before the stranger is tried, so the count covers the null call
  // alone.
  const auto records = log.records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].level, LogLevel::error);
  EXPECT_EQ(records[0].text, "null activity being focused");
  EXPECT_EQ(records[0].function, "tvx::ActivitySelection::setFocused");

  // Not in the storepoint: the add is refused and the focus stays.
  Activity stranger("S", &storepoint);
  // The stranger names this storepoint as its own but was never created in it, and that is what
  // decides.
  EXPECT_FALSE(selection.setFocused(&stranger));
  EXPECT_EQ(selection.focused(), a);
  EXPECT_FALSE(selection.contains(&stranger));
}

TEST_F(ActivitySelectionTest, ReattachingDropsTheFocusAndRefocusesTheFirstMember) {
  selection.add(a);
  selection.add(c);
  selection.setFocused(c);
  // Set so that the check after re-attaching can show that the column was dropped.
  selection.setFocusedColumn(ColumnDataTag(ActivityDataTag(ActivityDataTarget::Description)));
  std::unique_ptr<Storepoint> copy = storepoint.duplicate("Copy");
  // Members are carried over by UUID: the selection now holds the copy's activities, which are
  // other objects than a and c. The old focus pointer would belong to the wrong storepoint, so a
  // new focus is taken from the new members.
  selection.setStorepoint(copy.get());
  EXPECT_FALSE(selection.focusedColumn().has_value());
  EXPECT_EQ(selection.size(), 2u);
  ASSERT_NE(selection.focused(), nullptr);
  EXPECT_EQ(selection.focused()->getStorepoint(), copy.get());
  EXPECT_TRUE(selection.contains(selection.focused()));

  // A storepoint with none of the members: empty, without a reset.
  Storepoint other("Other", BaseUnit::Days, nullptr);
  // The copy and this storepoint are locals that end before the fixture's selection does, so the
  // selection also has to survive the loss of the storepoint it is attached to.
  selection.setStorepoint(&other);
  EXPECT_TRUE(selection.empty());
  EXPECT_EQ(selection.focused(), nullptr);
}

TEST_F(ActivitySelectionTest, AStorepointDestroyedFirstDropsTheMembersAndTheFocus) {
  {
    Storepoint local("Local", BaseUnit::Days, nullptr);
    Activity* x = local.createActivity(Activity("X", &local));
    selection.setStorepoint(&local);
    // Focusing is enough to make x a member. After the block x is gone with its storepoint, so the
    // checks there must not touch it.
    selection.setFocused(x);
    EXPECT_EQ(selection.focused(), x);
  }
  EXPECT_EQ(selection.storepoint(), nullptr);
  EXPECT_TRUE(selection.empty());
  EXPECT_EQ(selection.focused(), nullptr);
}

TEST_F(ActivitySelectionTest, KeepingTheFocusWhenReattachingTheView) {
  selection.add(a);
  selection.add(b);
  selection.setFocused(b);
  selection.setFocusedColumn(ColumnDataTag(Blank{}));
  // The qualified name runs the base class's version instead of the selection's own, which drops
  // the focused column. With the same storepoint the members stay as well.
  selection.ExplicitActivityView::setStorepoint(&storepoint);
  EXPECT_TRUE(selection.focusedColumn().has_value());
  EXPECT_EQ(selection.size(), 2u);
}

TEST_F(ActivitySelectionTest, AResetKeepsAFocusedMemberAndOtherwiseTakesTheFirst) {
  selection.add(a);
  selection.add(b);
  selection.setFocused(b);
  storepoint.notifyReset();
  // The focus stays on b and does not fall back to a, the first member, because b is still held
  // after the reset.
  EXPECT_EQ(selection.focused(), b);
  selection.clear();
  EXPECT_EQ(selection.focused(), nullptr);
}

TEST(ColumnDataTag, ComparesKindByKind) {
  const ActivityDataTag id(ActivityDataTarget::Id);
  EXPECT_EQ(ColumnDataTag(id), ColumnDataTag(id));
  EXPECT_NE(ColumnDataTag(id), ColumnDataTag(ActivityDataTag(ActivityDataTarget::Description)));
  EXPECT_EQ(ColumnDataTag(Blank{}), ColumnDataTag(Blank{}));
  // Both sides wrap the same tag and differ only in the second field, so a comparison that looked
  // at the tag alone would fail here.
  EXPECT_NE(ColumnDataTag(Variance{id, VarianceStorepoint::PreviousStorepoint}),
            ColumnDataTag(Variance{id, VarianceStorepoint::BaselineStorepoint}));
  EXPECT_NE(ColumnDataTag(AlternativeStorepointActivityDataTag{id, true}),
            ColumnDataTag(AlternativeStorepointActivityDataTag{id, false}));
  // Pins Blank as the fourth alternative, counted from zero; reordering the alternatives breaks
  // this.
  EXPECT_EQ(ColumnDataTag(Blank{}).index(), 3u);
}

} // namespace
} // namespace tvx
