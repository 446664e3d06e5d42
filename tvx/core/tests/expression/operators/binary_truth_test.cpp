/*
 * Holds the three-way truth of the boolean operators to the result of evaluating them on the same
 * operands. A table pairs the two functions of an operator, and a shared helper runs both and
 * compares them. The tests feed that helper one sample per kind pair and then chosen value pairs,
 * while valueless operands go straight to the truth functions. The expected answer is always taken
 * from the evaluation, so a mistake that both functions share passes here; the results themselves
 * have to be pinned by tests with written-out expectations.
 */
#include "operator_test_support.hpp"

#include "tvx/core/expression/operators/binary_operators.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace tvx::operator_test {
namespace {

using boost::posix_time::ptime;

// Each boolean operator's truth beside the result it stands for.
struct BooleanOperator {
  std::string_view symbol;
  OperatorFunction evaluate;
  BinaryTruth (*decide)(const Value&, const Value&);
};
// The entries are positional, and both functions of an entry must belong to one operator, or the
// helper would compare two different questions. A new operator needs the array size raised as
// well.
const std::array<BooleanOperator, 8> boolean_operators{{
    {"||", evaluate_or, decide_or},
    {"&&", evaluate_and, decide_and},
    {"=", evaluate_equals, decide_equals},
    {"!=", evaluate_does_not_equal, decide_does_not_equal},
    {">", evaluate_greater_than, decide_greater_than},
    {">=", evaluate_greater_than_or_equal_to, decide_greater_than_or_equal_to},
    {"<", evaluate_less_than, decide_less_than},
    {"<=", evaluate_less_than_or_equal_to, decide_less_than_or_equal_to},
}};

// Yes and no where the operator gives that boolean, undecided where it
// gives an error.
void expect_truth_of_result(const BooleanOperator& op, const Value& left, const Value& right) {
  const EvaluationResult result = op.evaluate(left, right);
  const BinaryTruth truth = op.decide(left, right);
  // An error has no boolean to read, so this branch must return before the value is taken from the
  // result.
  if (is_error(result)) {
    EXPECT_EQ(truth, BinaryTruth::undecided) << std::get<1>(result).message;
    return;
  }
  // The pointer refers into the local result, which outlives its use below. It is null when the
  // operator computed something other than a plain bool.
  const auto* boolean = std::get_if<Scalar<bool>>(&std::get<Value>(result));
  ASSERT_NE(boolean, nullptr);
  EXPECT_EQ(truth, boolean->value ? BinaryTruth::yes : BinaryTruth::no);
}

TEST(BinaryTruthTest, EveryKindPairDecidesAsTheOperatorEvaluates) {
  // With 26 kinds this makes 8 x 26 x 26 = 5408 comparisons, refused pairs included.
  for (const BooleanOperator& op : boolean_operators) {
    for (std::size_t l = 0; l < value_kind_count; ++l) {
      for (std::size_t r = 0; r < value_kind_count; ++r) {
        SCOPED_TRACE(std::string{op.symbol} + ": " + std::string{value_kind_type_names[l]} + " with " +
                     std::string{value_kind_type_names[r]});
        expect_truth_of_result(op, sample_of_kind(l), sample_of_kind(r));
      }
    }
  }
}

TEST(BinaryTruthTest, ValuesThatDecideDifferently) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The sweep above has a single sample per kind, so integer meets integer only as 2 with 2. These
  // pairs add unequal, unordered, empty and unit-dependent values, where a yes can turn into a no
  // or into undecided.
  const struct {
    std::string_view name;
    Value left;
    Value right;
  } cases[] = {
      {"false with true", boolean(false), boolean(true)},
      {"false with false", boolean(false), boolean(false)},
      {"2 with 3", integer(2), integer(3)},
      {"NaN with NaN", number(nan), number(nan)},
      {"abc with ab", text("abc"), text("ab")},
      {"1 month with 30 days", months(1), days(30)},
      {"span? 1 month with 1 day", optional(BaseSpan{1, BaseUnit::Months}), days(1)},
      {"int 2 with 48 hours", integer(2), hours(48)},
      {"08:00 with 17:00 the same day", date_time(2024, 3, 5, 8), date_time(2024, 3, 5, 17)},
      {"empty date? with a date", empty<ptime>(), date_time(2024, 3, 5)},
      {"two empty date?", empty<ptime>(), empty<ptime>()},
      {"empty int? with 5", empty<int>(), integer(5)},
      {"an activity with itself", activity(0), activity(0)},
      {"two activities", activity(0), activity(1)},
  };
  for (const BooleanOperator& op : boolean_operators) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string{op.symbol} + ": " + std::string{c.name});
      expect_truth_of_result(op, c.left, c.right);
    }
  }
}

TEST(BinaryTruthTest, ValuelessOperandThrows) {
  for (const BooleanOperator& op : boolean_operators) {
    EXPECT_THROW(op.decide(valueless(), boolean(true)), std::bad_variant_access);
    // With || a left operand of true would already settle the answer, so this also requires that
    // the right operand is still looked at.
    EXPECT_THROW(op.decide(boolean(true), valueless()), std::bad_variant_access);
  }
}

} // namespace
} // namespace tvx::operator_test
