/*
 * Pins what = and != give, for the kinds they accept and for chosen values. Both operators are run
 * over the same kind table and the same case list, and each case stores only the outcome of =,
 * from which the outcome of != is derived. Refusals are compared by their full text, which differs
 * between the two operators only in the symbol. Results are compared whole, so a correct truth
 * wrapped in another kind of value would fail too.
 */
#include "comparison_tables.hpp"

#include "tvx/core/expression/operators/binary_operators.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace tvx::operator_test {
namespace {

using boost::posix_time::ptime;

const std::string equals_refused = "Cannot use '=' on differing types";
const std::string does_not_equal_refused = "Cannot use '!=' on differing types";

// Only the text for differing types is given, so each refused pair must produce it. That includes
// the activity array with itself, since the table adds identity only for the object kinds 18 to
// 24.
TEST(EqualityOperatorsTest, KindPairs) {
  expect_operator_table(evaluate_equals, equality_rows(), {equals_refused});
  expect_operator_table(evaluate_does_not_equal, equality_rows(), {does_not_equal_refused});
}

// The helper puts the valueless operand on the left, on the right and on both sides, against a
// sample of each kind.
TEST(EqualityOperatorsTest, ValuelessOperandThrows) {
  expect_valueless_throws(evaluate_equals);
  expect_valueless_throws(evaluate_does_not_equal);
}

// Each pair with what = gives; != must give the negation, or its own text.
struct EqualityCase {
  std::string_view name;
  Value left;
  Value right;
  // Holding false and being empty are different expectations: false means the values compare as
  // unequal, empty means both operators return an error.
  std::optional<bool> equal; // empty: refused as differing types
};

TEST(EqualityOperatorsTest, Cases) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Adding a duration carries the time past the last day of year 9999. The cases then add 1 hour,
  // expected to stay on the same day, and 30 hours, which must reach another one.
  const ptime late = at(9999, 12, 31) + boost::posix_time::hours(48);
  // An integer beside a span counts as days: 5 equals 120 hours because 5 x 24 = 120, but not 5
  // hours. Months and years have no fixed length, so they compare only within their own unit, and
  // even 1 year with 12 months is refused. The largest week count is about 1.3e15 seconds, far
  // beyond 32 bits, so the units must be converted in a wider type. Dates are equal when they fall
  // on one calendar day. Two empty optionals of one type are equal, while an empty one never
  // equals a held value here, not even 0 or "".
  const std::vector<EqualityCase> cases{
      {"NaN with 1.0", number(nan), number(1.0), false},
      {"NaN with NaN", number(nan), number(nan), false},
      {"0.0 with -0.0", number(0.0), number(-0.0), true},
      {"percent NaN with itself", percent(nan), percent(nan), false},
      {"letter case", text("Abc"), text("abc"), false},
      {"two empty strings", text(""), text(""), true},
      {"after a zero byte", text(std::string("a\0b", 3)), text(std::string("a\0c", 3)), false},
      {"int 5 with 5 days", integer(5), days(5), true},
      {"5 days with int 5", days(5), integer(5), true},
      {"int 5 with 5 hours", integer(5), span(5, BaseUnit::Hours), false},
      {"int 5 with 120 hours", integer(5), span(120, BaseUnit::Hours), true},
      {"int 0 with 0 weeks", integer(0), span(0, BaseUnit::Weeks), true},
      {"7 days with 1 week", days(7), span(1, BaseUnit::Weeks), true},
      {"1 day with 24 hours", days(1), span(24, BaseUnit::Hours), true},
      {"1 day with 23 hours", days(1), span(23, BaseUnit::Hours), false},
      {"largest weeks with seconds", span(std::numeric_limits<int>::max(), BaseUnit::Weeks),
       span(std::numeric_limits<int>::max(), BaseUnit::Seconds), false},
      {"1 month with 1 month", span(1, BaseUnit::Months), span(1, BaseUnit::Months), true},
      {"1 month with 30 days", span(1, BaseUnit::Months), days(30), std::nullopt},
      {"1 year with 12 months", span(1, BaseUnit::Years), span(12, BaseUnit::Months), std::nullopt},
      {"int 1 with 1 month", integer(1), span(1, BaseUnit::Months), std::nullopt},
      {"08:00 with 17:30 the same day", date_time(2024, 3, 5, 8), date_time(2024, 3, 5, 17, 30), true},
      {"23:59 with 00:00 next day", date_time(2024, 3, 5, 23, 59), date_time(2024, 3, 6), false},
      {"not-a-date-time with itself", date_time(ptime{}), date_time(ptime{}), true},
      {"not-a-date-time with a date", date_time(ptime{}), date_time(2024, 3, 5), false},
      {"+inf with -inf", date_time(ptime{boost::posix_time::pos_infin}),
       date_time(ptime{boost::posix_time::neg_infin}), false},
      {"+inf with not-a-date-time", date_time(ptime{boost::posix_time::pos_infin}), date_time(ptime{}), false},
      {"beyond year 9999, same day", date_time(late), date_time(late + boost::posix_time::hours(1)), true},
      {"beyond year 9999, next day", date_time(late), date_time(late + boost::posix_time::hours(30)), false},
      {"date? 17:00 with 08:00", optional(at(2024, 3, 5, 17)), date_time(2024, 3, 5, 8), true},
      {"empty date? with a date", empty<ptime>(), date_time(2024, 3, 5), false},
      {"uuid with itself", uuid(1, 2), uuid(1, 2), true},
      {"uuid with another", uuid(1, 2), uuid(1, 3), false},
      {"currency", currency(-1), currency(-1), true},
      {"empty int? with 0", empty<int>(), integer(0), false},
      {"0 with empty int?", integer(0), empty<int>(), false},
      {"two empty int?", empty<int>(), empty<int>(), true},
      {"empty int? with int? 0", empty<int>(), optional(0), false},
      {"int? 3 with int? 3", optional(3), optional(3), true},
      {"empty string? with \"\"", empty<std::string>(), text(""), false},
      {"empty int? with empty number?", empty<int>(), empty<double>(), std::nullopt},
      {"int 1 with 1.0", integer(1), number(1.0), std::nullopt},
      {"percent 50 % with 0.5", percent(0.5), number(0.5), std::nullopt},
      {"span? 5 days with int 5", optional(BaseSpan{5, BaseUnit::Days}), integer(5), std::nullopt},
      {"int? 5 with 5 days", optional(5), days(5), std::nullopt},
      {"same activity", activity(0), activity(0), true},
      {"different activities", activity(0), activity(8), false},
      {"two null activities", Value{TvxObject<const Activity>{}}, Value{TvxObject<const Activity>{}}, true},
      {"activity with storepoint", activity(0), sample_of_kind(20), std::nullopt},
      {"activity array with itself", sample_of_kind(25), sample_of_kind(25), std::nullopt},
  };
  for (const EqualityCase& c : cases) {
    SCOPED_TRACE(std::string{c.name});
    // This asks whether an expectation is present, not whether it is true; a case expecting false
    // takes this branch as well.
    if (c.equal) {
      EXPECT_EQ(evaluate_equals(c.left, c.right), value_result(boolean(*c.equal)));
      // NaN with NaN shows why the negation matters: = gives false, so != has to give true.
      EXPECT_EQ(evaluate_does_not_equal(c.left, c.right), value_result(boolean(!*c.equal)));
    } else {
      EXPECT_EQ(evaluate_equals(c.left, c.right), error(equals_refused));
      EXPECT_EQ(evaluate_does_not_equal(c.left, c.right), error(does_not_equal_refused));
    }
  }
}

} // namespace
} // namespace tvx::operator_test
