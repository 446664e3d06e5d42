/*
 * Checks the evaluators for unary minus, unary plus, implicit casts and null assertions. Some
 * tests loop over the value kinds and work out the expected result from the kind's index or type
 * name, while tables of single operands cover overflow, empty optionals and refusals. The loops
 * depend on the numbering of kinds: 9 to 17 are the optional forms of 0 to 8, 18 to 24 are objects
 * and 25 is an array. A kind inserted in between shifts these ranges, and the tests must shift
 * with it.
 */
#include "operator_test_support.hpp"

#include "tvx/core/expression/operators/unary_operators.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tvx::operator_test {
namespace {

// What unary minus gives for each kind: the result type, or the refusal.
TEST(UnaryOperatorsTest, NegationByKind) {
  const std::string unsupported = "Internal error: unary '-' cannot be used with given type";
  for (std::size_t kind = 0; kind < value_kind_count; ++kind) {
    const std::string_view name = value_kind_type_names[kind];
    SCOPED_TRACE(std::string{name});
    const EvaluationResult result = evaluate_negate(sample_of_kind(kind));
    if (name == "integer" || name == "number" || name == "span" || name == "currency" || name == "integer?" ||
        name == "number?" || name == "span?" || name == "currency?") {
      ASSERT_FALSE(is_error(result));
      // Negating an optional that holds a value gives the plain type, so "span?" is cut to "span".
      // A name without '?' stays whole, because find then returns npos.
      EXPECT_EQ(value_type_name(std::get<0>(result)), name.substr(0, name.find('?')));
    } else if (kind >= 18 && kind <= 24) {
      EXPECT_EQ(result, error("Cannot use unary '-' on TvxObject"));
    } else if (kind == 25) {
      EXPECT_EQ(result, error("Cannot use unary '-' on Array"));
    } else {
      EXPECT_EQ(result, error(unsupported));
    }
  }
}

TEST(UnaryOperatorsTest, Negation) {
  // The smallest int is refused because its negation, 2147483648, is one more than an int can
  // hold; the 64-bit amount has the same limit. The type is checked before emptiness: an empty
  // string? is reported as an unsupported type, not as a null operand.
  const std::vector<std::tuple<std::string_view, Value, EvaluationResult>> cases{
      {"5", integer(5), value_result(integer(-5))},
      {"smallest int", integer(std::numeric_limits<int>::min()), error("Integer overflow")},
      {"-2.5", number(-2.5), value_result(number(2.5))},
      {"3 weeks", span(3, BaseUnit::Weeks), value_result(span(-3, BaseUnit::Weeks))},
      {"smallest count", days(std::numeric_limits<int>::min()), error("Integer overflow")},
      {"int? 7", optional(7), value_result(integer(-7))},
      {"empty number?", empty<double>(), error("Cannot use unary '-' with null operand")},
      {"string?", optional(std::string{"x"}), error("Internal error: unary '-' cannot be used with given type")},
      {"empty string?", empty<std::string>(), error("Internal error: unary '-' cannot be used with given type")},
      {"currency", currency(1500), value_result(currency(-1500))},
      {"smallest amount", currency(std::numeric_limits<std::int64_t>::min()), error("Integer overflow")},
  };
  for (const auto& [name, operand, expected] : cases) {
    SCOPED_TRACE(std::string{name});
    EXPECT_EQ(evaluate_negate(operand), expected);
  }
  // 0.0 and -0.0 compare equal, so EXPECT_EQ could not tell them apart and the sign bit is read
  // directly.
  const EvaluationResult negative_zero = evaluate_negate(number(0.0));
  ASSERT_FALSE(is_error(negative_zero));
  EXPECT_TRUE(std::signbit(std::get<Scalar<double>>(std::get<0>(negative_zero)).value));
}

// Plus hands back its operand as it was, so optionals stay optional, and strings and objects are
// not refused at this level.
TEST(UnaryOperatorsTest, PlusKeepsEveryKind) {
  for (std::size_t kind = 0; kind < value_kind_count; ++kind) {
    EXPECT_EQ(evaluate_positive(sample_of_kind(kind)), value_result(sample_of_kind(kind)));
  }
}

TEST(UnaryOperatorsTest, ImplicitCast) {
  const std::string invalid = "Internal error: Invalid implicit cast";
  // An integer becomes that many days, or that many hundredths as a percent: 50 gives 0.5.
  // Optionality must match on both sides, and an empty optional stays empty. The target name must
  // match in full, so "spa" is refused.
  const std::vector<std::tuple<std::string_view, Value, std::string_view, EvaluationResult>> cases{
      {"int to span", integer(10), "span", value_result(days(10))},
      {"int to percent", integer(50), "percent", value_result(percent(0.5))},
      {"int? to span?", optional(3), "span?", value_result(optional(BaseSpan{3, BaseUnit::Days}))},
      {"empty int? to span?", empty<int>(), "span?", value_result(empty<BaseSpan>())},
      {"int? to percent?", optional(25), "percent?", value_result(optional(percent_t{0.25}))},
      {"empty int? to percent?", empty<int>(), "percent?", value_result(empty<percent_t>())},
      {"int to span?", integer(1), "span?", error(invalid)},
      {"int? to span", optional(1), "span", error(invalid)},
      {"int to a prefix of span", integer(1), "spa", error(invalid)},
      {"number to span", number(1.0), "span", error(invalid)},
      {"date to span", date_time(2024, 1, 1), "span", error(invalid)},
  };
  for (const auto& [name, operand, target, expected] : cases) {
    SCOPED_TRACE(std::string{name});
    EXPECT_EQ(evaluate_implicit_cast(operand, target), expected);
  }
}

TEST(UnaryOperatorsTest, NullAssertion) {
  const std::string not_optional = "Internal error: Cannot use AssertNonNull on non-optional type";
  for (std::size_t kind = 0; kind < value_kind_count; ++kind) {
    SCOPED_TRACE(std::string{value_kind_type_names[kind]});
    if (kind >= 9 && kind < 18) {
      // Nine back from an optional kind is its plain kind, so kind 9 unwraps to the sample of kind
      // 0.
      EXPECT_EQ(evaluate_assert_non_null(sample_of_kind(kind)), value_result(sample_of_kind(kind - 9)));
    } else {
      EXPECT_EQ(evaluate_assert_non_null(sample_of_kind(kind)), error(not_optional));
    }
  }
  EXPECT_EQ(evaluate_assert_non_null(empty<percent_t>()), error("Value is empty"));
  EXPECT_EQ(evaluate_assert_non_null(empty<std::string>()), error("Value is empty"));
}

TEST(UnaryOperatorsTest, ValuelessOperandThrows) {
  EXPECT_THROW(evaluate_negate(valueless()), std::bad_variant_access);
  EXPECT_THROW(evaluate_positive(valueless()), std::bad_variant_access);
  EXPECT_THROW(evaluate_implicit_cast(valueless(), "span"), std::bad_variant_access);
  EXPECT_THROW(evaluate_assert_non_null(valueless()), std::bad_variant_access);
}

} // namespace
} // namespace tvx::operator_test
