/*
 * Pins || and && to two plain booleans: a kind table shows that no other pair combines, and a case
 * list gives the truth values and the refusals. Optional booleans are refused even when they hold
 * a value, and numbers and texts are not converted to a truth.
 */
#include "operator_test_support.hpp"

#include "tvx/core/expression/operators/binary_operators.hpp"

#include <gtest/gtest.h>

namespace tvx::operator_test {
namespace {

// Both operators share this single row, so the other 675 of the 676 kind pairs must be refused.
const std::vector<OperatorRow> logical_rows{{"bool", {{"bool", "bool"}}}};

TEST(LogicalOperatorsTest, OnlyTwoPlainBooleansCombine) {
  expect_operator_table(evaluate_or, logical_rows, {"Cannot use '||' on non-boolean types"});
  expect_operator_table(evaluate_and, logical_rows, {"Cannot use '&&' on non-boolean types"});
}

TEST(LogicalOperatorsTest, ValuelessOperandThrows) {
  expect_valueless_throws(evaluate_or);
  expect_valueless_throws(evaluate_and);
}

TEST(LogicalOperatorsTest, Cases) {
  const std::string or_refused = "Cannot use '||' on non-boolean types";
  const std::string and_refused = "Cannot use '&&' on non-boolean types";
  // The case true || 1 is refused although its left operand alone would settle the answer, so the
  // kinds of both operands count before any truth does. An empty bool? gets the same text as any
  // other wrong kind, with no separate message for null.
  expect_cases({
      {"true || false", evaluate_or, boolean(true), boolean(false), yes()},
      {"false || true", evaluate_or, boolean(false), boolean(true), yes()},
      {"false || false", evaluate_or, boolean(false), boolean(false), no()},
      {"true && true", evaluate_and, boolean(true), boolean(true), yes()},
      {"true && false", evaluate_and, boolean(true), boolean(false), no()},
      {"false && true", evaluate_and, boolean(false), boolean(true), no()},
      {"bool? true || true", evaluate_or, optional(true), boolean(true), error(or_refused)},
      {"empty bool? && false", evaluate_and, empty<bool>(), boolean(false), error(and_refused)},
      {"1 || 0", evaluate_or, integer(1), integer(0), error(or_refused)},
      {"\"\" && true", evaluate_and, text(""), boolean(true), error(and_refused)},
      {"true || 1", evaluate_or, boolean(true), integer(1), error(or_refused)},
      {"1 || true", evaluate_or, integer(1), boolean(true), error(or_refused)},
      {"same activity", evaluate_or, activity(0), activity(0), error(or_refused)},
  });
}

} // namespace
} // namespace tvx::operator_test
