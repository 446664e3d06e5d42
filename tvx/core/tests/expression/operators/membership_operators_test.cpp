/*
 * Pins contains and in, which ask whether an activity is in a list of activities. The two take
 * their operands in opposite order, so the value cases are written once for contains and replayed
 * swapped for in. Activities are told apart by address alone, using slots in a static buffer
 * instead of real records.
 */
#include "operator_test_support.hpp"

#include "tvx/core/expression/operators/binary_operators.hpp"

#include <gtest/gtest.h>

namespace tvx::operator_test {
namespace {

// Builds a list value from slot numbers, keeping their order and any repeats. The same slot gives
// the same address as activity(slot), which is what lets a list element match a separately built
// operand.
Value activities(std::initializer_list<std::size_t> slots) {
  Array<TvxObject<const Activity>> list;
  for (std::size_t slot : slots) {
    list.items.push_back(TvxObject<const Activity>{object_at<const Activity>(slot)});
  }
  return list;
}

// The two tables mirror each other: each operator accepts exactly one ordered pair of kinds, and
// the reversed pair is refused.
TEST(MembershipOperatorsTest, KindPairs) {
  expect_operator_table(evaluate_contains, {{"[__activity_type]", {{"__activity_type", "bool"}}}},
                        {"Cannot use 'contains' on differing types"});
  expect_operator_table(evaluate_in, {{"__activity_type", {{"[__activity_type]", "bool"}}}},
                        {"Cannot use 'in' on differing types"});
}

TEST(MembershipOperatorsTest, ValuelessOperandThrows) {
  expect_valueless_throws(evaluate_contains);
  expect_valueless_throws(evaluate_in);
}

// Each list and activity with what contains gives; in must give the same
// with the operands swapped.
TEST(MembershipOperatorsTest, ActivitiesByIdentity) {
  const Value null_activity = TvxObject<const Activity>{};
  // The outer braces fill the array value and the inner ones its item list, so this is a list of
  // one null activity, not an empty list.
  const Value null_in_list = Array<TvxObject<const Activity>>{{TvxObject<const Activity>{}}};
  // A null activity is matched like any other address: found in a list that holds a null, not
  // found in a list that holds only slot 0.
  const std::vector<OperatorCase> cases{
      {"empty list", evaluate_contains, activities({}), activity(0), no()},
      {"the only element", evaluate_contains, activities({0}), activity(0), yes()},
      {"the first element", evaluate_contains, activities({0, 8, 16}), activity(0), yes()},
      {"the last element", evaluate_contains, activities({8, 16, 0}), activity(0), yes()},
      {"several times", evaluate_contains, activities({0, 0}), activity(0), yes()},
      {"a distinct record only", evaluate_contains, activities({8, 16}), activity(0), no()},
      {"no activity in a list of it", evaluate_contains, null_in_list, null_activity, yes()},
      {"no activity, not in the list", evaluate_contains, activities({0}), null_activity, no()},
  };
  expect_cases(cases);
  // The replay ignores the operator stored in the case, so this list may hold only contains cases.
  // A refusal would not fit either, because its text names the operator.
  for (const OperatorCase& c : cases) {
    SCOPED_TRACE(std::string{c.name} + " (in)");
    EXPECT_EQ(evaluate_in(c.right, c.left), c.expected);
  }
}

TEST(MembershipOperatorsTest, Refusals) {
  const std::string contains_refused = "Cannot use 'contains' on differing types";
  // Two lists are refused even with equal contents, since contains looks for one element and not
  // for a sublist. An empty optional on the right gets the differing-types text, not a message
  // about null.
  expect_cases({
      {"activity contains list", evaluate_contains, activity(0), activities({0}), error(contains_refused)},
      {"two texts", evaluate_contains, text("abc"), text("b"), error(contains_refused)},
      {"two lists", evaluate_contains, activities({0}), activities({0}), error(contains_refused)},
      {"two activities", evaluate_contains, activity(0), activity(0), error(contains_refused)},
      {"list with an empty optional", evaluate_contains, activities({0}), empty<int>(), error(contains_refused)},
      {"list in activity", evaluate_in, activities({0}), activity(0), error("Cannot use 'in' on differing types")},
  });
}

} // namespace
} // namespace tvx::operator_test
