/*
 * Checks how ContainerCriteria reduces the results of its children, how it clones and compares,
 * and how its child list is edited. The table rows feed one parameterized test: it builds a
 * container from leaf factories, evaluates it once, and checks the flag or error as well as how
 * many leaves ran. That count separates stopping early from running on, which the result alone
 * would not show. The remaining tests keep raw child pointers, because ownership moves into the
 * container and the addresses are what identify the children afterwards.
 */
#include "tvx/core/filter/container_criteria.hpp"

#include "criteria_test_support.hpp"

#include "tvx/core/activity/activity.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace tvx {
namespace {

using testing::erring;
using testing::failing;
using testing::passing;

using Leaf = std::function<std::unique_ptr<Criteria>(int*)>;

// The leaves are factories and not finished criteria, since each run needs fresh children wired to
// its own counter.
const Leaf pass_leaf = [](int* calls) { return passing(calls); };
const Leaf fail_leaf = [](int* calls) { return failing(calls); };
const Leaf error_leaf = [](int* calls) { return erring(calls); };

struct ContainerCase {
  // Also becomes the suffix of the generated test name, so it must be unique and hold nothing but
  // letters, digits and underscores.
  const char* name;
  ContainerReduceOperator op;
  std::vector<Leaf> children;
  // The expected flag, or the error's message with the index of the child
  // that produced it (-1 for the container itself).
  std::variant<bool, std::pair<const char*, int>> expected;
  // How many children were evaluated.
  int evaluated;
};

class ContainerCriteriaTest : public ::testing::TestWithParam<ContainerCase> {};

TEST_P(ContainerCriteriaTest, Reduces) {
  const ContainerCase& c = GetParam();
  ContainerCriteria container(c.op);
  int calls = 0;
  std::vector<const Criteria*> children;
  for (const Leaf& leaf : c.children) {
    auto child = leaf(&calls);
    // The address is taken before the move. Moving a unique_ptr leaves the pointee where it is, so
    // the pointer still identifies the child once the container owns it.
    children.push_back(child.get());
    container.addChild(std::move(child));
  }
  const Activity activity("A100", nullptr);
  const CriteriaResult result = container.passes(activity, DataContext{});
  if (const bool* flag = std::get_if<bool>(&c.expected)) {
    ASSERT_TRUE(std::holds_alternative<bool>(result));
    EXPECT_EQ(std::get<bool>(result), *flag);
  } else {
    const auto& [message, index] = std::get<std::pair<const char*, int>>(c.expected);
    ASSERT_TRUE(std::holds_alternative<CriteriaError>(result));
    EXPECT_EQ(std::get<CriteriaError>(result).message, message);
    // A child's error must keep pointing at that child, while an error raised by the reduction
    // itself points at the container.
    EXPECT_EQ(std::get<CriteriaError>(result).criteria, index < 0 ? &container : children[index]);
  }
  EXPECT_EQ(calls, c.evaluated);
}

// AllOf runs on after a plain failure but stops at an error: fail then error evaluates 2 and gives
// the error of index 1, while error then pass evaluates 1. AnyOf skips over errors, so fail,
// error, pass evaluates 3 and is true; it reports an error itself when no child gave a flag, which
// includes having no children. An operator value outside the enumeration is refused before any
// child runs.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContainerCriteriaTest,
    ::testing::Values(
        ContainerCase{"EmptyAllOfPasses", ContainerReduceOperator::AllOf, {}, true, 0},
        ContainerCase{"AllOfFailThenErrorGivesTheError", ContainerReduceOperator::AllOf, {fail_leaf, error_leaf},
             std::pair{"leaf error", 1}, 2},
        ContainerCase{"AllOfStopsAtTheFirstError", ContainerReduceOperator::AllOf, {error_leaf, pass_leaf},
             std::pair{"leaf error", 0}, 1},
        ContainerCase{"AllOfFailThenPassFails", ContainerReduceOperator::AllOf, {fail_leaf, pass_leaf}, false, 2},
        ContainerCase{"AllOfPassesWhenAllPass", ContainerReduceOperator::AllOf, {pass_leaf, pass_leaf}, true, 2},
        ContainerCase{"EmptyAnyOfHasNoErrorFreeChild", ContainerReduceOperator::AnyOf, {},
             std::pair{"no error-free subcriteria", -1}, 0},
        ContainerCase{"AnyOfErrorThenFailFails", ContainerReduceOperator::AnyOf, {error_leaf, fail_leaf}, false, 2},
        ContainerCase{"AnyOfErrorThenPassPasses", ContainerReduceOperator::AnyOf, {error_leaf, pass_leaf}, true, 2},
        ContainerCase{"AnyOfOnlyErrorsNamesTheContainer", ContainerReduceOperator::AnyOf, {error_leaf, error_leaf},
             std::pair{"no error-free subcriteria", -1}, 2},
        ContainerCase{"AnyOfIgnoresLaterErrors", ContainerReduceOperator::AnyOf, {fail_leaf, error_leaf, pass_leaf}, true, 3},
        ContainerCase{"UnknownOperatorEvaluatesNothing", static_cast<ContainerReduceOperator>(7), {pass_leaf},
             std::pair{"unknown container reduce operator", -1}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ContainerCriteria, CloneIsDeepAndEqual) {
  ContainerCriteria container(ContainerReduceOperator::AnyOf);
  container.addChild(passing());
  // A nested container makes the comparison go through a second kind of child; it is left empty.
  container.addChild(std::make_unique<ContainerCriteria>(ContainerReduceOperator::AllOf));
  const std::unique_ptr<Criteria> copy = container.clone();
  ASSERT_TRUE(copy);
  EXPECT_TRUE(copy->equals(container));
  EXPECT_TRUE(container.equals(*copy));
  const auto& children = dynamic_cast<const ContainerCriteria&>(*copy).children();
  ASSERT_EQ(children.size(), 2u);
  // Equal content at a different address shows that the child was copied and is not shared.
  EXPECT_NE(children[0].get(), container.children()[0].get());

  // Holds the same children as the first container, so the operator is the one thing that can make
  // them unequal.
  ContainerCriteria allOf(ContainerReduceOperator::AllOf);
  allOf.addChild(passing());
  allOf.addChild(std::make_unique<ContainerCriteria>(ContainerReduceOperator::AllOf));
  EXPECT_FALSE(allOf.equals(container)) << "the reduce operator differs";

  // Its single child matches the first child of the longer container, so the comparison must also
  // look at the number of children.
  ContainerCriteria shorter(ContainerReduceOperator::AnyOf);
  shorter.addChild(passing());
  EXPECT_FALSE(shorter.equals(container));
}

TEST(ContainerCriteria, EditsInPlace) {
  ContainerCriteria container(ContainerReduceOperator::AllOf);
  Criteria* first = container.insertChild(0, passing());
  // An index past the end appends: with one child present, 99 puts this one at position 1. The
  // next insert at 1 then pushes it on to position 2.
  Criteria* last = container.insertChild(99, failing());
  Criteria* middle = container.insertChild(1, erring());
  ASSERT_EQ(container.children().size(), 3u);
  EXPECT_EQ(container.children()[0].get(), first);
  EXPECT_EQ(container.children()[1].get(), middle);
  EXPECT_EQ(container.children()[2].get(), last);
  // With three children the valid indexes are 0 to 2, so 3 yields null and removes nothing.
  EXPECT_EQ(container.takeChild(3), nullptr);
  // The returned owner is a temporary, so the child is destroyed with this statement and its
  // pointer must not be followed afterwards.
  EXPECT_EQ(container.takeChild(1).get(), middle);
  ASSERT_EQ(container.children().size(), 2u);
  EXPECT_EQ(container.children()[1].get(), last);
  container.setOp(ContainerReduceOperator::AnyOf);
  EXPECT_EQ(container.op(), ContainerReduceOperator::AnyOf);
}

} // namespace
} // namespace tvx
