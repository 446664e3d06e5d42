/*
 * Runs the evaluators of '+' and '-' directly on values, without the type check that comes before
 * them in a full expression. For each operator, a table first states which pairs of kinds compute
 * and what kind results, then named cases pin exact values and error texts. Refusals and failed
 * arithmetic come back as error results, while a valueless operand throws. The two operators
 * differ in places: '-' accepts some optionals and an integer beside a span, and '+' refuses both.
 */
#include "operator_test_support.hpp"

#include "tvx/core/expression/operators/binary_operators.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace tvx::operator_test {
namespace {

using boost::posix_time::ptime;

// Expected when two scalar kinds have no rule together, such as integer + number. Objects and
// lists get other texts, given in the tables below.
const std::string add_unsupported = "Internal error: '+' cannot be used with given types";
const std::string subtract_unsupported = "Internal error: '-' cannot be used with given types";

// Each row is a left kind followed by pairs of right kind and result kind. Order matters: date +
// integer is listed, integer + date is not.
TEST(AdditionOperatorTest, KindPairs) {
  // No optional kind appears here, so '+' refuses an optional even when it holds a value: int? 1 +
  // int? 2 is an error. In a full expression a null assertion has to unwrap the operand first.
  expect_operator_table(evaluate_add,
                        {
                            {"integer", {{"integer", "integer"}}},
                            {"number", {{"number", "number"}}},
                            {"string", {{"string", "string"}}},
                            {"span", {{"span", "span"}}},
                            {"date", {{"integer", "date"}, {"span", "date"}}},
                            {"currency", {{"currency", "currency"}}},
                            {"percent", {{"percent", "percent"}}},
                        },
                        {"Cannot use '+' on differing types", "Cannot use '+' on TvxObject", add_unsupported,
                         UnsupportedPairs::scalars});
}

TEST(SubtractionOperatorTest, KindPairs) {
  // Optionals are accepted here for integer, number and span when both sides have the same
  // underlying kind, and the result is always the plain kind, so an empty one must become an error
  // at run time. An integer beside a span gives a span, on either side. Optional dates have no
  // row, and neither has date - date.
  expect_operator_table(evaluate_subtract,
                        {
                            {"integer", {{"integer", "integer"}, {"integer?", "integer"}, {"span", "span"}}},
                            {"integer?", {{"integer", "integer"}, {"integer?", "integer"}}},
                            {"number", {{"number", "number"}, {"number?", "number"}}},
                            {"number?", {{"number", "number"}, {"number?", "number"}}},
                            {"span", {{"span", "span"}, {"span?", "span"}, {"integer", "span"}}},
                            {"span?", {{"span", "span"}, {"span?", "span"}}},
                            {"date", {{"integer", "date"}, {"span", "date"}}},
                            {"currency", {{"currency", "currency"}}},
                            {"percent", {{"percent", "percent"}}},
                        },
                        {"Cannot use '-' on differing types", "Cannot use '-' on TvxObject", subtract_unsupported,
                         UnsupportedPairs::scalars});
}

// A valueless operand is the one input here that must raise an exception; pairs of kinds without a
// rule return an error result instead.
TEST(AdditiveOperatorsTest, ValuelessOperandThrows) {
  expect_valueless_throws(evaluate_add);
  expect_valueless_throws(evaluate_subtract);
}

TEST(AdditionOperatorTest, Cases) {
  // Noon shows that adding whole days or weeks keeps the time of day: two weeks later is 19 March
  // at 12.
  const ptime noon = at(2024, 3, 5, 12);
  // Spans of different units are brought to the smaller one: 3 weeks + 2 days is 21 + 2 = 23 days,
  // and 1 day + 2 hours is 26 hours. Months and years have no fixed length in days, so mixing them
  // with days is an error. Overflow depends on the path: plain integers and spans of one unit
  // wrap, while unit conversion and currency report "Integer overflow". Adding a month clamps to
  // the month's end, so 31 January gives 29 February in 2024. The largest int as a day count means
  // infinity to Boost, hence pos_infin and not a range error.
  expect_cases({
      {"largest int + 1 wraps", evaluate_add, integer(int_max), integer(1), value_result(integer(int_min))},
      {"-5 + 3", evaluate_add, integer(-5), integer(3), value_result(integer(-2))},
      {"1.5 + 0.25", evaluate_add, number(1.5), number(0.25), value_result(number(1.75))},
      {"empty strings", evaluate_add, text(""), text(""), value_result(text(""))},
      {"ab + cd", evaluate_add, text("ab"), text("cd"), value_result(text("abcd"))},
      {"2 days + 3 days", evaluate_add, days(2), days(3), value_result(days(5))},
      {"3 weeks + 2 days", evaluate_add, weeks(3), days(2), value_result(days(23))},
      {"2 days + 3 weeks", evaluate_add, days(2), weeks(3), value_result(days(23))},
      {"1 day + 2 hours", evaluate_add, days(1), hours(2), value_result(hours(26))},
      {"largest count + 1 of one unit wraps", evaluate_add, days(int_max), days(1), value_result(days(int_min))},
      {"largest weeks + 1 day", evaluate_add, weeks(int_max), days(1), error("Integer overflow")},
      {"1 month + 1 month", evaluate_add, months(1), months(1), value_result(months(2))},
      {"1 month + 2 days", evaluate_add, months(1), days(2),
       error("Cannot add durations with different base units (1 month and 2 days)")},
      {"2 days + 1 year", evaluate_add, days(2), span(1, BaseUnit::Years),
       error("Cannot add durations with different base units (2 days and 1 year)")},
      {"date + 0", evaluate_add, date_time(noon), integer(0), value_result(date_time(noon))},
      {"date + -1", evaluate_add, date_time(noon), integer(-1), value_result(date_time(2024, 3, 4, 12))},
      {"date + 2 weeks", evaluate_add, date_time(noon), weeks(2), value_result(date_time(2024, 3, 19, 12))},
      {"31 January + 1 month", evaluate_add, date_time(2024, 1, 31), months(1), value_result(date_time(2024, 2, 29))},
      {"not-a-date-time + 5", evaluate_add, date_time(ptime{}), integer(5), value_result(date_time(ptime{}))},
      {"date + the infinite day count", evaluate_add, date_time(noon), days(int_max),
       value_result(date_time(ptime{boost::posix_time::pos_infin}))},
      {"last day + 1 day", evaluate_add, date_time(9999, 12, 31), integer(1), error("Date out of range")},
      {"date + 9000 years", evaluate_add, date_time(noon), span(9000, BaseUnit::Years), error("Date out of range")},
      {"date + the largest count of seconds", evaluate_add, date_time(9999, 1, 1), span(int_max, BaseUnit::Seconds),
       error("Date out of range")},
      {"not-a-date-time + 1 month", evaluate_add, date_time(ptime{}), months(1), error("Date out of range")},
      {"date + a span of no unit", evaluate_add, date_time(noon), span(1, static_cast<BaseUnit>(7)),
       error("invalid base unit type")},
      {"currency", evaluate_add, currency(1500), currency(2500), value_result(currency(4000))},
      {"largest amount + 1", evaluate_add, currency(amount_max), currency(1), error("Integer overflow")},
      {"percent", evaluate_add, percent(0.25), percent(0.5), value_result(percent(0.75))},
      {"int + date", evaluate_add, integer(1), date_time(noon), error(add_unsupported)},
      {"span + date", evaluate_add, days(1), date_time(noon), error(add_unsupported)},
      {"int + double", evaluate_add, integer(1), number(1.0), error(add_unsupported)},
      {"int + span", evaluate_add, integer(1), days(1), error(add_unsupported)},
      {"int? + int?", evaluate_add, optional(1), optional(2), error(add_unsupported)},
      {"string? + string", evaluate_add, optional(std::string{"a"}), text("b"), error(add_unsupported)},
      {"empty int? + int", evaluate_add, empty<int>(), integer(2), error(add_unsupported)},
      {"currency + int", evaluate_add, currency(1), integer(1), error(add_unsupported)},
      {"same activity", evaluate_add, activity(0), activity(0), error("Cannot use '+' on TvxObject")},
      {"activity + resource", evaluate_add, activity(0), sample_of_kind(23), error("Cannot use '+' on differing types")},
      {"list + list", evaluate_add, sample_of_kind(25), sample_of_kind(25), error("Cannot use '+' on differing types")},
      {"int + project", evaluate_add, integer(1), sample_of_kind(18), error("Cannot use '+' on differing types")},
  });
}

// Covers negative results, both ends of the integer range and the earliest date Boost supports, 1
// January 1400, from which even one day less is out of range.
TEST(SubtractionOperatorTest, Cases) {
  const ptime noon = at(2024, 3, 5, 12);
  // Used when both operands are optional and at least one is empty; the text does not say which.
  // If one operand is a plain kind, the message names the empty side, as for 4 - empty int?.
  const std::string null_operands = "Cannot use '-' with null operands";
  // An integer beside a span counts days, and the smaller unit still wins: 5 - 2 hours is 120 - 2
  // = 118 hours, and 2 weeks - 1 is 13 days. Subtracting a negative count from a date moves it
  // forward, so 5 March less -3 days is 8 March. The pair of kinds is judged before emptiness: an
  // empty int? minus a number reports the unsupported pair, not a null operand. Two strings or two
  // uuids are refused even though their kinds match. Currency again reports overflow where plain
  // integers wrap.
  expect_cases({
      {"7 - 10", evaluate_subtract, integer(7), integer(10), value_result(integer(-3))},
      {"smallest int - 1 wraps", evaluate_subtract, integer(int_min), integer(1), value_result(integer(int_max))},
      {"largest int - -1 wraps", evaluate_subtract, integer(int_max), integer(-1), value_result(integer(int_min))},
      {"0.5 - 0.25", evaluate_subtract, number(0.5), number(0.25), value_result(number(0.25))},
      {"1 - 0.5", evaluate_subtract, integer(1), number(0.5), error(subtract_unsupported)},
      {"0.5 - 1", evaluate_subtract, number(0.5), integer(1), error(subtract_unsupported)},
      {"5 days - 2 days", evaluate_subtract, days(5), days(2), value_result(days(3))},
      {"5 days - 2 hours", evaluate_subtract, days(5), hours(2), value_result(hours(118))},
      {"2 hours - 5 days", evaluate_subtract, hours(2), days(5), value_result(hours(-118))},
      {"smallest count - 1 of one unit wraps", evaluate_subtract, days(int_min), days(1), value_result(days(int_max))},
      {"2 months - 1 week", evaluate_subtract, months(2), weeks(1),
       error("Cannot subtract durations with different base units (2 months and 1 week)")},
      {"int 5 - 2 days", evaluate_subtract, integer(5), days(2), value_result(days(3))},
      {"int 5 - 2 hours", evaluate_subtract, integer(5), hours(2), value_result(hours(118))},
      {"2 weeks - int 1", evaluate_subtract, weeks(2), integer(1), value_result(days(13))},
      {"date - 3", evaluate_subtract, date_time(noon), integer(3), value_result(date_time(2024, 3, 2, 12))},
      {"date - -3", evaluate_subtract, date_time(noon), integer(-3), value_result(date_time(2024, 3, 8, 12))},
      {"date - 2 weeks", evaluate_subtract, date_time(noon), weeks(2), value_result(date_time(2024, 2, 20, 12))},
      {"date - 0 days", evaluate_subtract, date_time(noon), days(0), value_result(date_time(noon))},
      {"31 March - 1 month", evaluate_subtract, date_time(2024, 3, 31), months(1), value_result(date_time(2024, 2, 29))},
      {"first day - 1", evaluate_subtract, date_time(1400, 1, 1), integer(1), error("Date out of range")},
      {"date - 9000 years", evaluate_subtract, date_time(noon), span(9000, BaseUnit::Years), error("Date out of range")},
      {"date - date", evaluate_subtract, date_time(noon), date_time(noon), error(subtract_unsupported)},
      {"int? 5 - int? 2", evaluate_subtract, optional(5), optional(2), value_result(integer(3))},
      {"4 - empty int?", evaluate_subtract, integer(4), empty<int>(), error("Cannot use '-' with null right operand")},
      {"empty number? - 1.5", evaluate_subtract, empty<double>(), number(1.5),
       error("Cannot use '-' with null left operand")},
      {"empty span? - span? 1 day", evaluate_subtract, empty<BaseSpan>(), optional(BaseSpan{1, BaseUnit::Days}),
       error(null_operands)},
      {"span? 1 day - empty span?", evaluate_subtract, optional(BaseSpan{1, BaseUnit::Days}), empty<BaseSpan>(),
       error(null_operands)},
      {"two empty span?", evaluate_subtract, empty<BaseSpan>(), empty<BaseSpan>(), error(null_operands)},
      {"span? 3 days - 1 day", evaluate_subtract, optional(BaseSpan{3, BaseUnit::Days}), days(1), value_result(days(2))},
      {"empty int? - number", evaluate_subtract, empty<int>(), number(1.0), error(subtract_unsupported)},
      {"date? - int", evaluate_subtract, optional(noon), integer(1), error(subtract_unsupported)},
      {"two strings", evaluate_subtract, text("b"), text("a"), error(subtract_unsupported)},
      {"two uuids", evaluate_subtract, uuid(1, 1), uuid(1, 1), error(subtract_unsupported)},
      {"currency", evaluate_subtract, currency(1000), currency(2500), value_result(currency(-1500))},
      {"smallest amount - 1", evaluate_subtract, currency(amount_min), currency(1), error("Integer overflow")},
      {"percent", evaluate_subtract, percent(0.75), percent(0.5), value_result(percent(0.25))},
      {"same activity", evaluate_subtract, activity(0), activity(0), error("Cannot use '-' on TvxObject")},
      {"activity - resource", evaluate_subtract, activity(0), sample_of_kind(23),
       error("Cannot use '-' on differing types")},
      {"3 - activity", evaluate_subtract, integer(3), activity(0), error("Cannot use '-' on differing types")},
      {"list - list", evaluate_subtract, sample_of_kind(25), sample_of_kind(25),
       error("Cannot use '-' on differing types")},
  });
}

} // namespace
} // namespace tvx::operator_test
