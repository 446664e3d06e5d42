/*
 * Checks the results of >, >=, < and <= on pairs of values. One shared table ties the symbol of an
 * operator to the function that evaluates it, and three of the tests loop over that table,
 * building the expected refusal texts from the symbol. A sweep over kind pairs fixes which kinds
 * may be compared, and a table of concrete pairs fixes the truth values with one letter per
 * operator. Letters and operators are matched by position, so the shared table and the result
 * strings must keep the same order.
 */
#include "comparison_tables.hpp"

#include "tvx/core/expression/operators/binary_operators.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace tvx::operator_test {
namespace {

using boost::posix_time::ptime;

// The symbol is not only a label: it is pasted into the expected error texts, so it must match the
// spelling the function itself reports.
struct OrderingOperator {
  std::string_view symbol;
  OperatorFunction function;
};
// The order is part of the test data. Entry i is checked against letter i of
// OrderingCase::results, so in "TTFF" the first two letters belong to > and >=. Moving an entry
// would silently change the meaning of the rows in Cases.
const std::array<OrderingOperator, 4> ordering_operators{{{">", evaluate_greater_than},
                                                          {">=", evaluate_greater_than_or_equal_to},
                                                          {"<", evaluate_less_than},
                                                          {"<=", evaluate_less_than_or_equal_to}}};

// Expected when the two kinds have no common order, for example a date beside a string.
std::string differing_types(std::string_view symbol) {
  return "Cannot use '" + std::string{symbol} + "' on differing types";
}
// Expected when both operands are objects of the same kind. Two projects get this text, while a
// project beside a layout gets the differing-types text, so the kinds are compared before objects
// are refused.
std::string same_objects(std::string_view symbol) { return "Cannot use '" + std::string{symbol} + "' on TvxObject"; }

// The four operators accept and refuse the same kind pairs, so one set of rows serves them all and
// just the symbol inside the two messages changes.
TEST(OrderingOperatorsTest, KindPairs) {
  for (const OrderingOperator& op : ordering_operators) {
    SCOPED_TRACE(std::string{op.symbol});
    expect_operator_table(op.function, ordered_rows(), {differing_types(op.symbol), same_objects(op.symbol)});
  }
}

// Refusals come back as error results, but an operand whose variant holds no value has no kind to
// report, so an exception is expected instead.
TEST(OrderingOperatorsTest, ValuelessOperandThrows) {
  for (const OrderingOperator& op : ordering_operators) {
    expect_valueless_throws(op.function);
  }
}

// These two comparisons must follow the rules of > and <, down to the symbol in the message. The
// integer 3 counts as three days, so it is greater than a span of two days, whereas an integer
// beside a number is refused.
TEST(OrderingOperatorsTest, MaxAndMinUseTheSameTables) {
  EXPECT_EQ(values_greater_than(integer(3), days(2)), yes());
  EXPECT_EQ(values_less_than(integer(3), days(2)), no());
  EXPECT_EQ(values_greater_than(activity(0), activity(0)), error("Cannot use '>' on TvxObject"));
  EXPECT_EQ(values_less_than(integer(1), number(2)), error("Cannot use '<' on differing types"));
}

// The results of >, >=, < and <= for one pair, in that order: T true, F
// false, x "differing types", o "on TvxObject".
struct OrderingCase {
  std::string_view name;
  Value left;
  Value right;
  // Needs one letter for each entry of ordering_operators. A letter other than T, x or o is taken
  // as false.
  std::string_view results;
};

// Dates need care when reading the letters. 17:00 with 08:00 on one day is "TTFT": > is true and <
// is false by instant, while >= and <= both hold because the day is the same. An empty optional
// ranks below a value of its own type, which normally gives "TTFF" with the value on the left. For
// dates it gives "TFFF", because >= is false when one side has no day, yet two empty dates still
// satisfy >= and <=.
TEST(OrderingOperatorsTest, Cases) {
  // NaN makes all four operators false, even against itself. Beside an empty optional its value
  // does not matter: NaN is present, so it ranks above the empty side.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // A default-constructed ptime is not-a-date-time. The rows place it above an ordinary date,
  // below positive infinity and equal to itself.
  const ptime not_a_date{};
  const ptime pos_inf{boost::posix_time::pos_infin};
  // Even negative infinity ranks above an empty optional date, because absence is decided before
  // instants are compared.
  const ptime neg_inf{boost::posix_time::neg_infin};
  // Boost's calendar ends with the year 9999, so this instant lies past the last day that can be
  // written as a date. The comparison by day must still work here: one hour later counts as the
  // same day.
  const ptime late = at(9999, 12, 31) + boost::posix_time::hours(48);
  boost::uuids::uuid below_0x80{};
  // With 0xFF in the other bytes this is the largest uuid that starts below 0x80. It must rank
  // below 80 00.., which holds only if bytes compare as unsigned; as a signed byte 0x80 would be
  // -128 and the order would flip.
  below_0x80.data[0] = 0x7F;
  for (std::size_t i = 1; i < 16; ++i) {
    below_0x80.data[i] = 0xFF;
  }

  // Spans are put on a common scale where their units have a fixed length: 7 days equal 1 week,
  // and the integer 2 equals 48 hours. The largest count of weeks is about 1.3e15 seconds, far
  // outside 32 bits, so those rows fail if the scaling is done in int. Months and years compare
  // only within the same unit, so 1 year with 12 months is refused. An integer stands for days
  // only when both sides are plain; with an optional on either side the pair counts as differing
  // types.
  const std::vector<OrderingCase> cases{
      {"3 with 2", integer(3), integer(2), "TTFF"},
      {"2 with 3", integer(2), integer(3), "FFTT"},
      {"2 with 2", integer(2), integer(2), "FTFT"},
      {"-1 with -2", integer(-1), integer(-2), "TTFF"},
      {"largest with smallest int", integer(int_max), integer(int_min), "TTFF"},
      {"true with false", boolean(true), boolean(false), "TTFF"},
      {"false with true", boolean(false), boolean(true), "FFTT"},
      {"true with true", boolean(true), boolean(true), "FTFT"},
      {"1.5 with NaN", number(1.5), number(nan), "FFFF"},
      {"NaN with NaN", number(nan), number(nan), "FFFF"},
      {"0.0 with -0.0", number(0.0), number(-0.0), "FTFT"},
      {"-inf with +inf", number(-inf), number(inf), "FFTT"},
      {"percent 0.5 with 0.25", percent(0.5), percent(0.25), "TTFF"},
      {"percent? NaN with percent 0.5", optional(percent_t{nan}), percent(0.5), "FFFF"},
      {"percent? 0.5 with percent NaN", optional(percent_t{0.5}), percent(nan), "FFFF"},
      {"b with abc", text("b"), text("abc"), "TTFF"},
      {"abc with ab", text("abc"), text("ab"), "TTFF"},
      {"a with B", text("a"), text("B"), "TTFF"},
      {"ab with ab", text("ab"), text("ab"), "FTFT"},
      {"empty with a", text(""), text("a"), "FFTT"},
      {"byte 0xC3 with z", text("\xC3"), text("z"), "TTFF"},
      // Spans of fixed-length units compare as elapsed time.
      {"3 days with 2 weeks", days(3), weeks(2), "FFTT"},
      {"7 days with 1 week", days(7), weeks(1), "FTFT"},
      {"2 days with 2 hours", days(2), hours(2), "TTFF"},
      {"2 hours with 2 days", hours(2), days(2), "FFTT"},
      {"3 days with 3 days", days(3), days(3), "FTFT"},
      {"span? 2 hours with 1 day", optional(BaseSpan{2, BaseUnit::Hours}), days(1), "FFTT"},
      {"span? 7 days with 1 week", optional(BaseSpan{7, BaseUnit::Days}), weeks(1), "FTFT"},
      {"largest weeks with largest seconds", weeks(int_max), span(int_max, BaseUnit::Seconds), "TTFF"},
      {"smallest weeks with largest seconds", weeks(int_min), span(int_max, BaseUnit::Seconds), "FFTT"},
      {"2 months with 1 month", months(2), months(1), "TTFF"},
      {"1 month with 30 days", months(1), days(30), "xxxx"},
      {"1 year with 12 months", span(1, BaseUnit::Years), months(12), "xxxx"},
      {"span? 1 month with 1 day", optional(BaseSpan{1, BaseUnit::Months}), days(1), "xxxx"},
      // An integer is a span of that many days.
      {"int 2 with 2 hours", integer(2), hours(2), "TTFF"},
      {"int 2 with 48 hours", integer(2), hours(48), "FTFT"},
      {"int 2 with 3 hours", integer(2), hours(3), "TTFF"},
      {"int 2 with 2 days", integer(2), days(2), "FTFT"},
      {"int 2 with 2 weeks", integer(2), weeks(2), "FFTT"},
      {"int 14 with 2 weeks", integer(14), weeks(2), "FTFT"},
      {"2 weeks with int 2", weeks(2), integer(2), "TTFF"},
      {"2 hours with int 2", hours(2), integer(2), "FFTT"},
      {"int 1 with 1 month", integer(1), months(1), "xxxx"},
      {"1 year with int 1", span(1, BaseUnit::Years), integer(1), "xxxx"},
      // > and < by instant, >= and <= by calendar day.
      {"17:00 with 08:00 the same day", date_time(2024, 3, 5, 17), date_time(2024, 3, 5, 8), "TTFT"},
      {"08:00 with 17:00 the same day", date_time(2024, 3, 5, 8), date_time(2024, 3, 5, 17), "FTTT"},
      {"a date-time with itself", date_time(2024, 3, 5, 8), date_time(2024, 3, 5, 8), "FTFT"},
      {"00:00 with 23:59 the same day", date_time(2024, 3, 5), date_time(2024, 3, 5, 23, 59), "FTTT"},
      {"23:59 with 00:00 next day", date_time(2024, 3, 5, 23, 59), date_time(2024, 3, 6), "FFTT"},
      {"not-a-date-time with a date", date_time(not_a_date), date_time(2024, 3, 5), "TTFF"},
      {"a date with not-a-date-time", date_time(2024, 3, 5), date_time(not_a_date), "FFTT"},
      {"not-a-date-time with itself", date_time(not_a_date), date_time(not_a_date), "FTFT"},
      {"+inf with not-a-date-time", date_time(pos_inf), date_time(not_a_date), "TTFF"},
      {"-inf with a date", date_time(neg_inf), date_time(2024, 3, 5), "FFTT"},
      {"date? 17:00 with 08:00 the same day", optional(at(2024, 3, 5, 17)), date_time(2024, 3, 5, 8), "TTFT"},
      {"empty date? with a date", empty<ptime>(), date_time(2024, 3, 5), "FFTF"},
      {"a date with empty date?", date_time(2024, 3, 5), empty<ptime>(), "TFFF"},
      {"date? with empty date?", optional(at(2024, 3, 5)), empty<ptime>(), "TFFF"},
      {"two empty date?", empty<ptime>(), empty<ptime>(), "FTFT"},
      {"empty date? with -inf", empty<ptime>(), date_time(neg_inf), "FFTF"},
      {"date? -inf with empty date?", optional(neg_inf), empty<ptime>(), "TFFF"},
      {"beyond year 9999 with empty date?", date_time(late), empty<ptime>(), "TFFF"},
      {"beyond year 9999, the same day", date_time(late), date_time(late + boost::posix_time::hours(1)), "FTTT"},
      {"beyond year 9999 with the year 9999", date_time(late), date_time(9999, 12, 31), "TTFF"},
      {"uuid 01..00 with 00..01", uuid(1, 0), uuid(0, 1), "TTFF"},
      {"uuid with date", uuid(0x80, 0), date_time(2024, 1, 1), "xxxx"},
      {"uuid 80 00.. with 7F FF..", uuid(0x80, 0), Value{Scalar<boost::uuids::uuid>{below_0x80}}, "TTFF"},
      {"uuid with itself", uuid(1, 2), uuid(1, 2), "FTFT"},
      {"nil uuid with another", uuid(0, 0), uuid(0, 1), "FFTT"},
      {"currency 0 with -1", currency(0), currency(-1), "TTFF"},
      {"currency? -1 with empty currency?", optional(currency_t{-1}), empty<currency_t>(), "TTFF"},
      {"int 5 with empty int?", integer(5), empty<int>(), "TTFF"},
      {"empty int? with 5", empty<int>(), integer(5), "FFTT"},
      {"two empty int?", empty<int>(), empty<int>(), "FTFT"},
      {"int? 5 with empty int?", optional(5), empty<int>(), "TTFF"},
      {"NaN with empty number?", number(nan), empty<double>(), "TTFF"},
      {"empty number? with NaN", empty<double>(), number(nan), "FFTT"},
      {"number? NaN with empty number?", optional(nan), empty<double>(), "TTFF"},
      {"empty percent? with NaN percent", empty<percent_t>(), percent(nan), "FFTT"},
      {"empty span? with 0 seconds", empty<BaseSpan>(), span(0, BaseUnit::Seconds), "FFTT"},
      {"int 1 with 1.0", integer(1), number(1.0), "xxxx"},
      {"true with int 1", boolean(true), integer(1), "xxxx"},
      {"2.0 with percent 0.5", number(2.0), percent(0.5), "xxxx"},
      {"int 3 with span?", integer(3), optional(BaseSpan{3, BaseUnit::Days}), "xxxx"},
      {"int? with span", optional(3), days(3), "xxxx"},
      {"span? with int", optional(BaseSpan{3, BaseUnit::Days}), integer(3), "xxxx"},
      {"span? with int?", optional(BaseSpan{3, BaseUnit::Days}), optional(3), "xxxx"},
      {"date with string", date_time(2024, 3, 5), text("x"), "xxxx"},
      {"percent? with number", optional(percent_t{0.5}), number(0.5), "xxxx"},
      {"currency? with int", optional(currency_t{1}), integer(1), "xxxx"},
      {"date? with currency?", optional(at(2024, 3, 5)), optional(currency_t{1}), "xxxx"},
      {"int 1 with empty number?", integer(1), empty<double>(), "xxxx"},
      {"project with layout", sample_of_kind(18), sample_of_kind(19), "xxxx"},
      {"activity with activity array", activity(0), sample_of_kind(25), "xxxx"},
      {"activity array with itself", sample_of_kind(25), sample_of_kind(25), "xxxx"},
      {"the same activity", activity(0), activity(0), "oooo"},
      {"two projects", sample_of_kind(18), sample_of_kind(18), "oooo"},
  };
  for (const OrderingCase& c : cases) {
    for (std::size_t i = 0; i < ordering_operators.size(); ++i) {
      const OrderingOperator& op = ordering_operators[i];
      SCOPED_TRACE(std::string{c.name} + ", operator " + std::string{op.symbol});
      // Letters x and o expand to the message of the current operator, so "xxxx" stands for four
      // different texts.
      const EvaluationResult expected = c.results[i] == 'x'   ? error(differing_types(op.symbol))
                                        : c.results[i] == 'o' ? error(same_objects(op.symbol))
                                                              : value_result(boolean(c.results[i] == 'T'));
      EXPECT_EQ(op.function(c.left, c.right), expected);
    }
  }
}

} // namespace
} // namespace tvx::operator_test
