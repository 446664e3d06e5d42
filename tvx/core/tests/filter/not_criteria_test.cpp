/*
 * Wraps child criteria in a NotCriteria and checks the inverted result, the handling of errors,
 * and comparison and cloning.
 */
#include "tvx/core/filter/not_criteria.hpp"

#include "criteria_test_support.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/filter/container_criteria.hpp"

#include <gtest/gtest.h>

namespace tvx {
namespace {

TEST(NotCriteria, InvertsFlagsAndPassesErrorsUnchanged) {
  const Activity activity("A100", nullptr);
  EXPECT_EQ(NotCriteria(testing::passing()).passes(activity, {}), CriteriaResult{false});
  EXPECT_EQ(NotCriteria(testing::failing()).passes(activity, {}), CriteriaResult{true});

  auto erring = testing::erring();
  // The address is taken before the move, which empties the unique_ptr. It is needed to show that
  // the error still names the leaf that raised it and not the NotCriteria around it.
  const Criteria* child = erring.get();
  const CriteriaResult result = NotCriteria(std::move(erring)).passes(activity, {});
  ASSERT_TRUE(std::holds_alternative<CriteriaError>(result));
  EXPECT_EQ(std::get<CriteriaError>(result).message, "leaf error");
  EXPECT_EQ(std::get<CriteriaError>(result).criteria, child);
}

TEST(NotCriteria, EqualWhenTheNegatedCriteriaAreEqual) {
  const NotCriteria a(std::make_unique<ContainerCriteria>(ContainerReduceOperator::AllOf));
  const NotCriteria b(std::make_unique<ContainerCriteria>(ContainerReduceOperator::AllOf));
  const NotCriteria c(std::make_unique<ContainerCriteria>(ContainerReduceOperator::AnyOf));
  EXPECT_TRUE(a.equals(b));
  EXPECT_FALSE(a.equals(c));
  // The bare container equals the negated child but not the negation, and this must hold in both
  // directions.
  EXPECT_FALSE(a.equals(ContainerCriteria(ContainerReduceOperator::AllOf)));
  EXPECT_FALSE(ContainerCriteria(ContainerReduceOperator::AllOf).equals(a));

  const std::unique_ptr<Criteria> copy = a.clone();
  EXPECT_TRUE(copy->equals(a));
  // The clone has a child of its own. The cast to a reference throws if clone() returns another
  // type, which fails the test.
  EXPECT_NE(dynamic_cast<const NotCriteria&>(*copy).negated(), a.negated());
}

} // namespace
} // namespace tvx
