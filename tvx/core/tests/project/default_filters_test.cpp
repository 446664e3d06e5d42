/*
 * Compares the built-in filters with criteria trees put together by hand. Small helpers build the
 * leaves and wrap them in an AllOf or AnyOf container, expected_filters lists the trees in the
 * required order, and the tests match them by position, name and structure. Two sources are told
 * apart: default_filters makes new filters with new ids on each call, while the shared filters are
 * single objects that are returned by reference again and again.
 */
#include "tvx/core/project/default_filters.hpp"

#include "tvx/core/filter/binary_criteria.hpp"
#include "tvx/core/filter/binary_ranged_criteria.hpp"
#include "tvx/core/filter/container_criteria.hpp"
#include "tvx/core/filter/unary_criteria.hpp"
#include "tvx/testing/model_shorthands.hpp"
#include "tvx/testing/data_tag_shorthands.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace tvx {
namespace {

using Target = ActivityDataTarget;
using Unary = UnaryCriteriaOperator;
using Binary = BinaryCriteriaOperator;

// The expected trees, written out independently of the builder.
using testing::field;
std::unique_ptr<Criteria> unary(Target target, Unary op) { return std::make_unique<UnaryCriteria>(field(target), op); }
std::unique_ptr<Criteria> binary(Target target, Binary op, IndirectData value) {
  return std::make_unique<BinaryCriteria>(field(target), op, CriteriaValue{std::move(value)});
}
std::unique_ptr<Criteria> type_is(ActivityType type) { return binary(Target::ActivityType, Binary::Equals, type); }
using tvx::testing::days;
// std::get throws if the text does not compile, so a mistake in an expected expression fails the
// test instead of comparing wrongly.
CriteriaValue expression(const char* text) {
  return CriteriaValue{std::get<ActivityExpression>(compile_activity_expression(text))};
}
// The container takes ownership of each child, and the children keep the order of the list.
std::unique_ptr<Criteria> root(ContainerReduceOperator op, std::vector<std::unique_ptr<Criteria>> children) {
  auto container = std::make_unique<ContainerCriteria>(op);
  for (auto& child : children) {
    container->addChild(std::move(child));
  }
  return container;
}
template <typename... C>
std::unique_ptr<Criteria> all(C... children) {
  // The children are move-only and could not be copied out of an initializer list, so they are
  // pushed one at a time. With no arguments the list stays empty, which is how the "All" filter is
  // written.
  std::vector<std::unique_ptr<Criteria>> list;
  (list.push_back(std::move(children)), ...);
  return root(ContainerReduceOperator::AllOf, std::move(list));
}
template <typename... C>
std::unique_ptr<Criteria> any(C... children) {
  std::vector<std::unique_ptr<Criteria>> list;
  (list.push_back(std::move(children)), ...);
  return root(ContainerReduceOperator::AnyOf, std::move(list));
}

// Holding a unique_ptr makes this move-only, which is why the list below is filled with push_back
// on temporaries.
struct ExpectedFilter {
  std::string name;
  std::unique_ptr<Criteria> criteria;
};

// The order is part of what is checked, since the test compares position by position: a filter
// added to or moved in the defaults needs the same change here.
std::vector<ExpectedFilter> expected_filters() {
  std::vector<ExpectedFilter> list;
  list.push_back({"Critical", all(unary(Target::CriticalPath, Unary::IsTrue))});
  list.push_back({"Near Critical", all(binary(Target::TotalFloat, Binary::IsLessThanOrEqualTo, days(5)))});
  list.push_back({"Remaining Work", all(unary(Target::Completed, Unary::IsFalse))});
  list.push_back({"Work In-Progress", all(unary(Target::InProgress, Unary::IsTrue))});
  list.push_back({"Remaining Tasks", all(unary(Target::Completed, Unary::IsFalse), type_is(ActivityType::Task))});
  list.push_back({"Unstarted Work", all(unary(Target::Unstarted, Unary::IsTrue))});
  // An activity matches if its current period intersects the four weeks from the data date, or if
  // it is in progress, even where the period test fails. The explicit unique_ptr conversion gives
  // the pack a base-class pointer to store.
  list.push_back({"4 Week Lookahead",
                  any(std::unique_ptr<Criteria>(std::make_unique<BinaryRangedCriteria>(
                          field(Target::CurrentPeriod), Binary::Intersects, expression("[Data Date]"),
                          expression("[Data Date] + 4w"))),
                      unary(Target::InProgress, Unary::IsTrue))});
  list.push_back({"Tasks", all(type_is(ActivityType::Task))});
  // An activity has a single type, so alternatives of type need AnyOf; under AllOf no activity
  // could match both.
  list.push_back({"Spans", any(type_is(ActivityType::Task), type_is(ActivityType::Hammock))});
  list.push_back({"Tasks (unscheduled)", all(type_is(ActivityType::Task), unary(Target::Scheduled, Unary::IsFalse))});
  list.push_back({"Milestones", any(type_is(ActivityType::StartMilestone), type_is(ActivityType::FinishMilestone))});
  list.push_back({"Flags", any(type_is(ActivityType::StartFlag), type_is(ActivityType::FinishFlag))});
  list.push_back({"Hammocks", all(type_is(ActivityType::Hammock))});
  // Zero float falls in neither this filter nor "Positive Float", as both comparisons are strict.
  list.push_back({"Negative Float", all(binary(Target::TotalFloat, Binary::IsLessThan, days(0)),
                                        unary(Target::Completed, Unary::IsFalse))});
  list.push_back({"Positive Float", all(binary(Target::TotalFloat, Binary::IsGreaterThan, days(0)),
                                        unary(Target::Completed, Unary::IsFalse))});
  list.push_back({"Open Start Tasks", all(unary(Target::Predecessors, Unary::IsNull), type_is(ActivityType::Task))});
  list.push_back({"Open Finish Tasks", all(unary(Target::Successors, Unary::IsNull), type_is(ActivityType::Task))});
  list.push_back({"All", all()});
  return list;
}

TEST(DefaultFilters, NamesAndCriteriaInOrder) {
  const std::vector<Filter> filters = default_filters();
  const std::vector<ExpectedFilter> expected = expected_filters();
  // Both lists are indexed together below, so differing lengths must stop the test first.
  ASSERT_EQ(filters.size(), expected.size());
  for (std::size_t i = 0; i < filters.size(); ++i) {
    EXPECT_EQ(filters[i].getName(), expected[i].name);
    // The criteria pointer is dereferenced on the next line.
    ASSERT_NE(filters[i].criteria(), nullptr) << expected[i].name;
    // The trees are separate objects, so they are compared by structure and not by address.
    EXPECT_TRUE(filters[i].criteria()->equals(*expected[i].criteria)) << expected[i].name;
  }
}

TEST(DefaultFilters, EveryCallMakesNewFilters) {
  const std::vector<Filter> first = default_filters();
  const std::vector<Filter> second = default_filters();
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].getName(), second[i].getName());
    // Equal names do not mean equal filters: each call gives every filter a new id, so an id must
    // not be expected to match across calls.
    EXPECT_NE(first[i].getUuid(), second[i].getUuid());
  }
  // The last default is "All", an AllOf container without children. This local hides the helper of
  // the same name.
  const auto* all = dynamic_cast<const ContainerCriteria*>(first.back().criteria());
  ASSERT_NE(all, nullptr);
  EXPECT_EQ(all->op(), ContainerReduceOperator::AllOf);
  EXPECT_TRUE(all->children().empty());
}

TEST(SharedFilters, Criteria) {
  EXPECT_EQ(work_remaining_filter().getName(), "Work Remaining");
  EXPECT_TRUE(work_remaining_filter().criteria()->equals(*all(unary(Target::Completed, Unary::IsTrue))));

  EXPECT_EQ(update_range_filter().getName(), "Update Range");
  EXPECT_TRUE(update_range_filter().criteria()->equals(*all(std::unique_ptr<Criteria>(
      std::make_unique<BinaryRangedCriteria>(field(Target::CurrentPeriod), Binary::Intersects,
                                             expression("[Previous Storepoint].[Data Date]"),
                                             expression("[Data Date]"))))));

  // The shared "Critical" compares with true; the default one is unary.
  EXPECT_EQ(critical_filter().getName(), "Critical");
  EXPECT_TRUE(critical_filter().criteria()->equals(*all(binary(Target::CriticalPath, Binary::Equals, true))));
  // The two criteria named "Critical" are built differently, and equals compares their form, not
  // which activities they would select.
  EXPECT_FALSE(critical_filter().criteria()->equals(*default_filters().front().criteria()));
}

TEST(SharedFilters, OneObjectForTheWholeRun) {
  // Each thread writes its own row, so the two do not touch the same element even if their calls
  // overlap.
  const Filter* seen[2][3] = {};
  std::thread other([&seen] {
    seen[1][0] = &work_remaining_filter();
    seen[1][1] = &update_range_filter();
    seen[1][2] = &critical_filter();
  });
  seen[0][0] = &work_remaining_filter();
  seen[0][1] = &update_range_filter();
  seen[0][2] = &critical_filter();
  // The other thread's row may be read only after the join.
  other.join();
  for (int i = 0; i < 3; ++i) {
    // Equal addresses show that both threads were given the same object, not equal copies.
    EXPECT_EQ(seen[0][i], seen[1][i]);
  }
  EXPECT_EQ(critical_filter().getUuid(), seen[0][2]->getUuid());
  // The shared "Critical" has its own id, so looking a filter up by name and by id can give
  // different results.
  EXPECT_NE(critical_filter().getUuid(), default_filters().front().getUuid());
}

} // namespace
} // namespace tvx
