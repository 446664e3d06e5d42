/*
 * Builds quick filters from an activity selection and checks their names, their structure and the
 * activities they let through. A small project holds a chain of linked activities and one unlinked
 * one; a test fills the selection, make_quick_filter turns it into a filter, and the fixture's
 * passing() runs that filter over the storepoint. Comparing sets of IDs shows both what the paths
 * take in and that the unlinked activity stays out.
 */
#include "tvx/app/view/quick_filters.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/filter/container_criteria.hpp"
#include "tvx/core/filter/filter_pass.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>

#include <set>

namespace {

using tvx::app::QuickFilterKind;

TEST(QuickFilterNames, OneActivityByItsIdSeveralByTheirCount) {
  struct Case {
    QuickFilterKind kind;
    std::size_t selected;
    const char* name;
  };
  const Case cases[] = {
      {QuickFilterKind::SelectedActivity, 1, "Activity A10"},
      {QuickFilterKind::SelectedActivity, 3, "3 Activities"},
      {QuickFilterKind::PredecessorsPath, 1, "A10 Predecessors Path"},
      {QuickFilterKind::PredecessorsPath, 2, "2 Activity Predecessors Path"},
      {QuickFilterKind::SuccessorsPath, 1, "A10 Successors Path"},
      {QuickFilterKind::SuccessorsPath, 4, "4 Activity Successors Path"},
      {QuickFilterKind::Path, 1, "A10 Path"},
      {QuickFilterKind::Path, 2, "2 Activity Path"},
  };
  // The ID is passed even where several are selected; the name then uses the count alone.
  for (const Case& c : cases) {
    EXPECT_EQ(tvx::app::quick_filter_name(c.kind, c.selected, "A10"), c.name);
  }
  // Braces of an ID are the ID's own text.
  EXPECT_EQ(tvx::app::quick_filter_name(QuickFilterKind::Path, 1, "{}"), "{} Path");
}

// A chain P -> X -> S -> T plus an unrelated U; X's ID holds the characters
// an expression text would stumble over.
class QuickFilterPaths : public ::testing::Test {
protected:
  void SetUp() override {
    storepoint = project.createStorepoint("Planned", true);
    p = add("P1");
    x = add("X\"\\]1");
    s = add("S1");
    t = add("T1");
    // No pointer is kept, since U1 serves only as the activity no path may reach.
    add("U1");
    relate(p, x);
    relate(x, s);
    relate(s, t);
    selection.setStorepoint(storepoint);
  }
  tvx::Activity* add(const std::string& id) { return storepoint->createActivity(tvx::Activity(id, storepoint)); }
  // Has to stay void, because a failing ASSERT_EQ returns from the function without a value.
  void relate(tvx::Activity* predecessor, tvx::Activity* successor) {
    ASSERT_EQ(storepoint->createRelationship(
                  tvx::Relationship(predecessor, successor, tvx::testing::FS, tvx::BaseSpan{0, tvx::BaseUnit::Days},
                                    false),
                  false),
              4);
  }
  std::set<std::string> passing(const tvx::Filter& filter) {
    tvx::FilterPass pass(tvx::DataContext{nullptr, &project, storepoint, nullptr, nullptr});
    std::set<std::string> ids;
    for (const auto& activity : storepoint->activities()) {
      // The result is a variant, and one that holds no bool counts as not passing; std::get alone
      // would throw on it.
      const tvx::CriteriaResult result = pass.passes(*filter.criteria(), *activity);
      if (std::holds_alternative<bool>(result) && std::get<bool>(result)) {
        ids.insert(activity->getId());
      }
    }
    return ids;
  }

  // Declared ahead of the selection and so destroyed after it; the raw pointers below lead to
  // activities created in its storepoint.
  tvx::Project project;
  tvx::Storepoint* storepoint = nullptr;
  tvx::Activity* p = nullptr;
  tvx::Activity* x = nullptr;
  tvx::Activity* s = nullptr;
  tvx::Activity* t = nullptr;
  tvx::ActivitySelection selection;
};

TEST_F(QuickFilterPaths, EachKindPassesItsPathWhateverTheIdHolds) {
  selection.add(x);
  struct Case {
    QuickFilterKind kind;
    std::set<std::string> passing;
    std::size_t parts;
  };
  // With X selected the predecessors are P1, and the successors reach past S1 to T1, two links
  // away. The selected activity itself is in each result. The parts are 1 for the selection plus 1
  // for each direction, so Path has 3.
  const Case cases[] = {
      {QuickFilterKind::SelectedActivity, {"X\"\\]1"}, 1},
      {QuickFilterKind::PredecessorsPath, {"P1", "X\"\\]1"}, 2},
      {QuickFilterKind::SuccessorsPath, {"S1", "T1", "X\"\\]1"}, 2},
      {QuickFilterKind::Path, {"P1", "S1", "T1", "X\"\\]1"}, 3},
  };
  for (const Case& c : cases) {
    const tvx::Filter filter = tvx::app::make_quick_filter(c.kind, selection);
    const auto* criteria = dynamic_cast<const tvx::ContainerCriteria*>(filter.criteria());
    ASSERT_NE(criteria, nullptr);
    EXPECT_EQ(criteria->op(), tvx::ContainerReduceOperator::AnyOf);
    EXPECT_EQ(criteria->children().size(), c.parts);
    EXPECT_EQ(passing(filter), c.passing) << filter.getName();
  }
  EXPECT_EQ(tvx::app::make_quick_filter(QuickFilterKind::SelectedActivity, selection).getName(), "Activity X\"\\]1");
}

TEST_F(QuickFilterPaths, TwoSelectedActivitiesJoinTheirPaths) {
  selection.add(p);
  // P1 and T1 are the two ends of the chain, so X and S1 come in through the paths alone.
  selection.add(t);
  const tvx::Filter filter = tvx::app::make_quick_filter(QuickFilterKind::Path, selection);
  EXPECT_EQ(filter.getName(), "2 Activity Path");
  EXPECT_EQ(passing(filter), (std::set<std::string>{"P1", "X\"\\]1", "S1", "T1"}));
  const tvx::Filter other = tvx::app::make_quick_filter(QuickFilterKind::Path, selection);
  // The kind and the selection are the same, yet each call gives its filter a UUID of its own.
  EXPECT_NE(filter.getUuid(), other.getUuid());
}

} // namespace
