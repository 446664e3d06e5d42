/*
 * Builds Filter objects with and without a criteria tree and checks what they pass, how they are
 * copied and when their uuid changes. The trees come from completed() or from the shared test
 * helpers, and a filter takes each one over through setCriteria.
 */
#include "tvx/core/filter/filter.hpp"

#include "criteria_test_support.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/filter/container_criteria.hpp"
#include "tvx/core/filter/unary_criteria.hpp"

#include <gtest/gtest.h>

namespace tvx {
namespace {

// Returns a new tree on each call, so trees from two calls are equal in content but differ in
// address.
std::unique_ptr<Criteria> completed() {
  auto root = std::make_unique<ContainerCriteria>(ContainerReduceOperator::AllOf);
  root->addChild(std::make_unique<UnaryCriteria>(CriteriaDataTag{ActivityDataTag{ActivityDataTarget::Completed}},
                                                 UnaryCriteriaOperator::IsTrue));
  return root;
}

TEST(Filter, NewFilterHasAFreshUuidAndPassesEverything) {
  const Filter a("Critical");
  // Same name on purpose: the uuids must differ even then.
  const Filter b("Critical");
  EXPECT_EQ(a.getName(), "Critical");
  EXPECT_FALSE(a.getUuid().is_nil());
  EXPECT_NE(a.getUuid(), b.getUuid());
  EXPECT_EQ(a.criteria(), nullptr);
  EXPECT_EQ(a.passes(Activity("A100", nullptr), DataContext{}), CriteriaResult{true});
}

TEST(Filter, EmptyAllOfPassesEverything) {
  Filter filter("All");
  // AllOf without children has nothing that could fail, so it gives true.
  filter.setCriteria(std::make_unique<ContainerCriteria>(ContainerReduceOperator::AllOf));
  EXPECT_EQ(filter.passes(Activity("A100", nullptr), DataContext{}), CriteriaResult{true});
  filter.setCriteria(testing::failing());
  EXPECT_EQ(filter.passes(Activity("A100", nullptr), DataContext{}), CriteriaResult{false});
}

TEST(Filter, CopiesOwnCopiesOfTheTree) {
  Filter source("Done");
  source.setCriteria(completed());

  const Filter copy(source);
  EXPECT_EQ(copy.getName(), "Done");
  EXPECT_EQ(copy.getUuid(), source.getUuid());
  ASSERT_NE(copy.criteria(), nullptr);
  // Different address but equal content shows a deep copy.
  EXPECT_NE(copy.criteria(), source.criteria());
  EXPECT_TRUE(copy.criteria()->equals(*source.criteria()));

  Filter assigned("Other");
  assigned = source;
  EXPECT_EQ(assigned.getUuid(), source.getUuid());
  EXPECT_TRUE(assigned.criteria()->equals(*source.criteria()));

  // Changing the source's tree leaves the copies alone.
  source.setCriteria(nullptr);
  EXPECT_NE(copy.criteria(), nullptr);
  EXPECT_NE(assigned.criteria(), nullptr);

  const Filter empty("Empty");
  // Assigning from a filter without criteria must drop the tree already held.
  assigned = empty;
  EXPECT_EQ(assigned.criteria(), nullptr);
}

TEST(Filter, CopyUnderAnotherNameHasAFreshUuid) {
  Filter source("Done");
  source.setCriteria(completed());
  const Filter copy("Done (copy)", source);
  EXPECT_EQ(copy.getName(), "Done (copy)");
  EXPECT_NE(copy.getUuid(), source.getUuid());
  EXPECT_TRUE(copy.criteria()->equals(*source.criteria()));
  // A source without a tree must be copied without cloning anything.
  EXPECT_EQ(Filter("Nothing", Filter("Empty")).criteria(), nullptr);
}

} // namespace
} // namespace tvx
