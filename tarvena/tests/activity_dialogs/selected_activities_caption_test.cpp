/*
 * Grows one selection from zero to 1, 1,000 and 1,001 activities and checks the caption at each
 * size. The steps build on each other, so their order matters.
 */
#include "tvx/app/activity_dialogs/selected_activities_pane.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/project/project.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SelectedActivitiesCaption, NamesOneActivityCountsSomeAndShowsTheFocusedOneOfVeryMany) {
  tvx::Project project;
  tvx::Storepoint* storepoint = project.createStorepoint("Planned", true);
  // Creates A0 to A1000, one more than the largest selection that is captioned by its count alone.
  for (int index = 0; index < 1001; ++index) {
    storepoint->createActivity(tvx::Activity("A" + std::to_string(index), storepoint));
  }
  tvx::ActivitySelection selection;
  selection.setStorepoint(storepoint);
  EXPECT_EQ(tvx::app::selected_activities_caption(selection), "");
  selection.add(storepoint->getActivityById("A0"));
  EXPECT_EQ(tvx::app::selected_activities_caption(selection), "A0");
  // A0 is already selected, so these 999 bring the total to exactly 1,000.
  for (int index = 1; index < 1000; ++index) {
    selection.add(storepoint->getActivityById("A" + std::to_string(index)));
  }
  EXPECT_EQ(tvx::app::selected_activities_caption(selection), "1,000 activities");
  selection.add(storepoint->getActivityById("A1000"));
  EXPECT_EQ(tvx::app::selected_activities_caption(selection), "A0 (1,001 activities selected)");
}

} // namespace
