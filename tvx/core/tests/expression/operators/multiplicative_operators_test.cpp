/*
 * Pins * and / over the kind pairs, the value cases and valueless operands. For each operator a
 * table says which kinds compute and what kind results, and a case list gives exact values and
 * error texts. The cases also fix which error wins when several would apply, such as a null beside
 * a zero divisor. Results that are NaN are checked apart from the lists, because a list compares
 * with equality and NaN is unequal to itself.
 */
#include "operator_test_support.hpp"

#include "tvx/core/expression/operators/binary_operators.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tvx::operator_test {
namespace {

const double nan = std::numeric_limits<double>::quiet_NaN();
// Infinity is an ordinary number here, both as an operand and as the result of a product too large
// for a double.
const double inf = std::numeric_limits<double>::infinity();

// This text is expected where both operands are scalars of one type, plain or optional, but the
// operator has no rule for them, as with bool * bool. Operands of different types get the
// differing-types text instead.
const std::string multiply_unsupported = "Internal error: '*' cannot be used with given types";
const std::string divide_unsupported = "Internal error: '/' cannot be used with given types";

// Optional integers and numbers compute with their plain forms and give a plain result, while an
// optional span, currency or percent computes with nothing. Order matters: a span or currency
// takes the integer on its right only, so the table has no span or currency under integer. Two
// objects of one kind have their own text, but two activity arrays fall back to differing types.
TEST(MultiplicationOperatorTest, KindPairs) {
  expect_operator_table(evaluate_multiply,
                        {
                            {"integer", {{"integer", "integer"}, {"integer?", "integer"}}},
                            {"integer?", {{"integer", "integer"}, {"integer?", "integer"}}},
                            {"number", {{"number", "number"}, {"number?", "number"}}},
                            {"number?", {{"number", "number"}, {"number?", "number"}}},
                            {"span", {{"integer", "span"}, {"span", "span"}}},
                            {"currency", {{"integer", "currency"}, {"number", "currency"}}},
                            {"percent", {{"percent", "percent"}}},
                        },
                        {"Cannot use '*' on differing types", "Cannot use '*' on TvxObject", multiply_unsupported,
                         UnsupportedPairs::same_type});
}

// Compared with multiplication, a span divides only by a span and not by an integer, and percent
// has no row at all, so percent / percent must give the unsupported text. The samples are all
// non-zero, so each listed pair yields a value here; zero divisors are left to the cases.
TEST(DivisionOperatorTest, KindPairs) {
  expect_operator_table(evaluate_divide,
                        {
                            {"integer", {{"integer", "integer"}, {"integer?", "integer"}}},
                            {"integer?", {{"integer", "integer"}, {"integer?", "integer"}}},
                            {"number", {{"number", "number"}, {"number?", "number"}}},
                            {"number?", {{"number", "number"}, {"number?", "number"}}},
                            {"span", {{"span", "span"}}},
                            {"currency", {{"integer", "currency"}, {"number", "currency"}}},
                        },
                        {"Cannot use '/' on differing types", "Cannot use '/' on TvxObject", divide_unsupported,
                         UnsupportedPairs::same_type});
}

// The exception has to come out for each kind on the other side, including kinds the operators
// would refuse.
TEST(MultiplicativeOperatorsTest, ValuelessOperandThrows) {
  expect_valueless_throws(evaluate_multiply);
  expect_valueless_throws(evaluate_divide);
}

// Overflow is treated by kind. Integers and span counts wrap at 32 bits: 2147483647 x 2 =
// 4294967294, which reads as -2, and 65536 x 65536 = 2^32, which reads as 0. Currency amounts
// report an error instead, and doubles run to infinity.
TEST(MultiplicationOperatorTest, Cases) {
  const std::string differing = "Cannot use '*' on differing types";
  // Two spans multiply their counts and keep the unit, so 3 days * 4 days is 12 days. Their units
  // must match even when both counts are zero, and the message prints the singular for 1 and -1.
  // Null has three texts, for the left, the right or both operands, but only where the kinds
  // compute: an empty span? * span gets the unsupported text. Currency times a number drops the
  // fraction: 2999 x 0.5 = 1499.5 gives 1499.
  expect_cases({
      {"6 * 7", evaluate_multiply, integer(6), integer(7), value_result(integer(42))},
      {"largest int * 2 wraps", evaluate_multiply, integer(int_max), integer(2), value_result(integer(-2))},
      {"2^16 * 2^16 wraps", evaluate_multiply, integer(65536), integer(65536), value_result(integer(0))},
      {"smallest int * -1 wraps", evaluate_multiply, integer(int_min), integer(-1), value_result(integer(int_min))},
      {"1.5 * 2.0", evaluate_multiply, number(1.5), number(2.0), value_result(number(3.0))},
      {"1e308 * 10", evaluate_multiply, number(1e308), number(10.0), value_result(number(inf))},
      {"3 days * 4", evaluate_multiply, days(3), integer(4), value_result(days(12))},
      {"3 days * -1", evaluate_multiply, days(3), integer(-1), value_result(days(-3))},
      {"3 days * 0", evaluate_multiply, days(3), integer(0), value_result(days(0))},
      {"largest count * 2 wraps", evaluate_multiply, weeks(int_max), integer(2), value_result(weeks(-2))},
      {"4 * 3 days", evaluate_multiply, integer(4), days(3), error(differing)},
      {"3 days * 4 days", evaluate_multiply, days(3), days(4), value_result(days(12))},
      {"1 day * 2 weeks", evaluate_multiply, days(1), weeks(2),
       error("Cannot multiply durations with different base units (1 day and 2 weeks)")},
      {"-1 hour * 30 minutes", evaluate_multiply, hours(-1), span(30, BaseUnit::Minutes),
       error("Cannot multiply durations with different base units (-1 hour and 30 minutes)")},
      {"0 days * 0 weeks", evaluate_multiply, days(0), weeks(0),
       error("Cannot multiply durations with different base units (0 days and 0 weeks)")},
      {"5 * int? 3", evaluate_multiply, integer(5), optional(3), value_result(integer(15))},
      {"5 * empty int?", evaluate_multiply, integer(5), empty<int>(), error("Cannot use '*' with null right operand")},
      {"empty int? * 5", evaluate_multiply, empty<int>(), integer(5), error("Cannot use '*' with null left operand")},
      {"empty int? * int? 3", evaluate_multiply, empty<int>(), optional(3), error("Cannot use '*' with null operands")},
      {"number? 2.5 * 2.0", evaluate_multiply, optional(2.5), number(2.0), value_result(number(5.0))},
      {"int * number?", evaluate_multiply, integer(1), optional(1.0), error(differing)},
      {"int? * number", evaluate_multiply, optional(1), number(1.0), error(differing)},
      {"bool * bool", evaluate_multiply, boolean(true), boolean(true), error(multiply_unsupported)},
      {"string * string?", evaluate_multiply, text("a"), optional(std::string{"b"}), error(multiply_unsupported)},
      {"currency * currency", evaluate_multiply, currency(1), currency(1), error(multiply_unsupported)},
      {"span * span?", evaluate_multiply, days(1), optional(BaseSpan{1, BaseUnit::Days}), error(multiply_unsupported)},
      {"empty span? * span", evaluate_multiply, empty<BaseSpan>(), days(1), error(multiply_unsupported)},
      {"percent? * percent?", evaluate_multiply, optional(percent_t{0.5}), optional(percent_t{0.5}),
       error(multiply_unsupported)},
      {"span? * int", evaluate_multiply, optional(BaseSpan{1, BaseUnit::Days}), integer(2), error(differing)},
      {"date * span", evaluate_multiply, date_time(2024, 1, 1), days(1), error(differing)},
      {"percent 50 % * 50 %", evaluate_multiply, percent(0.5), percent(0.5), value_result(percent(0.25))},
      {"currency * 3", evaluate_multiply, currency(1500), integer(3), value_result(currency(4500))},
      {"largest amount * 2", evaluate_multiply, currency(amount_max), integer(2), error("Integer overflow")},
      {"currency * 0.5 truncates", evaluate_multiply, currency(2999), number(0.5), value_result(currency(1499))},
      {"same activity", evaluate_multiply, activity(0), activity(0), error("Cannot use '*' on TvxObject")},
      {"project * layout", evaluate_multiply, sample_of_kind(18), sample_of_kind(19), error(differing)},
      {"list * list", evaluate_multiply, sample_of_kind(25), sample_of_kind(25), error(differing)},
  });
  // Zero times infinity is NaN, which must come back as a value and not as an error.
  const EvaluationResult not_a_number = evaluate_multiply(number(0.0), number(inf));
  // Stops the test here on an error, since reading the value out of an error result would throw.
  ASSERT_FALSE(is_error(not_a_number));
  EXPECT_TRUE(std::isnan(std::get<Scalar<double>>(std::get<0>(not_a_number)).value));
}

// Quotients drop the fraction toward zero for integers, span counts and currency: -7 / 2 is -3,
// not -4, and -1000 / -3 is 333. Unlike multiplication, division never wraps in these cases: the
// smallest int divided by -1 would be 2147483648, one above the largest int, and is reported as
// overflow. The same holds for the smallest span count and the smallest currency amount.
TEST(DivisionOperatorTest, Cases) {
  const std::string differing = "Cannot use '/' on differing types";
  // One text serves integers, numbers, spans and currency.
  const std::string by_zero = "Division by zero";
  // The checks have an order. A null operand is reported before a zero divisor, so an empty int? /
  // 0 names the left operand, and differing units are reported before a zero count, so 5 days / 0
  // hours is a unit error while 5 days / 0 days is a division by zero. For numbers, -0.0 and NaN
  // as divisors count as zero too, but infinity is a valid divisor and gives 0.0. Dividing two
  // spans yields a span in their unit, not a bare ratio: 7 days / 2 days is 3 days.
  expect_cases({
      {"7 / 2", evaluate_divide, integer(7), integer(2), value_result(integer(3))},
      {"-7 / 2", evaluate_divide, integer(-7), integer(2), value_result(integer(-3))},
      {"7 / -2", evaluate_divide, integer(7), integer(-2), value_result(integer(-3))},
      {"1 / 3", evaluate_divide, integer(1), integer(3), value_result(integer(0))},
      {"5 / 0", evaluate_divide, integer(5), integer(0), error(by_zero)},
      {"0 / 0", evaluate_divide, integer(0), integer(0), error(by_zero)},
      {"smallest int / -1", evaluate_divide, integer(int_min), integer(-1), error("Integer overflow")},
      {"smallest int / 1", evaluate_divide, integer(int_min), integer(1), value_result(integer(int_min))},
      {"1.0 / 4.0", evaluate_divide, number(1.0), number(4.0), value_result(number(0.25))},
      {"1.0 / 0.0", evaluate_divide, number(1.0), number(0.0), error(by_zero)},
      {"1.0 / -0.0", evaluate_divide, number(1.0), number(-0.0), error(by_zero)},
      {"1.0 / NaN", evaluate_divide, number(1.0), number(nan), error(by_zero)},
      {"1.0 / inf", evaluate_divide, number(1.0), number(inf), value_result(number(0.0))},
      {"empty int? / 0", evaluate_divide, empty<int>(), integer(0), error("Cannot use '/' with null left operand")},
      {"5 / empty int?", evaluate_divide, integer(5), empty<int>(), error("Cannot use '/' with null right operand")},
      {"two empty int?", evaluate_divide, empty<int>(), empty<int>(), error("Cannot use '/' with null operands")},
      {"int? 6 / int? 4", evaluate_divide, optional(6), optional(4), value_result(integer(1))},
      {"int? 6 / int? 0", evaluate_divide, optional(6), optional(0), error(by_zero)},
      {"number? 3 / number? 2", evaluate_divide, optional(3.0), optional(2.0), value_result(number(1.5))},
      {"7 days / 2 days", evaluate_divide, days(7), days(2), value_result(days(3))},
      {"-7 hours / 2 hours", evaluate_divide, hours(-7), hours(2), value_result(hours(-3))},
      {"1 day / 2 days", evaluate_divide, days(1), days(2), value_result(days(0))},
      {"3 days / 2 hours", evaluate_divide, days(3), hours(2),
       error("Cannot divide durations with different base units (3 days and 2 hours)")},
      {"1 week / 1 day", evaluate_divide, weeks(1), days(1),
       error("Cannot divide durations with different base units (1 week and 1 day)")},
      {"5 days / 0 days", evaluate_divide, days(5), days(0), error(by_zero)},
      {"5 days / 0 hours", evaluate_divide, days(5), hours(0),
       error("Cannot divide durations with different base units (5 days and 0 hours)")},
      {"smallest count / -1", evaluate_divide, days(int_min), days(-1), error("Integer overflow")},
      {"int / number", evaluate_divide, integer(1), number(1.0), error(differing)},
      {"span / int", evaluate_divide, days(4), integer(2), error(differing)},
      {"span? / int", evaluate_divide, optional(BaseSpan{4, BaseUnit::Days}), integer(2), error(differing)},
      {"bool / bool", evaluate_divide, boolean(true), boolean(true), error(divide_unsupported)},
      {"date / date", evaluate_divide, date_time(2024, 1, 1), date_time(2024, 1, 1), error(divide_unsupported)},
      {"two empty span?", evaluate_divide, empty<BaseSpan>(), empty<BaseSpan>(), error(divide_unsupported)},
      {"percent? / percent? 0", evaluate_divide, optional(percent_t{0.5}), optional(percent_t{0.0}),
       error(divide_unsupported)},
      {"currency / 3 truncates", evaluate_divide, currency(1000), integer(3), value_result(currency(333))},
      {"currency / -3 truncates", evaluate_divide, currency(-1000), integer(-3), value_result(currency(333))},
      {"currency / 0", evaluate_divide, currency(1000), integer(0), error(by_zero)},
      {"smallest amount / -1", evaluate_divide, currency(amount_min), integer(-1), error("Integer overflow")},
      {"currency / 0.5", evaluate_divide, currency(1000), number(0.5), value_result(currency(2000))},
      {"currency / 0.0", evaluate_divide, currency(1000), number(0.0), error(by_zero)},
      {"same activity", evaluate_divide, activity(0), activity(0), error("Cannot use '/' on TvxObject")},
      {"activity / project", evaluate_divide, activity(0), sample_of_kind(18), error(differing)},
  });
  // NaN is refused only as the divisor; as the dividend it passes through to the result.
  const EvaluationResult not_a_number = evaluate_divide(number(nan), number(2.0));
  ASSERT_FALSE(is_error(not_a_number));
  EXPECT_TRUE(std::isnan(std::get<Scalar<double>>(std::get<0>(not_a_number)).value));
}

} // namespace
} // namespace tvx::operator_test
