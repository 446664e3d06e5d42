/*
 * Checks how the names of a layout's comparisons follow renamed storepoints. This takes two calls
 * around the change: comparisons_following_names runs while the old names still hold, and
 * follow_storepoint_names then uses its result to carry the new names into the layouts. The
 * fixture supplies one Gantt layout with three comparisons that differ in whether their name
 * equals that of their storepoint.
 */
#include "tvx/app/view/comparison_name_follow.hpp"

#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <gtest/gtest.h>

namespace {

// A Gantt layout showing "Planned" and comparing "Week 1" twice under its
// own name and "Week 2" under another name.
class ComparisonNameFollow : public ::testing::Test {
protected:
  void SetUp() override {
    planned = project.createStorepoint("Planned", true);
    week1 = project.createStorepoint("Week 1", true);
    week2 = project.createStorepoint("Week 2", true);
    project.addDefaultLayoutIfNecessary();
    gantt = dynamic_cast<tvx::GanttLayout*>(project.layouts().front().get());
    ASSERT_NE(gantt, nullptr);
    // A false result from setStorepoint is accepted as long as the layout already shows this
    // storepoint.
    ASSERT_TRUE(gantt->setStorepoint(planned) || gantt->getStorepoint() == planned);
    // The entries are appended to those the layout came with, so these stay in the list.
    std::vector<tvx::Comparison> comparisons = gantt->comparisons();
    comparisons.push_back(tvx::Comparison{week1->getUuid(), {}, "Week 1"});
    comparisons.push_back(tvx::Comparison{week1->getUuid(), {}, "Week 1"});
    comparisons.push_back(tvx::Comparison{week2->getUuid(), {}, "Second week"});
    gantt->setComparisons(comparisons);
  }
  std::vector<std::string> listNames() const {
    std::vector<std::string> names;
    for (const tvx::Comparison& comparison : gantt->comparisons()) {
      // Comparisons with the shown storepoint itself are left out, so expected lists need to name
      // only the entries added in SetUp.
      if (comparison.storepoint != planned->getUuid()) {
        names.push_back(comparison.list_name);
      }
    }
    return names;
  }

  tvx::Project project;
  tvx::Storepoint* planned = nullptr;
  tvx::Storepoint* week1 = nullptr;
  tvx::Storepoint* week2 = nullptr;
  tvx::GanttLayout* gantt = nullptr;
};

TEST_F(ComparisonNameFollow, OnlyTheFirstComparisonUnderItsOwnNameFollowsARename) {
  // This has to run before the renames: afterwards "Week 1" would no longer equal its storepoint's
  // name.
  const tvx::app::ComparisonNameFollow follow = tvx::app::comparisons_following_names(project);
  ASSERT_TRUE(week1->setName("Week 1 (final)"));
  ASSERT_TRUE(week2->setName("Week 2 (final)"));
  tvx::app::follow_storepoint_names(project, follow);
  EXPECT_EQ(listNames(), (std::vector<std::string>{"Week 1 (final)", "Week 1", "Second week"}));
}

TEST_F(ComparisonNameFollow, ADeletedStorepointAndAMissingOneAreSkipped) {
  // A comparison whose storepoint the project lacks is never followed.
  std::vector<tvx::Comparison> comparisons = gantt->comparisons();
  comparisons.push_back(tvx::Comparison{boost::uuids::uuid{{1}}, {}, "Gone"});
  gantt->setComparisons(comparisons);
  const tvx::app::ComparisonNameFollow follow = tvx::app::comparisons_following_names(project);
  // The uuid is copied first, so that week1 need not be read after the removal.
  const boost::uuids::uuid removed = week1->getUuid();
  ASSERT_TRUE(project.removeStorepoint(removed));
  tvx::app::follow_storepoint_names(project, follow);
  for (const tvx::Comparison& comparison : gantt->comparisons()) {
    EXPECT_NE(comparison.storepoint, removed);
  }
}

} // namespace
